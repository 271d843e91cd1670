// Where and when the context menu opens, and what becomes of the choice.
#pragma once

#include <windows.h>

namespace quorvel {

// WM_CONTEXTMENU of the main window: opens the menu at the click (under the
// focused control for the keyboard's menu key) and runs the choice. False
// for a click outside the client area, which the system's menu keeps.
bool OnContextMenu(HWND window, LPARAM at);

}  // namespace quorvel
