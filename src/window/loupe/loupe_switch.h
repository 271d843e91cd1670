// The program's loupe, which the loaded window owns: turned on and off by the
// context menu's item, the global key and tests.
#pragma once

#include <windows.h>

namespace quorvel {

void ToggleLoupe();
// Turned on, it shows the block around the readouts' X and Y at once, whether
// sampling runs or not; the next tick moves it to the pointer.
void TurnLoupeOn();
void TurnLoupeOff();
// True while the loupe is on (the menu item's check mark).
bool LoupeOn();
// Returns once the loupe shows the newest sample, or is off.
void WaitForLoupe();
HWND LoupeWindow();

}  // namespace quorvel
