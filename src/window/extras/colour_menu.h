// The context menu of the main window: the shown colour in every notation,
// then the global keys, then items that switch something on and off.
#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "colour/colour.h"
#include "window/loupe/loupe.h"

namespace quorvel {

// An item checked while its thing is on; choosing it switches it. Its global
// key (an index into kGlobalKeys) is shown beside it.
struct SwitchItem {
  const char* name;
  bool (*on)();
  void (*toggle)();
  std::size_t key;
};
inline constexpr std::array kSwitchItems{SwitchItem{"放大镜", &LoupeOn, &ToggleLoupe, 2}};

struct ColourMenuItem {
  UINT command;  // 0 for a separator
  UINT flags;    // MF_STRING or MF_SEPARATOR, with MF_CHECKED and MF_GRAYED
  Text text;     // as shown: the name, a tab, then the text it copies or the key
  Text copies;   // what a copy item puts on the clipboard; empty for the others
};

// The items for what the window shows now.
std::vector<ColourMenuItem> ColourMenuItems();
// Does what choosing the item does.
void ChooseColourMenuItem(const ColourMenuItem& item);

// WM_CONTEXTMENU of the main window: opens the menu at the click (under the
// focused control for the keyboard's menu key) and runs the choice. False
// for a click outside the client area, which the system's menu keeps.
bool OnContextMenu(HWND window, LPARAM at);

}  // namespace quorvel
