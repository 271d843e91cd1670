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
// A colour entered while the loupe is on: it magnifies the screen around the
// pointer, its code line the entered colour marked as not the screen's.
void ShowEnteredColourInLoupe();
// While sampling is stopped nothing moves the loupe: a watch on a timer steps
// it aside when the pointer comes onto it, as a tick does while sampling runs.
inline constexpr UINT_PTR kLoupeWatchTimer = 0x5157;
void WatchLoupeWhileStopped();
// True while the loupe is on (the menu item's check mark).
bool LoupeOn();
// Returns once the loupe shows the newest sample, or is off.
void WaitForLoupe();
HWND LoupeWindow();

}  // namespace quorvel
