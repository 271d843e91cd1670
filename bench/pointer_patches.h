// Topmost patches of changing colour for the program to sample while the
// driver moves the pointer over them.
#pragma once

#include <windows.h>

namespace bench {

// Every pixel has its own colour, and the whole pattern shifts every 50 ms,
// so every sample differs.
class ChangingPatch {
 public:
  static constexpr RECT kPlace{40, 40, 340, 240};
  static constexpr int kWidth = kPlace.right - kPlace.left, kHeight = kPlace.bottom - kPlace.top;
  ChangingPatch();
  ~ChangingPatch() { DestroyWindow(window_); }
  ChangingPatch(const ChangingPatch&) = delete;
  ChangingPatch& operator=(const ChangingPatch&) = delete;

  // Moves the pointer across the patch, a new place every 10 ms, for the given time.
  static void Wander(DWORD milliseconds);

 private:
  HWND window_ = nullptr;
};

// One colour at a time, a new one every 50 ms: the soak's patch.
class FlickeringPatch {
 public:
  static constexpr RECT kPlace{40, 40, 340, 240};
  FlickeringPatch();
  ~FlickeringPatch() { DestroyWindow(window_); }
  FlickeringPatch(const FlickeringPatch&) = delete;
  FlickeringPatch& operator=(const FlickeringPatch&) = delete;

 private:
  HWND window_ = nullptr;
};

}  // namespace bench
