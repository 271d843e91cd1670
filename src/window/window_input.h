// The main window's own keys, focus memory and dragging.
#pragma once

#include <windows.h>

namespace quorvel {

class MainWindow;

// Drags the window as if by its caption, from where the pointer is now.
void BeginWindowDrag(HWND mainWindow);

// Looks at a key before the focused control gets it. True when the window
// took the key (Tab, Shift+Tab, Esc, F1), so it must not be dispatched.
bool TranslateWindowKeys(const MSG& message);

// On deactivation: remember which control had the focus.
void RememberFocus(MainWindow& window);
// When the window itself gets the focus: hand it to the remembered control,
// else to the first control that Tab can reach, else keep it.
void PassFocusOn(MainWindow& window);

}  // namespace quorvel
