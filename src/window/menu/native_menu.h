// The context menu's items as a native menu.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/scoped_gdi.h"
#include "window/menu/menu_items.h"

namespace quorvel {

// The native menu of the items, with its swatches drawn for the window's DPI
// as bitmaps that live exactly as long as the menu.
class NativeColourMenu {
 public:
  explicit NativeColourMenu(const std::vector<ColourMenuItem>& items);
  ~NativeColourMenu();
  NativeColourMenu(const NativeColourMenu&) = delete;
  NativeColourMenu& operator=(const NativeColourMenu&) = delete;
  HMENU Handle() const { return menu_; }
  // The side of a swatch in pixels.
  static int SwatchSide();

 private:
  void Append(HMENU menu, const ColourMenuItem& item);
  HMENU menu_ = nullptr;
  std::vector<OwnedBitmap> swatches_;
};

}  // namespace quorvel
