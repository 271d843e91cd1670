/*
 * Holds one loading flag and runs a raised event's bound handler only while that flag is clear.
 */
#include "window/events.h"

#include "window/handlers/handlers.h"

namespace quorvel {
namespace {
bool g_loading = false;
}

bool IsLoading() { return g_loading; }
void SetLoading(bool loading) { g_loading = loading; }

void RaiseEvent(HandlerId handler) {
  if (g_loading) return;
  if (Handler run = BoundHandler(handler)) run();
}

}  // namespace quorvel
