#include "window/message_routing.h"

#include "window/clipboard/colour_copy.h"
#include "window/form.h"
#include "window/keys/aim_keys.h"
#include "window/keys/global_keys.h"
#include "window/loupe/loupe_switch.h"
#include "window/menu/context_menu.h"
#include "window/menu/native_menu.h"
#include "window/palette_window/palette_window.h"
#include "window/settings_session/settings_session.h"
#include "window/settings_session/settings_watch.h"
#include "window/startup_phases.h"

namespace quorvel {

void StartFeatures(HWND window) {
  RegisterGlobalKeys(window);
  QUORVEL_STARTUP_PHASE("features: hot keys");
}

bool RouteMainWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT& result) {
  switch (message) {
    case WM_CREATE: QUORVEL_STARTUP_PHASE("main window: CreateWindowEx to WM_CREATE"); return false;
    case WM_DESTROY:
      // Its place goes into the settings before they are written at the exit.
      ClosePaletteWindow();
      UnregisterGlobalKeys(window);
      ReleaseAimKeys(window);
      AbandonPendingCopy();
      DisconnectColourMemory();
      return false;
    case kSettingsFolderChanged:
      OnSettingsFolderChanged();
      result = 0;
      return true;
    case WM_ENDSESSION:
      // The session ends without the message loop coming back.
      if (wParam) SaveColourMemoryNow();
      return false;
    case WM_HOTKEY:
      if (!OnAimKey(wParam)) OnGlobalKey(wParam);
      result = 0;
      return true;
    case WM_CONTEXTMENU: {
      // The loupe stands beside the pointer, where the menu opens.
      if (FormLoaded()) Form().loupe.Hide();
      result = 0;
      const bool handled = OnContextMenu(window, lParam);
      if (FormLoaded()) Form().loupe.Reveal();
      return handled;
    }
    case WM_TIMER:
      if (wParam != kLoupeWatchTimer) return false;
      WatchLoupeWhileStopped();
      result = 0;
      return true;
    case WM_MEASUREITEM:
      if (!NativeColourMenu::MeasureBlank(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) {
        return false;
      }
      result = TRUE;
      return true;
    case WM_DRAWITEM:
      if (!NativeColourMenu::IsBlank(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
        return false;
      result = TRUE;
      return true;
    case WM_INITMENUPOPUP:
      NativeColourMenu::FillOnOpen(reinterpret_cast<HMENU>(wParam));
      return false;
    case WM_ENTERMENULOOP:
      if (FormLoaded()) Form().loupe.Hide();
      return false;
    case WM_EXITMENULOOP:
      if (FormLoaded()) Form().loupe.Reveal();
      return false;
    case kLoupeSwitchedMessage:
      if (wParam == FALSE) KillTimer(window, kLoupeWatchTimer);
      FollowLoupeWithAimKeys(window);
      result = 0;
      return true;
    case kPopupOpenMessage:
      if (FormLoaded() && wParam != FALSE) Form().loupe.Hide();
      if (FormLoaded() && wParam == FALSE) Form().loupe.Reveal();
      result = 0;
      return true;
    case WM_DISPLAYCHANGE:
    case WM_SETTINGCHANGE:
    case WM_DPICHANGED:
      // Monitors, work areas or scaling may have changed: sampling looks again.
      if (FormLoaded()) {
        Form().screen.ForgetScreenLayout();
        Form().loupe.DisplaysChanged();
      }
      return false;
    default: return false;
  }
}

}  // namespace quorvel
