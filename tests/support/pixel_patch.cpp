#include "support/pixel_patch.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/scoped_gdi.h"
#include "support/colour_patch.h"

namespace quorvel::testing {
namespace {
constexpr wchar_t kClassName[] = L"QuorvelTestPixelPatch";

LRESULT CALLBACK PatchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
  RECT client;
  GetClientRect(window, &client);
  const int width = client.right, height = client.bottom;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const COLORREF c = PixelPatch::ColourAt(column, row);
      pixels[static_cast<std::size_t>(row) * width + column] =
          (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
  }
  const BITMAPINFO info = Dib32Info(width, height);
  const ScopedPaint paint(window);
  SetDIBitsToDevice(paint.get(), 0, 0, width, height, 0, 0, 0, height, pixels.data(), &info,
                    DIB_RGB_COLORS);
  return 0;
}
}  // namespace

std::string HtmlOf(COLORREF colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                GetBValue(colour));
  return text;
}

bool RectsMeet(const RECT& a, const RECT& b) {
  RECT common;
  return IntersectRect(&common, &a, &b) != FALSE;
}

COLORREF PixelPatch::ColourAt(int column, int row) {
  return RGB(8 + 11 * column, 8 + 11 * row, (40 + 37 * column + 91 * row) % 256);
}

PixelPatch::PixelPatch(POINT topLeft, int width, int height)
    : place_{topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height} {
  WNDCLASSEXW windowClass{sizeof windowClass};
  if (!GetClassInfoExW(GetModuleHandleW(nullptr), kClassName, &windowClass)) {
    windowClass = WNDCLASSEXW{sizeof windowClass};
    windowClass.lpfnWndProc = &PatchProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
  }
  handle_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, L"",
                            WS_POPUP, topLeft.x, topLeft.y, width, height, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  ShowWindow(handle_, SW_SHOWNOACTIVATE);
  UpdateWindow(handle_);
  const POINT last{place_.right - 1, place_.bottom - 1};
  WaitUntil(
      [&] {
        return ScreenPixel(topLeft) == ColourAt(0, 0) &&
               ScreenPixel(last) == ColourAt(width - 1, height - 1);
      },
      3000);
}

PixelPatch::~PixelPatch() {
  DestroyWindow(handle_);
  PumpFor(20);
}

}  // namespace quorvel::testing
