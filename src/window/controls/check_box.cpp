/*
 * Creates an automatic check box set to the definition's checked state, colours its text and
 * background from the definition, and maps BN_CLICKED to event 0 and the check state to 1 or 0.
 */
#include "window/controls/check_box.h"

#include "platform/text_conversion.h"
#include "window/controls/window_scale.h"

namespace quorvel {

void CheckBox::Create(HWND parent, int id) {
  CreateChild(0, L"BUTTON", WideFromGbk(definition_.text).c_str(),
              BS_AUTOCHECKBOX | BS_LEFT | BS_VCENTER | BS_MULTILINE, parent, id);
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(scale_.FontFor(definition_.font)),
               FALSE);
  SetChecked(definition_.checked ? 1 : 0);
}

HBRUSH CheckBox::ControlColours(HDC dc) {
  SetTextColor(dc, ToColorRef(definition_.textColour));
  SetBkColor(dc, ToColorRef(definition_.backColour));
  return scale_.BrushFor(definition_.backColour);
}

void CheckBox::OnCommand(int code) {
  if (code == BN_CLICKED) RaiseEvent0();
}

std::int32_t CheckBox::Checked() const {
  // An indeterminate state reads as 0.
  return SendMessageW(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void CheckBox::SetChecked(std::int32_t checked) {
  // Any value but 1, such as 2 or -1, unchecks the box.
  SendMessageW(handle_, BM_SETCHECK, checked == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace quorvel
