// The keys that work whichever program is active, as a table: each key with
// its name and its action. Registered when the window has been made, given
// back when it is destroyed; a key that another program holds is left out.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>

#include "window/area_palette/area_palette.h"
#include "window/keys/key_actions.h"
#include "window/loupe/loupe_switch.h"

namespace quorvel {

// What the key's item in the context menu is.
enum class KeyItem {
  CopiesShownColour,  // a copy item: the default notation of what the menu opened with
  Acts,               // runs the key's menu action
  OnSwitchItem,       // none of its own: the key is shown on its switch's item
  ApartItem,          // its own item stands elsewhere in the menu (调色板… by the favourites)
};

struct GlobalKey {
  int id;
  UINT modifiers;  // held keys repeat nothing: MOD_NOREPEAT is added to every key
  UINT key;
  const char* keyName;  // as the menu shows it
  const char* name;     // the menu item's text
  // Pressed, the key acts at the pointer.
  void (*action)();
  // Chosen from the menu it acts on what the readouts show instead: the
  // pointer is on the menu then, and the menu is no colour the user wants.
  KeyItem item;
  void (*menuAction)() = nullptr;
};

// Win+Alt rather than Ctrl+Alt, which is AltGr on many layouts and types letters there.
inline constexpr std::array kGlobalKeys{
    GlobalKey{1, MOD_WIN | MOD_ALT, 'C', "Win+Alt+C", "复制指针处颜色", &CopyAtPointer,
              KeyItem::CopiesShownColour},
    GlobalKey{2, MOD_WIN | MOD_ALT, 'X', "Win+Alt+X", "冻结 / 继续取色", &FreezeOrResume,
              KeyItem::Acts, &FreezeOrResumeAsShown},
    GlobalKey{3, MOD_WIN | MOD_ALT, 'Z', "Win+Alt+Z", "放大镜", &ToggleLoupe,
              KeyItem::OnSwitchItem},
    GlobalKey{4, MOD_WIN | MOD_ALT, 'V', "Win+Alt+V", "调色板…", &OpenPaletteWindowByKey,
              KeyItem::ApartItem, &OpenPaletteWindowFromMenu},
    GlobalKey{5, MOD_WIN | MOD_ALT, 'R', "Win+Alt+R", "屏幕取色板…", &OpenAreaPalette,
              KeyItem::ApartItem, &OpenAreaPaletteFromMenu},
};

enum class GlobalKeyState { Unregistered, Active, Taken };
GlobalKeyState KeyState(std::size_t index);

// WM_CREATE and WM_DESTROY of the main window.
void RegisterGlobalKeys(HWND window);
void UnregisterGlobalKeys(HWND window);
// WM_HOTKEY: runs the key's action, unless the swatch's drop-down (or the
// colour dialog behind it) is open.
void OnGlobalKey(WPARAM id);
// Runs the action of the key at that index of the table, on the same terms.
void RunGlobalKey(std::size_t index);
// Runs the menu action of the key at that index, on the same terms.
void RunKeyMenuAction(std::size_t index);

}  // namespace quorvel
