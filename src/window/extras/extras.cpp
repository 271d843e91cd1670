#include "window/extras/extras.h"

#include "window/extras/colour_memory.h"
#include "window/extras/colour_menu.h"
#include "window/extras/global_keys.h"
#include "window/startup_phases.h"

namespace quorvel {

bool HandleExtraMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_CREATE:
      QUORVEL_STARTUP_PHASE("main window: CreateWindowEx to WM_CREATE");
      RegisterGlobalKeys(window);
      QUORVEL_STARTUP_PHASE("main window: hot keys");
      return false;
    case WM_DESTROY: UnregisterGlobalKeys(window); return false;
    case WM_ENDSESSION:
      // The session ends without the message loop coming back.
      if (wParam) SaveColourMemoryNow();
      return false;
    case WM_HOTKEY:
      OnGlobalKey(wParam);
      result = 0;
      return true;
    case WM_CONTEXTMENU: result = 0; return OnContextMenu(window, lParam);
    default: return false;
  }
}

}  // namespace quorvel
