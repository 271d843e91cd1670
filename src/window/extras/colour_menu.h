// The context menu of the main window, made anew each time it opens from the
// settings and one reading of the readouts: the shown colour in the notations
// chosen, the others and the user's templates in a submenu, pasting, the
// history and the favourites, contrast, the sample size, which notations
// show and which is the default, then the global keys and the switches. A
// check mark means only that something is on or chosen; a key's item shows
// its key instead.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "colour/colour.h"
#include "platform/scoped_gdi.h"
#include "window/hold_over.h"
#include "window/loupe/loupe_switch.h"

namespace quorvel {

// The hold is kept in the settings file as soon as it is switched.
void ToggleHoldAndRemember();

// An item checked while its thing is on; choosing it switches it. Its global
// key (an index into kGlobalKeys, or kNoKey) is shown beside it.
inline constexpr std::size_t kNoKey = static_cast<std::size_t>(-1);
struct SwitchItem {
  const char* name;
  bool (*on)();
  void (*toggle)();
  std::size_t key;
};
inline constexpr std::array kSwitchItems{
    SwitchItem{"悬停本窗口时保持读数", &HoldOverOwnWindows, &ToggleHoldAndRemember, kNoKey},
    SwitchItem{"放大镜", &LoupeOn, &ToggleLoupe, 2},
};

// What choosing an item does.
enum class MenuAction {
  None,              // a separator, a submenu, a line that only shows something
  CopyColour,        // `copies`, made from `colour`; the colour goes into the history
  CopyText,          // `copies`, which is no colour (coordinates, the contrast line)
  RecallColour,      // a remembered colour: copied again, shown while sampling is stopped
  Paste,             // the clipboard's colour into the readouts
  ClearHistory,      //
  AddFavourite,      // the readouts' colour
  RemoveFavourite,   // the readouts' colour
  ImportPalette,     //
  ExportFavourites,  //
  ExportHistory,     //
  SetContrast,       // the readouts' colour becomes the reference
  ClearContrast,     //
  SampleSize,        // `number` pixels on a side
  ToggleShown,       // notation `key` at the top of the menu, or not
  SetDefault,        // notation `key` is what Ctrl+C and the keys copy
  EditSettings,      // the settings file in the user's editor
  Key,               // the menu action of global key `number`
  Switch,            // switch item `number`
};

struct ColourMenuItem {
  UINT command = 0;  // 0 for a separator or a submenu
  // MF_STRING, MF_SEPARATOR or MF_POPUP, with MF_CHECKED, MF_GRAYED and
  // MFT_RADIOCHECK (a round mark for one of several).
  UINT flags = MF_STRING;
  Text text;              // as shown: the name, a tab, then the text it copies or the key
  Text copies;            // what a copy item puts on the clipboard; empty for the others
  ColorValue colour = 0;  // the colour a copy item's text was made from, or the one recalled
  MenuAction action = MenuAction::None;
  std::optional<ColorValue> swatch;  // a small square of it beside the text
  int number = 0;
  std::string_view key;
  std::vector<ColourMenuItem> submenu;  // for MF_POPUP
};

// The items for one reading of what the readouts show, made when the menu
// opens. Before any colour has been shown the copy items are greyed and
// carry no text.
std::vector<ColourMenuItem> ColourMenuItems();
// Does what choosing the item does; greyed items, separators and submenus do nothing.
void ChooseColourMenuItem(const ColourMenuItem& item);
// The item with that command, in the items or their submenus; null for none.
const ColourMenuItem* FindMenuCommand(const std::vector<ColourMenuItem>& items, UINT command);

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

// WM_CONTEXTMENU of the main window: opens the menu at the click (under the
// focused control for the keyboard's menu key) and runs the choice. False
// for a click outside the client area, which the system's menu keeps.
bool OnContextMenu(HWND window, LPARAM at);

}  // namespace quorvel
