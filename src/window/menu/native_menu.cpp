#include "window/menu/native_menu.h"

#include <string>

#include "platform/screen_block.h"
#include "platform/text_conversion.h"
#include "window/controls/window_scale.h"
#include "window/form.h"

namespace quorvel {
namespace {

// A square of the colour inside a one-pixel grey frame, opaque: menus draw
// a 32-bit bitmap through its alpha.
HBITMAP MakeSwatch(ColorValue colour, int side) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), side, -side, 1, 32, BI_RGB};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) return bitmap;
  const std::uint32_t fill = 0xFF000000u | JoinBlockPixel(SplitColour(colour));
  constexpr std::uint32_t kFrame = 0xFF808080u;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const bool edge = x == 0 || y == 0 || x == side - 1 || y == side - 1;
      pixels[y * side + x] = edge ? kFrame : fill;
    }
  }
  GdiFlush();
  return bitmap;
}

}  // namespace

int NativeColourMenu::SwatchSide() { return Form().scale.Length(12); }

NativeColourMenu::NativeColourMenu(const std::vector<ColourMenuItem>& items)
    : menu_(CreatePopupMenu()) {
  if (menu_ == nullptr) return;
  for (const ColourMenuItem& item : items) Append(menu_, item);
}

NativeColourMenu::~NativeColourMenu() {
  // The menu first (it takes its submenus along), then the bitmaps it showed.
  if (menu_ != nullptr) DestroyMenu(menu_);
  swatches_.clear();
}

void NativeColourMenu::Append(HMENU menu, const ColourMenuItem& item) {
  MENUITEMINFOW info{sizeof info};
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
  std::wstring text;
  if (item.flags & MF_SEPARATOR) {
    info.fType = MFT_SEPARATOR;
  } else {
    info.fType = MFT_STRING | (item.flags & MFT_RADIOCHECK);
    info.fMask |= MIIM_STRING;
    text = item.wideText.empty() ? WideFromGbk(item.text) : item.wideText;
    info.dwTypeData = text.data();
  }
  info.fState =
      (item.flags & MF_GRAYED ? MFS_GRAYED : 0u) | (item.flags & MF_CHECKED ? MFS_CHECKED : 0u);
  info.wID = item.command;
  if (item.flags & MF_POPUP) {
    HMENU submenu = CreatePopupMenu();
    if (submenu == nullptr) return;
    for (const ColourMenuItem& child : item.submenu) Append(submenu, child);
    info.fMask |= MIIM_SUBMENU;
    info.hSubMenu = submenu;
  }
  if (item.swatch) {
    if (HBITMAP swatch = MakeSwatch(*item.swatch, SwatchSide())) {
      swatches_.emplace_back(swatch);
      info.fMask |= MIIM_BITMAP;
      info.hbmpItem = swatch;
    }
  }
  if (!InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info) && info.hSubMenu != nullptr) {
    DestroyMenu(info.hSubMenu);
  }
}

}  // namespace quorvel
