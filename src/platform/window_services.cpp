#include "platform/window_services.h"

#include <string>

#include "platform/on_demand_library.h"
#include "platform/scoped_gdi.h"

namespace quorvel {
namespace {
PixelReader g_readPixel = &::GetPixel;
PointerReader g_readPointer = &::GetCursorPos;
ShellOpener g_shellOpen = nullptr;  // null: the shell's own ShellExecuteA
}  // namespace

Rgb SplitPixel(COLORREF pixel) {
  return {static_cast<std::int32_t>(pixel & 0xFF), static_cast<std::int32_t>((pixel >> 8) & 0xFF),
          static_cast<std::int32_t>((pixel >> 16) & 0xFF)};
}

Rgb ColourAt(POINT position) {
  const ScopedGetDC screen(nullptr);
  return SplitPixel(g_readPixel(screen.get(), position.x, position.y));
}

POINT PointerPosition() {
  POINT position{};
  g_readPointer(&position);
  return position;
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

void SetPointerReaderForTesting(PointerReader reader) {
  g_readPointer = reader != nullptr ? reader : &::GetCursorPos;
}

}  // namespace quorvel
