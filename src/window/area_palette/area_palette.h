// Colours of an area of the screen: the key or the menu item takes one still
// of the desktop, the overlay lets the user drag a rectangle on it, and the
// result window shows the rectangle's mean and dominant colours. The still is
// dropped as soon as the rectangle is chosen or the overlay closes; the
// rectangle's pixels only while the result window is open.
#pragma once

#include <windows.h>

#include "window/area_palette/area_overlay.h"
#include "window/area_palette/area_result_window.h"
#include "window/area_palette/desktop_capture.h"

namespace quorvel {

class AreaPalette final : public AreaOverlayEvents {
 public:
  AreaPalette() = default;
  ~AreaPalette() { Close(); }
  AreaPalette(const AreaPalette&) = delete;
  AreaPalette& operator=(const AreaPalette&) = delete;

  // Takes the still and shows the overlay, closing any result window.
  void Start(HWND owner);
  void Close();
  HWND Overlay() const { return overlay_.Handle(); }
  HWND ResultWindow() const { return result_.Handle(); }
  bool TranslateKeys(const MSG& message) { return result_.TranslateKeys(message); }

  void AreaChosen(RECT rectangle) override;
  void AreaCancelled() override;

 private:
  HWND owner_ = nullptr;
  DesktopCapture capture_;
  AreaOverlay overlay_;
  AreaResultWindow result_;
};

// The global key's action.
void OpenAreaPalette();
// The menu item's: the same a moment later, once the menu has left the screen.
void OpenAreaPaletteFromMenu();
// From the message loop: the result window's keys.
bool TranslateAreaPaletteKeys(const MSG& message);

}  // namespace quorvel
