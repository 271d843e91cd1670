// Aiming with the keyboard: while the loupe is on, Win+Alt+arrow moves the
// pointer by one physical pixel and Win+Alt+Shift+arrow by ten, and the
// sample follows at once. The keys are held only while the loupe is on, so
// that they take nothing from other programs otherwise; a key another program
// holds is left out, as the other global keys are.
#pragma once

#include <cstddef>

#include <windows.h>

namespace quorvel {

// Four arrows, alone and with Shift.
inline constexpr std::size_t kAimKeyCount = 8;

// Takes the keys when the loupe is on and gives them back when it is off; the
// main window calls it when the loupe has been switched.
void FollowLoupeWithAimKeys(HWND window);
// Gives every aim key back (the window is going).
void ReleaseAimKeys(HWND window);
// WM_HOTKEY: true when the id was an aim key, which has then moved the pointer.
bool OnAimKey(WPARAM id);

// How many aim keys are held now (for tests).
int AimKeysHeld();

}  // namespace quorvel
