#include "window/message_loop.h"

#include "window/extras/colour_copy.h"
#include "window/window_input.h"

namespace quorvel {

void DispatchOne(const MSG& message) {
  if (TranslateWindowKeys(message) || TranslateCopyKey(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchOne(message);
  return static_cast<int>(message.wParam);
}

}  // namespace quorvel
