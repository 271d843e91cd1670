// Raising control events into the handlers that the window definition binds.
#pragma once

#include "window/definition/window_definition.h"

namespace quorvel {

// True while the window and its controls are being made: events are dropped.
bool IsLoading();
void SetLoading(bool loading);

// Runs the handler bound to an event, unless the window is loading.
void RaiseEvent(HandlerId handler);

}  // namespace quorvel
