// The main window's messages that belong to its features (the menu, the keys,
// the clipboard, the settings, the loupe), sent to each: the window procedure
// offers every message here first.
#pragma once

#include <windows.h>

namespace quorvel {

// True when the message was handled and result is the answer; false lets the
// window go on with it.
bool RouteMainWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT& result);

}  // namespace quorvel
