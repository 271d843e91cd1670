#include "window/controls/window_drag.h"

namespace quorvel {

void BeginWindowDrag(HWND mainWindow) {
  const DWORD at = GetMessagePos();
  PostMessageW(mainWindow, WM_NCLBUTTONDOWN, HTCAPTION, static_cast<LPARAM>(at));
}

}  // namespace quorvel
