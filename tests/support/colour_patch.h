// Windows of known colours on the screen, for the sampler to read; shared by
// the in-process and the end-to-end tests.
#pragma once

#include <windows.h>

#include "measure/message_pump.h"

namespace quorvel::testing {

// Dispatches this thread's messages as they come, for the given time.
using measure::PumpFor;

// Polls until the predicate holds or the time runs out, keeping this thread's
// windows alive meanwhile; returns the predicate's last value.
template <typename Predicate>
bool WaitUntil(Predicate done, DWORD timeoutMilliseconds = 5000) {
  const ULONGLONG end = GetTickCount64() + timeoutMilliseconds;
  while (!done()) {
    if (GetTickCount64() >= end) return done();
    PumpFor(10);
  }
  return true;
}

// The colour of one screen pixel.
COLORREF ScreenPixel(POINT at);

// A topmost popup of one colour that never takes the activation; ready once
// the screen shows its colour.
class ColourPatch {
 public:
  ColourPatch(COLORREF colour, RECT place);
  ~ColourPatch();
  ColourPatch(const ColourPatch&) = delete;
  ColourPatch& operator=(const ColourPatch&) = delete;
  POINT Centre() const;
  HWND Handle() const { return handle_; }

 private:
  HWND handle_ = nullptr;
  HBRUSH brush_ = nullptr;
  RECT place_;
};

}  // namespace quorvel::testing
