#include "window/menu/native_menu.h"

#include <algorithm>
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

// What a blank swatch's item carries, so that its owner tells it from others.
constexpr ULONG_PTR kBlankSwatch = 0x51424C4B;

bool AnySwatch(const std::vector<ColourMenuItem>& items) {
  return std::any_of(items.begin(), items.end(),
                     [](const ColourMenuItem& item) { return item.swatch.has_value(); });
}

}  // namespace

int NativeColourMenu::SwatchSide() { return Form().scale.Length(12); }

NativeColourMenu::NativeColourMenu(const std::vector<ColourMenuItem>& items)
    : menu_(CreatePopupMenu()) {
  if (menu_ == nullptr) return;
  AppendAll(menu_, items);
}

NativeColourMenu::~NativeColourMenu() {
  // The menu first (it takes its submenus along), then the bitmaps it showed.
  if (menu_ != nullptr) DestroyMenu(menu_);
  swatches_.clear();
}

void NativeColourMenu::AppendAll(HMENU menu, const std::vector<ColourMenuItem>& items) {
  const bool besideSwatches = AnySwatch(items);
  for (const ColourMenuItem& item : items) Append(menu, item, besideSwatches);
}

void NativeColourMenu::Append(HMENU menu, const ColourMenuItem& item, bool besideSwatches) {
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
    if (item.fillOnOpen) {
      // The menu's data leads WM_INITMENUPOPUP back to this object.
      MENUINFO data{sizeof data};
      data.fMask = MIM_MENUDATA;
      data.dwMenuData = reinterpret_cast<ULONG_PTR>(this);
      SetMenuInfo(submenu, &data);
      unfilled_.emplace_back(submenu, item.submenu);
    } else {
      AppendAll(submenu, item.submenu);
    }
    info.fMask |= MIIM_SUBMENU;
    info.hSubMenu = submenu;
  }
  if (item.swatch) {
    if (HBITMAP swatch = MakeSwatch(*item.swatch, SwatchSide())) {
      swatches_.emplace_back(swatch);
      info.fMask |= MIIM_BITMAP;
      info.hbmpItem = swatch;
    }
  } else if (besideSwatches && !(item.flags & MF_SEPARATOR)) {
    // A menu measures each item by its own bitmap but draws every text after
    // the widest one, so an item without one would lose the end of its text:
    // a blank of the swatch's size, measured and drawn (as nothing) by the
    // owner. A clear bitmap would not do: one with no alpha draws black.
    info.fMask |= MIIM_BITMAP | MIIM_DATA;
    info.hbmpItem = HBMMENU_CALLBACK;
    info.dwItemData = kBlankSwatch;
  }
  if (!InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info) && info.hSubMenu != nullptr) {
    DestroyMenu(info.hSubMenu);
  }
}

bool NativeColourMenu::MeasureBlank(MEASUREITEMSTRUCT& item) {
  if (item.CtlType != ODT_MENU || item.itemData != kBlankSwatch) return false;
  item.itemWidth = static_cast<UINT>(SwatchSide());
  item.itemHeight = static_cast<UINT>(SwatchSide());
  return true;
}

bool NativeColourMenu::IsBlank(const DRAWITEMSTRUCT& item) {
  return item.CtlType == ODT_MENU && item.itemData == kBlankSwatch;
}

bool NativeColourMenu::FillOnOpen(HMENU submenu) {
  MENUINFO data{sizeof data};
  data.fMask = MIM_MENUDATA;
  if (submenu == nullptr || !GetMenuInfo(submenu, &data) || data.dwMenuData == 0) return false;
  return reinterpret_cast<NativeColourMenu*>(data.dwMenuData)->Fill(submenu);
}

bool NativeColourMenu::Fill(HMENU submenu) {
  for (auto it = unfilled_.begin(); it != unfilled_.end(); ++it) {
    if (it->first != submenu) continue;
    const std::vector<ColourMenuItem> items = std::move(it->second);
    unfilled_.erase(it);
    MENUINFO data{sizeof data};
    data.fMask = MIM_MENUDATA;
    SetMenuInfo(submenu, &data);
    AppendAll(submenu, items);
    return true;
  }
  return false;
}

}  // namespace quorvel
