// The context menu of the main window: the shown colour in every notation,
// then the global keys, then items that switch something on and off. A check
// mark means only that something is on; a key's item shows its key instead.
#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "colour/colour.h"
#include "window/hold_over.h"
#include "window/loupe/loupe.h"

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
    SwitchItem{"悬停本窗口时保持读数", &HoldOverOwnWindows, &ToggleHoldOverOwnWindows, kNoKey},
    SwitchItem{"放大镜", &LoupeOn, &ToggleLoupe, 2},
};

struct ColourMenuItem {
  UINT command;           // 0 for a separator
  UINT flags;             // MF_STRING or MF_SEPARATOR, with MF_CHECKED and MF_GRAYED
  Text text;              // as shown: the name, a tab, then the text it copies or the key
  Text copies;            // what a copy item puts on the clipboard; empty for the others
  ColorValue colour = 0;  // the colour a copy item's text was made from
};

// The items for one reading of what the readouts show, made when the menu
// opens. Before any colour has been shown the copy items are greyed and
// carry no text.
std::vector<ColourMenuItem> ColourMenuItems();
// Does what choosing the item does.
void ChooseColourMenuItem(const ColourMenuItem& item);

// WM_CONTEXTMENU of the main window: opens the menu at the click (under the
// focused control for the keyboard's menu key) and runs the choice. False
// for a click outside the client area, which the system's menu keeps.
bool OnContextMenu(HWND window, LPARAM at);

}  // namespace quorvel
