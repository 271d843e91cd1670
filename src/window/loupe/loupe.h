// The loupe: the 11 x 11 screen pixels around the pointer, magnified in a
// small click-through window beside it, with the centre pixel's HTML code.
// Off until asked for; when on, each sample's colour is the centre of the
// block the loupe shows, so the two can never disagree.
#pragma once

#include <windows.h>

#include "platform/window_services.h"

namespace quorvel {

// For the context menu's item and the global key.
void ToggleLoupe();
void TurnLoupeOn();
void TurnLoupeOff();
// True while the loupe is on (the menu item's check mark).
bool LoupeOn();

// A quick move can bring the pointer onto the place where the loupe still
// stands. Until the windows it uncovers have painted again, the screen there
// shows the loupe's own picture, so a read would give a colour that is not the
// screen's. Then the loupe moves aside and this gives true: the sample waits
// for the next tick.
bool LoupeStepsAsideFrom(POINT at);

// The sample at a screen pixel through the loupe: one read of the block
// centred there, and its centre pixel given back. A failed read gives white,
// as a failed pixel read does.
Rgb LoupeSampleAt(POINT at);
// Hands the block read last to the loupe, placed for its pixel. The tick
// calls this once its readouts are written, so that the loupe's thread does
// not compete with them for the window system.
void ShowLoupeSample();
// Both at the pointer, read once.
Rgb LoupeSampleAtPointer();

// The loupe is drawn and moved on a thread of its own. This returns once it
// shows the newest block handed to it, or is off (for a key the user pressed,
// and for tests that look at it).
void WaitForLoupe();

// The loupe's window while it is on, else null.
HWND LoupeWindow();

}  // namespace quorvel
