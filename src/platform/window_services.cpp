#include "platform/window_services.h"

#include <string>

#include "platform/on_demand_library.h"

namespace quorvel {
namespace {
PixelReader g_readPixel = &::GetPixel;
ShellOpener g_shellOpen = nullptr;  // null: the shell's own ShellExecuteA
}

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

void GiveFocus(HWND window) { SetFocus(window); }

void OpenUrl(std::string_view address) {
  HWND owner = FindWindowExA(nullptr, nullptr, nullptr, "Microsoft Internet Explorer");
  const std::string file(address);
  ShellOpener open = g_shellOpen;
  if (open == nullptr) {
    static const auto shellExecute = OnDemandFunction<ShellOpener>("Shell32.dll", "ShellExecuteA");
    open = shellExecute;
  }
  if (open != nullptr) open(owner, "open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void SetShellOpenForTesting(ShellOpener opener) { g_shellOpen = opener; }

void SetPixelReaderForTesting(PixelReader reader) {
  g_readPixel = reader != nullptr ? reader : &::GetPixel;
}

}  // namespace quorvel
