#include "window/message_loop.h"

#include "window/area_palette/area_palette.h"
#include "window/clipboard/colour_copy.h"
#include "window/clipboard/colour_paste.h"
#include "window/palette_window/palette_window.h"
#include "window/window_input.h"

namespace quorvel {

void DispatchOne(const MSG& message) {
  if (TranslateWindowKeys(message) || TranslateCopyKey(message) || TranslatePasteKey(message) ||
      TranslatePaletteWindowKeys(message) || TranslateAreaPaletteKeys(message)) {
    return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int RunMessageLoop() {
  MSG message{};
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) DispatchOne(message);
  // Only a quit carries an exit code; a failed retrieval is no normal end.
  return got == 0 ? static_cast<int>(message.wParam) : -1;
}

}  // namespace quorvel
