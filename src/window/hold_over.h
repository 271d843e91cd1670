// A picker must not read itself while the user reaches for it: while the
// pointer is over any window of this program (the main window, its menus, the
// palette drop-down, the colour dialog, the loupe, the copy notice), the tick
// takes no sample and the readouts keep the last colour taken outside. On by
// default; turned off, the window samples itself like any other. The switch is
// one of the settings: switched here, it is kept in the settings file.
#pragma once

#include <windows.h>

namespace quorvel {

bool HoldOverOwnWindows();
void SetHoldOverOwnWindows(bool on);
void ToggleHoldOverOwnWindows();

// True when the window at the screen point is one of the program's: its main
// window and controls, its menus, the drop-down, the colour dialog and any
// other window the main window owns. Other windows of the process (a test's
// painted patch) are not.
bool IsOwnWindowAt(POINT at);

}  // namespace quorvel
