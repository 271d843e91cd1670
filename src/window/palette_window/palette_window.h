// The palette window, "调色板": a normal top-level window beside the main one
// where the colours the user keeps are seen, named, arranged and reused. The
// lists (history, favourites, the user's palettes) on one side, the chosen
// list's swatches in the middle and the chosen colour's details on the other.
// It costs nothing until it first opens; its place and size are kept in the
// settings file.
#pragma once

#include <windows.h>

namespace quorvel {

enum class PaletteOpening {
  Activated,     // from the menu: brought to the front with the focus
  KeepingFocus,  // from the global key: shown on top, the user's work keeps the focus
};

// Opens the window (made on first use) or brings it to the front.
void OpenPaletteWindow(PaletteOpening how);
// The window while it exists, else null.
HWND PaletteWindowHandle();

}  // namespace quorvel
