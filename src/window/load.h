// Loading the main window: its windows made from the definition, each
// control given its bound handler, every message offered to the features first, and the
// window's created event raised.
#pragma once

#include "platform/system_seams.h"

namespace quorvel {

// Makes the window and its controls hidden, then raises the window's created
// event. False when the window cannot be made.
bool LoadMainWindow(const SystemSeams& seams = {});
// Destroys the window if it still exists and releases what the form holds.
void UnloadMainWindow();

}  // namespace quorvel
