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
#include <string>
#include <string_view>
#include <vector>

#include "colour/colour.h"
#include "colour/notation_table.h"
#include "window/clipboard/colour_copy.h"
#include "window/hold_over.h"
#include "window/loupe/loupe_switch.h"
#include "window/menu/menu_actions.h"

namespace quorvel {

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
  std::string key;  // a notation's or a template's key, for the notation choices
  std::vector<ColourMenuItem> submenu;  // for MF_POPUP
  // A submenu of many swatches: made into the native menu only when it opens,
  // so that the menu opens as fast with 256 favourites as with none.
  bool fillOnOpen = false;
  // The same in UTF-16 when it holds a name from the settings file, which
  // code page 936 may not hold (é, emoji); shown instead of text.
  std::wstring wideText;
};

// The notations and templates at the top of the menu: the settings' keys in
// their order (unknown and repeated ones left out), or the default seven.
std::vector<CopyFormat> ShownNotations();
std::vector<CopyFormat> ShownNotations(const std::vector<CopyFormat>& formats);

// The items for one reading of what the readouts show, made when the menu
// opens. Before any colour has been shown the copy items are greyed and
// carry no text.
std::vector<ColourMenuItem> ColourMenuItems();
// The item with that command, in the items or their submenus; null for none.
const ColourMenuItem* FindMenuCommand(const std::vector<ColourMenuItem>& items, UINT command);

}  // namespace quorvel
