#include "window/area_palette/desktop_capture.h"

namespace quorvel {

bool DesktopCapture::Take() {
  Release();
  const RECT desktop{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                     GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                     GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  const int width = desktop.right - desktop.left;
  const int height = desktop.bottom - desktop.top;
  if (width <= 0 || height <= 0) return false;
  const ScopedGetDC screen(nullptr);
  if (!screen) return false;
  bitmap_ = MemoryBitmap::DibSection32(screen.get(), width, height);
  // CAPTUREBLT takes layered windows (the loupe, a translucent window) as seen.
  if (!bitmap_ || !BitBlt(bitmap_.dc(), 0, 0, width, height, screen.get(), desktop.left,
                          desktop.top, SRCCOPY | CAPTUREBLT)) {
    Release();
    return false;
  }
  GdiFlush();
  bounds_ = desktop;
  return true;
}

void DesktopCapture::Release() {
  bitmap_ = MemoryBitmap();
  bounds_ = {};
}

std::vector<std::uint32_t> DesktopCapture::PixelsOf(RECT& rectangle) const {
  if (!bitmap_ || !IntersectRect(&rectangle, &rectangle, &bounds_)) {
    rectangle = {};
    return {};
  }
  const int stride = bounds_.right - bounds_.left;
  const auto* bits = static_cast<const std::uint32_t*>(bitmap_.bits());
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(rectangle.right - rectangle.left) *
                 static_cast<std::size_t>(rectangle.bottom - rectangle.top));
  for (int y = rectangle.top; y < rectangle.bottom; ++y) {
    const std::uint32_t* row = bits + static_cast<std::size_t>(y - bounds_.top) * stride;
    pixels.insert(pixels.end(), row + (rectangle.left - bounds_.left),
                  row + (rectangle.right - bounds_.left));
  }
  return pixels;
}

}  // namespace quorvel
