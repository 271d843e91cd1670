// The main window's own keys, looked at before the focused control gets them.
#pragma once

#include <windows.h>

namespace quorvel {

// Looks at a key before the focused control gets it. True when the window
// took the key (Tab, Shift+Tab, Esc, F1), so it must not be dispatched.
bool TranslateWindowKeys(const MSG& message);

}  // namespace quorvel
