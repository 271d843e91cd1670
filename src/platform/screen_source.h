// Where the pointer and the screen's pixels come from. The screen reader asks
// only this: the desktop itself in the program, a stand-in in tests.
#pragma once

#include <windows.h>

namespace quorvel {

class ScreenSource {
 public:
  virtual ~ScreenSource() = default;
  virtual POINT Pointer() const = 0;
  // Copies the screen's block of width x height at (fromX, fromY) into the
  // memory DC at (x, y). False when the read failed.
  virtual bool CopyBlock(HDC target, int x, int y, int width, int height, int fromX,
                         int fromY) const = 0;
};

// The pointer and the pixels the user sees.
const ScreenSource& Desktop();

}  // namespace quorvel
