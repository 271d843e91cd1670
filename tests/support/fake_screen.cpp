#include "support/fake_screen.h"

namespace quorvel::testing {

POINT FakeScreen::Pointer() const {
  ++pointerReads;
  return pointer ? pointer() : Desktop().Pointer();
}

bool FakeScreen::CopyBlock(HDC target, int x, int y, int width, int height, int fromX,
                           int fromY) const {
  ++copies;
  centres.push_back({fromX + width / 2, fromY + height / 2});
  if (fails) return false;
  if (!pixel) return Desktop().CopyBlock(target, x, y, width, height, fromX, fromY);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      SetPixelV(target, x + column, y + row, pixel(fromX + column, fromY + row));
    }
  }
  return true;
}

}  // namespace quorvel::testing
