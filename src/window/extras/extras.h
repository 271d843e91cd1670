// What the window does beyond its definition (the colour menu and the global
// keys), as one entry point that the main window's procedure offers each
// message to first.
#pragma once

#include <windows.h>

namespace quorvel {

// True when the message was handled and result is the answer; false lets the
// window go on with it.
bool HandleExtraMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace quorvel
