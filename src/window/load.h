// Loading the main window: its windows made from the definition, each
// control given its bound handler, every message offered to the features first, and the
// window's created event raised.
#pragma once

#include "platform/system_seams.h"

namespace quorvel {

// Makes the window and its controls hidden, then raises the window's created
// event. False when the window cannot be made.
enum class FeatureStart {
  WithTheWindow,  // as the window is loaded (tests, which never paint first)
  ByTheCaller,    // the caller runs StartFeatures once the window has painted
};
bool LoadMainWindow(const SystemSeams& seams = {},
                    FeatureStart features = FeatureStart::WithTheWindow);
// Destroys the window if it still exists and releases what the form holds.
void UnloadMainWindow();

}  // namespace quorvel
