#include "window/message_loop.h"

#include "window/window_input.h"

namespace quorvel {
namespace {
bool g_entered = false;
}

bool MessageLoopEntered() { return g_entered; }

void DispatchOne(const MSG& message) {
  if (TranslateWindowKeys(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int RunMessageLoop() {
  g_entered = true;
  MSG message{};
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) DispatchOne(message);
  g_entered = false;
  // Only a quit carries an exit code; a failed retrieval is no normal end.
  return got == 0 ? static_cast<int>(message.wParam) : -1;
}

}  // namespace quorvel
