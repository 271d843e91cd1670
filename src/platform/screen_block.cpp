/*
 * Reads a square of screen pixels into a ScreenBlock. ScreenReader keeps one 32-bit DIB section
 * kLargestSide pixels square and a cached layout of the virtual screen and its monitors. It clips
 * the block to the virtual screen, has the ScreenSource copy that part into the DIB, and keeps
 * only pixels lying on some monitor. Prepare makes the DIB when it is missing, so a read after
 * Release builds it again, and LearnLayout runs once until the layout is forgotten. Helpers
 * convert packed pixels to and from Rgb.
 */
#include "platform/screen_block.h"

#include <algorithm>

namespace quorvel {
namespace {

BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT rect, LPARAM list) {
  // Each monitor's rectangle is added, and TRUE keeps the enumeration going.
  reinterpret_cast<std::vector<RECT>*>(list)->push_back(*rect);
  return TRUE;
}

bool Inside(const RECT& rect, long long x, long long y) {
  // The test is half-open: right and bottom lie outside.
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

// For example, 0x00123456 gives red 0x12, green 0x34 and blue 0x56.
Rgb SplitBlockPixel(std::uint32_t pixel) {
  return {static_cast<std::int32_t>((pixel >> 16) & 0xFF),
          static_cast<std::int32_t>((pixel >> 8) & 0xFF), static_cast<std::int32_t>(pixel & 0xFF)};
}

std::uint32_t JoinBlockPixel(const Rgb& colour) {
  // Each channel is masked to 8 bits, so 256 becomes 0.
  return static_cast<std::uint32_t>((colour.red & 0xFF) << 16 | (colour.green & 0xFF) << 8 |
                                    (colour.blue & 0xFF));
}

Rgb SplitColour(ColorValue colour) {
  // The byte order is the reverse of SplitBlockPixel: red comes from the low byte.
  return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
}

bool ScreenReader::Prepare() {
  if (!dib_ || dib_.bits() == nullptr) {
    dib_ =
        MemoryBitmap::DibSection32(nullptr, ScreenBlock::kLargestSide, ScreenBlock::kLargestSide);
  }
  return dib_ && dib_.bits() != nullptr;
}

void ScreenReader::LearnLayout() {
  if (layoutKnown_) return;
  virtualScreen_.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  virtualScreen_.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  virtualScreen_.right = virtualScreen_.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  virtualScreen_.bottom = virtualScreen_.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  monitors_.clear();
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors_));
  // A system that lists no monitor still shows the virtual screen.
  if (monitors_.empty()) monitors_.push_back(virtualScreen_);
  layoutKnown_ = true;
}

bool ScreenReader::Read(POINT centre, int side, ScreenBlock& out) {
  // OR-ing in 1 makes the side odd before clamping: 4 becomes 5, 12 becomes 13 and then 11, and -4
  // becomes -3 and then 1.
  side = std::clamp(side | 1, 1, ScreenBlock::kLargestSide);
  out.centre = centre;
  out.side = side;
  const int count = side * side;
  // Filled white and off screen first, so every early return leaves a complete block.
  std::fill_n(out.pixels.begin(), count, ScreenBlock::kWhite);
  std::fill_n(out.onScreen.begin(), count, false);
  if (!Prepare()) return false;
  LearnLayout();

  // The block's part on the virtual screen: what a copy gives outside it is
  // undefined, and a pixel read there fails.
  const long long left = static_cast<long long>(centre.x) - side / 2;
  // 64-bit arithmetic keeps a centre near the coordinate limits from overflowing.
  const long long top = static_cast<long long>(centre.y) - side / 2;
  const long long fromX = std::max<long long>(left, virtualScreen_.left);
  const long long fromY = std::max<long long>(top, virtualScreen_.top);
  const long long toX = std::min<long long>(left + side, virtualScreen_.right);
  const long long toY = std::min<long long>(top + side, virtualScreen_.bottom);
  // For example, centre (2, 2) with side 11 gives left -3. On a virtual screen starting at 0,
  // fromX is 0 and toX is 8.
  if (fromX >= toX || fromY >= toY) return true;  // nothing of it on screen: all white

  // In the example, 8 columns from screen x 0 land at DIB column 3, where block column 3 maps to
  // screen x 0.
  const bool copied =
      source_->CopyBlock(dib_.dc(), static_cast<int>(fromX - left), static_cast<int>(fromY - top),
                         static_cast<int>(toX - fromX), static_cast<int>(toY - fromY),
                         static_cast<int>(fromX), static_cast<int>(fromY));
  if (!copied) return false;
  // GDI may batch drawing, so it must finish before the DIB's bits are read directly.
  GdiFlush();
  const auto* bits = static_cast<const std::uint32_t*>(dib_.bits());
  for (int row = 0; row < side; ++row) {
    const long long y = top + row;
    for (int column = 0; column < side; ++column) {
      const long long x = left + column;
      if (!Inside(virtualScreen_, x, y)) continue;
      // Between monitors of different sizes the virtual screen has holes.
      const bool onMonitor = std::any_of(monitors_.begin(), monitors_.end(),
                                         [&](const RECT& m) { return Inside(m, x, y); });
      if (!onMonitor) continue;
      out.pixels[out.Index(column, row)] =
          bits[row * ScreenBlock::kLargestSide + column] & ScreenBlock::kWhite;
      out.onScreen[out.Index(column, row)] = true;
    }
  }
  return true;
}

void ScreenReader::Release() {
  dib_ = MemoryBitmap{};
  layoutKnown_ = false;
}

Sample ReadSample(ScreenReader& reader, POINT at, int side) {
  Sample sample;
  sample.at = at;
  reader.Read(at, side, sample.block);
  sample.colour = SplitBlockPixel(sample.block.Centre());
  return sample;
}

}  // namespace quorvel
