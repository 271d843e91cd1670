/*
 * Holds what every control kind shares: raising event 0, the focus test, and creating the native
 * child window at its scaled place with styles from the definition.
 */
#include "window/controls/control.h"

#include "window/controls/window_scale.h"

namespace quorvel {

// Only the low 24 bits are kept, e.g. 0x01FF8040 becomes 0xFF8040.
COLORREF ToColorRef(ColorValue colour) { return static_cast<COLORREF>(colour) & 0xFFFFFFu; }

void Control::RaiseEvent0() const {
  // With no callback set, the event is dropped.
  if (event0_ != nullptr) event0_();
}

bool Control::CanTakeFocus() const {
  return definition_.tabStop && IsWindowVisible(handle_) && IsWindowEnabled(handle_);
}

DWORD Control::ChildStyle() const {
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  if (definition_.tabStop) style |= WS_TABSTOP;
  // Made visible rather than shown later: the window is still hidden then.
  if (definition_.visible) style |= WS_VISIBLE;
  return style;
}

HWND Control::CreateChild(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                          HWND parent, int id, void* createParam) {
  const RECT place = scale_.Place(definition_);
  handle_ = CreateWindowExW(exStyle, className, text, ChildStyle() | style, place.left, place.top,
                            place.right - place.left, place.bottom - place.top, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), createParam);
  return handle_;
}

}  // namespace quorvel
