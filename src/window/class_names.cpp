#include "window/class_names.h"

namespace quorvel {

bool RegisterOwnClass(const wchar_t* className, WNDPROC procedure, bool arrowCursor, UINT style) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{sizeof existing};
  if (GetClassInfoExW(instance, className, &existing)) return true;
  WNDCLASSEXW windowClass{sizeof windowClass};
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  if (arrowCursor) windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = className;
  return RegisterClassExW(&windowClass) != 0;
}

}  // namespace quorvel
