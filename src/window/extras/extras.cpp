#include "window/extras/extras.h"

#include "window/extras/colour_menu.h"
#include "window/extras/global_keys.h"

namespace quorvel {

bool HandleExtraMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_CREATE:
      RegisterGlobalKeys(window);
      return false;
    case WM_DESTROY:
      UnregisterGlobalKeys(window);
      return false;
    case WM_HOTKEY:
      OnGlobalKey(wParam);
      result = 0;
      return true;
    case WM_CONTEXTMENU:
      result = 0;
      return OnContextMenu(window, lParam);
    default:
      return false;
  }
}

}  // namespace quorvel
