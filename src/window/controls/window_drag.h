// Dragging the main window by its background and its labels.
#pragma once

#include <windows.h>

namespace quorvel {

// Drags the window as if by its caption, from where the pointer is now.
void BeginWindowDrag(HWND mainWindow);

}  // namespace quorvel
