#include "support/colour_patch.h"

#include "platform/scoped_gdi.h"

namespace quorvel::testing {
namespace {
constexpr wchar_t kPatchClass[] = L"QuorvelTestPatch";
}

COLORREF ScreenPixel(POINT at) {
  const ScopedGetDC screen(nullptr);
  return GetPixel(screen.get(), at.x, at.y);
}

ColourPatch::ColourPatch(COLORREF colour, RECT place) : place_(place) {
  WNDCLASSEXW windowClass{sizeof windowClass};
  if (!GetClassInfoExW(GetModuleHandleW(nullptr), kPatchClass, &windowClass)) {
    windowClass = WNDCLASSEXW{sizeof windowClass};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kPatchClass;
    RegisterClassExW(&windowClass);
  }
  brush_ = CreateSolidBrush(colour);
  handle_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kPatchClass, L"",
                            WS_POPUP, place.left, place.top, place.right - place.left,
                            place.bottom - place.top, nullptr, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
  SetClassLongPtrW(handle_, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush_));
  ShowWindow(handle_, SW_SHOWNOACTIVATE);
  UpdateWindow(handle_);
  WaitUntil([this, colour] { return ScreenPixel(Centre()) == colour; }, 3000);
}

ColourPatch::~ColourPatch() {
  DestroyWindow(handle_);
  DeleteObject(brush_);
  PumpFor(20);
}

POINT ColourPatch::Centre() const {
  return {(place_.left + place_.right) / 2, (place_.top + place_.bottom) / 2};
}

}  // namespace quorvel::testing
