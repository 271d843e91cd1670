#include "window/menu/context_menu.h"

#include <windowsx.h>

#include <vector>

#include "window/form.h"
#include "window/menu/menu_actions.h"
#include "window/menu/menu_items.h"
#include "window/menu/native_menu.h"

namespace quorvel {
namespace {

// Gives the focus back after the menu and whatever its item opened (a file
// dialog leaves it on the first edit box), so that Ctrl+V pastes a colour
// again: to the control that had it, or to the window when none had.
class FocusReturn {
 public:
  explicit FocusReturn(HWND window) : window_(window), focus_(GetFocus()) {
    if (focus_ == nullptr || (focus_ != window && !IsChild(window, focus_))) focus_ = window;
  }
  ~FocusReturn() {
    if (!IsWindow(window_) || GetActiveWindow() != window_) return;
    if (focus_ != window_ && IsWindow(focus_) && IsWindowEnabled(focus_)) {
      SetFocus(focus_);
    } else if (FormLoaded()) {
      Form().window.KeepFocus();
    }
  }
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

 private:
  HWND window_;
  HWND focus_;
};

}  // namespace

bool OnContextMenu(HWND window, LPARAM at) {
  if (!FormLoaded()) return false;
  POINT place{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  if (at == -1) {
    // The menu key: under the focused control, or at the client's corner.
    RECT rect{};
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window, focus)) {
      GetWindowRect(focus, &rect);
      place = {rect.left, rect.bottom};
    } else {
      place = {0, 0};
      ClientToScreen(window, &place);
    }
  } else {
    POINT inClient = place;
    ScreenToClient(window, &inClient);
    RECT client;
    GetClientRect(window, &client);
    if (!PtInRect(&client, inClient)) return false;
  }

  const std::vector<ColourMenuItem> items = ColourMenuItems();
  const FocusReturn focusReturn(window);
  UINT chosen = 0;
  {
    const NativeColourMenu menu(items);
    if (menu.Handle() == nullptr) return true;
    // The menu runs its own loop; ticks go on behind it. Its notices come to
    // the window: WM_INITMENUPOPUP fills the submenus of many swatches.
    chosen = static_cast<UINT>(TrackPopupMenuEx(menu.Handle(), TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                place.x, place.y, window, nullptr));
  }
  if (chosen == 0 || !FormLoaded() || !IsWindow(window)) return true;
  if (const ColourMenuItem* item = FindMenuCommand(items, chosen)) ChooseColourMenuItem(*item);
  return true;
}

}  // namespace quorvel
