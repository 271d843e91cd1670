#include "platform/screen_source.h"

#include "platform/scoped_gdi.h"

namespace quorvel {
namespace {

class DesktopScreen final : public ScreenSource {
 public:
  POINT Pointer() const override {
    POINT at{};
    GetCursorPos(&at);
    return at;
  }
  bool CopyBlock(HDC target, int x, int y, int width, int height, int fromX,
                 int fromY) const override {
    const ScopedGetDC screen(nullptr);
    // CAPTUREBLT: layered windows (ours among them) are part of what the user sees.
    return screen && BitBlt(target, x, y, width, height, screen.get(), fromX, fromY,
                            SRCCOPY | CAPTUREBLT) != FALSE;
  }
};

// Holds nothing: one shared instance is as good as a constant.
const DesktopScreen kDesktop;

}  // namespace

const ScreenSource& Desktop() { return kDesktop; }

}  // namespace quorvel
