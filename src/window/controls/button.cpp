/*
 * Creates a system push button with the definition's text, via WideFromGbk, and the scale's font,
 * and raises event 0 on each BN_CLICKED.
 */
#include "window/controls/button.h"

#include "platform/text_conversion.h"
#include "window/controls/window_scale.h"

namespace quorvel {

void Button::Create(HWND parent, int id) {
  CreateChild(0, L"BUTTON", WideFromGbk(definition_.text).c_str(),
              BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE, parent, id);
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(scale_.FontFor(definition_.font)),
               FALSE);
}

void Button::OnCommand(int code) {
  if (code == BN_CLICKED) RaiseEvent0();
}

}  // namespace quorvel
