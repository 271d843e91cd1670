#include "platform/window_services.h"

#include <string>

#include "platform/on_demand_library.h"

namespace quorvel {
namespace {
PixelReader g_readPixel = &::GetPixel;
PointerReader g_readPointer = &::GetCursorPos;
}  // namespace

std::int32_t PointerX() {
  POINT point{};
  GetCursorPos(&point);
  return point.x;
}

std::int32_t PointerY() {
  POINT point{};
  GetCursorPos(&point);
  return point.y;
}

Rgb SplitPixel(COLORREF pixel) {
  return {static_cast<std::int32_t>(pixel & 0xFF), static_cast<std::int32_t>((pixel >> 8) & 0xFF),
          static_cast<std::int32_t>((pixel >> 16) & 0xFF)};
}

Rgb ColorUnderPointer() {
  HDC screen = GetDC(nullptr);
  POINT point{};
  GetCursorPos(&point);
  const COLORREF pixel = g_readPixel(screen, point.x, point.y);
  ReleaseDC(nullptr, screen);
  return SplitPixel(pixel);
}

Rgb ColourAt(POINT position) {
  HDC screen = GetDC(nullptr);
  const COLORREF pixel = g_readPixel(screen, position.x, position.y);
  ReleaseDC(nullptr, screen);
  return SplitPixel(pixel);
}

PointerSample SamplePointer() {
  POINT position{};
  g_readPointer(&position);
  return {position, ColourAt(position)};
}

void GiveFocus(HWND window) { SetFocus(window); }

void OpenUrl(std::string_view address) {
  HWND owner = FindWindowExA(nullptr, nullptr, nullptr, "Microsoft Internet Explorer");
  const std::string file(address);
  using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
  static const auto shellExecute = OnDemandFunction<ShellExecuteFn>("Shell32.dll", "ShellExecuteA");
  if (shellExecute != nullptr) shellExecute(owner, "open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void SetPixelReaderForTesting(PixelReader reader) {
  g_readPixel = reader != nullptr ? reader : &::GetPixel;
}

void SetPointerReaderForTesting(PointerReader reader) {
  g_readPointer = reader != nullptr ? reader : &::GetCursorPos;
}

}  // namespace quorvel
