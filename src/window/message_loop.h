// The user-interface thread's message loop.
#pragma once

#include <windows.h>

namespace quorvel {

// Retrieves and dispatches messages until WM_QUIT; returns its exit code.
int RunMessageLoop();
// Dispatches one retrieved message, the window's own keys first.
void DispatchOne(const MSG& message);

}  // namespace quorvel
