// The one stand-in for the screen in the in-process tests: given to a screen
// reader, it paints known pixels, fails, counts and records its reads, and
// can give a pointer of its own. What it is not told, it takes from the desktop.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "platform/screen_block.h"
#include "platform/screen_source.h"

namespace quorvel::testing {

class FakeScreen final : public ScreenSource {
 public:
  // The colour of each screen pixel; empty: the desktop's own pixels.
  std::function<COLORREF(int x, int y)> pixel;
  // Every read fails, as a copy from a locked screen does.
  bool fails = false;
  // The pointer at each read; empty: the desktop's pointer.
  std::function<POINT()> pointer;

  // What was asked: every copy, and each copied block's centre.
  mutable int copies = 0;
  mutable int pointerReads = 0;
  mutable std::vector<POINT> centres;

  // Every pixel one colour from now on.
  void Fill(COLORREF colour) {
    pixel = [colour](int, int) { return colour; };
  }

  POINT Pointer() const override;
  bool CopyBlock(HDC target, int x, int y, int width, int height, int fromX,
                 int fromY) const override;
};

// Gives the fake to a screen reader for as long as this lives.
class UsingFakeScreen {
 public:
  UsingFakeScreen(ScreenReader& reader, const FakeScreen& fake) : reader_(reader) {
    reader_.UseSource(&fake);
  }
  ~UsingFakeScreen() { reader_.UseSource(nullptr); }
  UsingFakeScreen(const UsingFakeScreen&) = delete;
  UsingFakeScreen& operator=(const UsingFakeScreen&) = delete;

 private:
  ScreenReader& reader_;
};

}  // namespace quorvel::testing
