// Hot keys that reach the window whichever program is active.
#pragma once

#include <windows.h>

namespace quorvel {

// RegisterHotKey: WM_HOTKEY with the id comes to the window. False when the
// system refused, which in practice means another program holds the key.
bool RegisterGlobalKey(HWND window, int id, UINT modifiers, UINT key);
void UnregisterGlobalKey(HWND window, int id);

}  // namespace quorvel
