#include "pointer_patches.h"

#include <vector>

#include "measure/message_pump.h"

namespace bench {
namespace {

// A topmost popup that never takes the activation, repainted on a 50 ms timer.
HWND MakeTopmostPatch(const wchar_t* className, WNDPROC procedure, RECT place) {
  WNDCLASSEXW windowClass{sizeof windowClass};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
  HWND window =
      CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, className, L"", WS_POPUP,
                      place.left, place.top, place.right - place.left, place.bottom - place.top,
                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  SetTimer(window, 1, 50, nullptr);
  return window;
}

LRESULT CALLBACK ChangingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  constexpr int kWidth = ChangingPatch::kWidth, kHeight = ChangingPatch::kHeight;
  static unsigned shift = 0;
  static std::vector<DWORD> pixels(kWidth * kHeight);
  switch (message) {
    case WM_TIMER:
      ++shift;
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          pixels[y * kWidth + x] =
              static_cast<DWORD>((((x + shift * 3) & 0xFF) << 16) |
                                 (((y + shift * 5) & 0xFF) << 8) | ((x + y + shift) & 0xFF));
      BITMAPINFO info{};
      info.bmiHeader = {sizeof info.bmiHeader, kWidth, -kHeight, 1, 32, BI_RGB};
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      SetDIBitsToDevice(dc, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, pixels.data(), &info,
                        DIB_RGB_COLORS);
      EndPaint(window, &paint);
      return 0;
    }
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK FlickeringProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static COLORREF colour = RGB(0, 0, 0);
  switch (message) {
    case WM_TIMER: {
      static unsigned step = 0;
      ++step;
      colour = RGB((step * 37) & 0xFF, (step * 91) & 0xFF, (step * 13) & 0xFF);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      SetDCBrushColor(dc, colour);
      FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
      EndPaint(window, &paint);
      return 0;
    }
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

ChangingPatch::ChangingPatch()
    : window_(MakeTopmostPatch(L"BenchChangingPatch", &ChangingProcedure, kPlace)) {}

void ChangingPatch::Wander(DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    SetCursorPos(kPlace.left + 10 + static_cast<int>((now / 7) % 280),
                 kPlace.top + 10 + static_cast<int>((now / 11) % 180));
    quorvel::measure::PumpFor(10);
  }
}

FlickeringPatch::FlickeringPatch()
    : window_(MakeTopmostPatch(L"BenchSoakPatch", &FlickeringProcedure, kPlace)) {}

}  // namespace bench
