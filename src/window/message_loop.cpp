#include "window/message_loop.h"

#include "window/extras/colour_copy.h"
#include "window/window_input.h"

namespace quorvel {
namespace {
bool g_entered = false;
}

bool MessageLoopEntered() { return g_entered; }

void DispatchOne(const MSG& message) {
  if (TranslateWindowKeys(message) || TranslateCopyKey(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int RunMessageLoop() {
  g_entered = true;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchOne(message);
  g_entered = false;
  return static_cast<int>(message.wParam);
}

}  // namespace quorvel
