#include "window/controls/color_picker.h"
#include "window/controls/palette_popup.h"

namespace quorvel {

void ColorPicker::OpenDropDown() {
  if (dropDownOpen_) return;
  dropDownOpen_ = true;
  HWND main = GetAncestor(handle_, GA_ROOT);
  // The pop-up and the colour dialog take the focus; it goes back where it
  // was (or to the window) so that the window's keys work on afterwards.
  HWND focus = GetFocus();
  if (focus == nullptr || (focus != main && !IsChild(main, focus))) focus = main;
  SendMessageW(main, kPopupOpenMessage, TRUE, 0);
  const ColorValue remembered = colour_;
  {
    PalettePopup popup(handle_, remembered, scale_, customColours_);
    const PaletteOutcome outcome = popup.Run();
    // The main window may have gone meanwhile, taking the swatch with it.
    if (IsWindow(handle_)) {
      if (outcome.chosen) {
        Choose(outcome.colour);
      } else {
        Cancel(remembered);
      }
    }
  }  // the pop-up closes only once the handler has returned
  dropDownOpen_ = false;
  if (IsWindow(main)) SendMessageW(main, kPopupOpenMessage, FALSE, 0);
  if (IsWindow(main) && GetActiveWindow() == main) {
    SetFocus(IsWindow(focus) && IsWindowEnabled(focus) ? focus : main);
  }
}

}  // namespace quorvel
