// The driver's side of the desktop: waiting while its own windows stay painted,
// windows of known colours, a window to take the activation away, screenshots.
#pragma once

#include <windows.h>

#include <string>

#include "support/colour_patch.h"

namespace quorvel::e2e {

// Pumping, waiting and the colour patches are those of the in-process tests.
using quorvel::testing::ColourPatch;
using quorvel::testing::PumpFor;
using quorvel::testing::ScreenPixel;
using quorvel::testing::WaitUntil;

// An ordinary captioned window of the driver, shown without activation; the
// test activates it instead of the program with SetForegroundWindow.
class DriverWindow {
 public:
  explicit DriverWindow(RECT place);
  ~DriverWindow();
  DriverWindow(const DriverWindow&) = delete;
  DriverWindow& operator=(const DriverWindow&) = delete;
  HWND Handle() const { return handle_; }

 private:
  HWND handle_ = nullptr;
};

// True when no channel of the two colours differs by more than the tolerance.
bool ColoursNear(COLORREF a, COLORREF b, int tolerance);

// The running test as "Suite_Name", to name its screenshot after.
std::string ScenarioName();

// Writes the whole screen as a 24-bit BMP named after the scenario into the
// build tree's screenshot directory; gives the file's path, or "" on failure.
std::string SaveScreenshot(const std::string& scenario);

}  // namespace quorvel::e2e
