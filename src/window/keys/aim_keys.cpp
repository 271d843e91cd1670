#include "window/keys/aim_keys.h"

#include <algorithm>
#include <array>

#include "platform/hot_keys.h"
#include "platform/window_services.h"
#include "window/form.h"
#include "window/handlers/sampling.h"
#include "window/keys/keys_kept.h"

namespace quorvel {
namespace {

struct AimKey {
  int id;  // apart from the global keys' ids
  UINT key;
  int dx, dy;
};

constexpr int kStep = 1;
constexpr int kLongStep = 10;

constexpr std::array<AimKey, 4> kArrows{AimKey{0, VK_LEFT, -1, 0}, AimKey{0, VK_RIGHT, 1, 0},
                                        AimKey{0, VK_UP, 0, -1}, AimKey{0, VK_DOWN, 0, 1}};
constexpr int kFirstId = 20;  // plain arrows 20..23, with Shift 24..27

static_assert(kAimKeyCount == 2 * kArrows.size());

int IdOf(std::size_t arrow, bool shift) {
  return kFirstId + static_cast<int>(arrow + (shift ? kArrows.size() : 0));
}

void TakeKeys(KeysKept& held, HWND window) {
  held.aimWindow = window;
  for (std::size_t arrow = 0; arrow < kArrows.size(); ++arrow) {
    for (bool shift : {false, true}) {
      // Held down, an arrow repeats: the pointer keeps going, as a held key would.
      const UINT modifiers = MOD_WIN | MOD_ALT | (shift ? MOD_SHIFT : 0u);
      held.aim[IdOf(arrow, shift) - kFirstId] =
          RegisterGlobalKey(window, IdOf(arrow, shift), modifiers, kArrows[arrow].key);
    }
  }
}

// Keeps a point inside the virtual screen (all monitors), in physical pixels.
POINT ClampToScreen(POINT at) {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1;
  const int bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1;
  return {std::clamp<LONG>(at.x, left, std::max(left, right)),
          std::clamp<LONG>(at.y, top, std::max(top, bottom))};
}

}  // namespace

void ReleaseAimKeys(HWND window) {
  if (!FormLoaded() || Form().keys.aimWindow == nullptr) return;
  KeysKept& held = Form().keys;
  for (std::size_t i = 0; i < held.aim.size(); ++i) {
    if (held.aim[i]) UnregisterGlobalKey(window, kFirstId + static_cast<int>(i));
  }
  held.aim = {};
  held.aimWindow = nullptr;
}

void FollowLoupeWithAimKeys(HWND window) {
  if (!FormLoaded()) return;
  KeysKept& held = Form().keys;
  const bool wanted = Form().window.Handle() == window && Form().loupe.On();
  if (wanted == (held.aimWindow != nullptr)) return;
  if (wanted) {
    TakeKeys(held, window);
  } else {
    ReleaseAimKeys(held.aimWindow);
  }
}

bool OnAimKey(WPARAM id) {
  const int index = static_cast<int>(id) - kFirstId;
  if (!FormLoaded() || index < 0 || index >= static_cast<int>(kAimKeyCount)) return false;
  KeysKept& held = Form().keys;
  if (held.aimWindow == nullptr) return false;
  // The loupe's window may have been closed from outside: the keys go back.
  if (!Form().loupe.On()) {
    ReleaseAimKeys(held.aimWindow);
    return true;
  }
  const AimKey& arrow = kArrows[index % kArrows.size()];
  const int step = index >= static_cast<int>(kArrows.size()) ? kLongStep : kStep;
  const POINT from = PointerPosition();
  const POINT to = ClampToScreen({from.x + arrow.dx * step, from.y + arrow.dy * step});
  SetCursorPos(to.x, to.y);
  // The readouts and the loupe follow now, not at the next tick (or never,
  // while sampling is stopped: aiming is how a stopped sample is moved).
  TakeSampleNow();
  return true;
}

int AimKeysHeld() {
  if (!FormLoaded()) return 0;
  const auto& aim = Form().keys.aim;
  return static_cast<int>(std::count(aim.begin(), aim.end(), true));
}

}  // namespace quorvel
