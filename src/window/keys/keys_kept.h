// What the keys keep while the main window lives: which global keys were
// registered, which aim keys are held, and the frame-rate step a freeze left.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

#include "window/keys/aim_keys.h"
#include "window/keys/global_keys.h"

namespace quorvel {

struct KeysKept {
  std::array<GlobalKeyState, kGlobalKeys.size()> global{};
  HWND aimWindow = nullptr;  // the window the aim keys were taken for, while taken
  std::array<bool, kAimKeyCount> aim{};
  std::int32_t frozenStep = 0;  // none: a resume goes to the fastest step
};

}  // namespace quorvel
