// One way to attach an object to its window: the object is the creation
// parameter, bound at WM_NCCREATE and released after WM_NCDESTROY. Messages
// that come before the binding (WM_GETMINMAXINFO) or after the release go to
// the default procedure, so no procedure ever reaches through a null object.
#pragma once

#include <windows.h>

namespace quorvel {

// T has LRESULT HandleMessage(HWND, UINT, WPARAM, LPARAM).
template <typename T>
LRESULT CALLBACK BoundWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  const LRESULT result = self->HandleMessage(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  return result;
}

}  // namespace quorvel
