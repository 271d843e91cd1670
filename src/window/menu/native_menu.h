// The context menu's items as a native menu.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "platform/scoped_gdi.h"
#include "window/menu/menu_items.h"

namespace quorvel {

// The native menu of the items, with its swatches drawn for the window's DPI
// as bitmaps that live exactly as long as the menu. A submenu marked
// fillOnOpen is made empty and filled when it first opens (WM_INITMENUPOPUP
// to the menu's owner).
class NativeColourMenu {
 public:
  explicit NativeColourMenu(const std::vector<ColourMenuItem>& items);
  ~NativeColourMenu();
  NativeColourMenu(const NativeColourMenu&) = delete;
  NativeColourMenu& operator=(const NativeColourMenu&) = delete;
  HMENU Handle() const { return menu_; }
  // The side of a swatch in pixels.
  static int SwatchSide();
  // WM_INITMENUPOPUP: fills the submenu when it is one of a colour menu's
  // still empty ones; false for any other menu.
  static bool FillOnOpen(HMENU submenu);
  // WM_MEASUREITEM and WM_DRAWITEM of the blank beside swatches that keeps an
  // item's text in line with theirs (it draws nothing); false for others.
  static bool MeasureBlank(MEASUREITEMSTRUCT& item);
  static bool IsBlank(const DRAWITEMSTRUCT& item);

 private:
  void AppendAll(HMENU menu, const std::vector<ColourMenuItem>& items);
  void Append(HMENU menu, const ColourMenuItem& item, bool besideSwatches);
  bool Fill(HMENU submenu);
  HMENU menu_ = nullptr;
  std::vector<OwnedBitmap> swatches_;
  // The submenus not opened yet, with a copy of their items: the items given
  // may be a temporary.
  std::vector<std::pair<HMENU, std::vector<ColourMenuItem>>> unfilled_;
};

}  // namespace quorvel
