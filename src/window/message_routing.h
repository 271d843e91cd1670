// The main window's messages that belong to its features (the menu, the keys,
// the clipboard, the settings, the loupe), sent to each: the window procedure
// offers every message here first.
#pragma once

#include <windows.h>

namespace quorvel {

// What the features need the system for once the window is made: the global
// keys. Start-up calls it after the window's first paint, so that the window
// appears without waiting for it.
void StartFeatures(HWND window);

// True when the message was handled and result is the answer; false lets the
// window go on with it.
bool RouteMainWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT& result);

}  // namespace quorvel
