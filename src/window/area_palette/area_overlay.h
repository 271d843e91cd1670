// The full-screen window over the desktop's still on which the user drags the
// rectangle whose colours they want: the pointer a cross, the rectangle's
// size in pixels beside it. Esc gives up, the arrow keys move the corner by a
// pixel (Shift: ten), Enter or the button's release takes the rectangle.
#pragma once

#include <windows.h>

#include "platform/scoped_gdi.h"
#include "window/area_palette/desktop_capture.h"

namespace quorvel {

class AreaOverlayEvents {
 public:
  // `rectangle` in desktop coordinates, right and bottom exclusive.
  virtual void AreaChosen(RECT rectangle) = 0;
  virtual void AreaCancelled() = 0;

 protected:
  ~AreaOverlayEvents() = default;
};

class AreaOverlay {
 public:
  AreaOverlay() = default;
  ~AreaOverlay() { Close(); }
  AreaOverlay(const AreaOverlay&) = delete;
  AreaOverlay& operator=(const AreaOverlay&) = delete;

  // Shows the still over every monitor, owned by `owner`, active.
  bool Open(HWND owner, const DesktopCapture& capture, AreaOverlayEvents& events);
  void Close();
  HWND Handle() const { return window_; }

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  RECT Selection() const;
  void Paint();
  void MoveCorner(POINT to);
  void Nudge(int dx, int dy);
  void Accept();
  void Cancel();

  HWND window_ = nullptr;
  const DesktopCapture* capture_ = nullptr;
  AreaOverlayEvents* events_ = nullptr;
  BackBuffer buffer_;
  OwnedFont font_;
  // Both in desktop coordinates; the anchor follows the corner until the
  // button goes down.
  POINT anchor_{};
  POINT corner_{};
  bool dragging_ = false;
};

}  // namespace quorvel
