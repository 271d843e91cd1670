// The driver's side of the desktop: waiting while its own windows stay painted,
// windows of known colours, a window to take the activation away, screenshots.
#pragma once

#include <windows.h>

#include <string>

namespace quorvel::e2e {

// Dispatches the driver's own messages for the given time.
void PumpFor(DWORD milliseconds);

// Polls until the predicate holds or the time runs out, keeping the driver's
// windows alive meanwhile; returns the predicate's last value.
template <typename Predicate>
bool WaitUntil(Predicate done, DWORD timeoutMilliseconds = 5000) {
  const ULONGLONG end = GetTickCount64() + timeoutMilliseconds;
  while (!done()) {
    if (GetTickCount64() >= end) return done();
    PumpFor(10);
  }
  return true;
}

// A topmost popup of one colour that never takes the activation.
class ColourPatch {
 public:
  ColourPatch(COLORREF colour, RECT place);
  ~ColourPatch();
  ColourPatch(const ColourPatch&) = delete;
  ColourPatch& operator=(const ColourPatch&) = delete;
  POINT Centre() const;

 private:
  HWND handle_ = nullptr;
  HBRUSH brush_ = nullptr;
  RECT place_;
};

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

// The colour of one screen pixel, read by the driver itself.
COLORREF ScreenPixel(POINT at);

// True when no channel of the two colours differs by more than the tolerance.
bool ColoursNear(COLORREF a, COLORREF b, int tolerance);

// The running test as "Suite_Name", to name its screenshot after.
std::string ScenarioName();

// Writes the whole screen as a 24-bit BMP named after the scenario into the
// build tree's screenshot directory; gives the file's path, or "" on failure.
std::string SaveScreenshot(const std::string& scenario);

}  // namespace quorvel::e2e
