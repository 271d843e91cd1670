// The Windows services that the handlers call directly. Each passes its
// arguments straight on and keeps nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "platform/system_seams.h"

namespace quorvel {

struct Rgb {
  std::int32_t red, green, blue;
};

// Where the pointer is on the desktop. A sample reads it through its screen
// reader instead (platform/screen_block.h), once, and takes X, Y and the
// colour all from that one position, so they always belong together.
POINT PointerPosition();
void GiveFocus(HWND window);
// With an opener, that opener is asked instead of the shell's ShellExecuteA.
void OpenUrl(std::string_view address, ShellOpener open = nullptr);

}  // namespace quorvel
