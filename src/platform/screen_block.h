// The one way the program reads the screen: a square block of pixels around a
// point, copied with a single BitBlt into a 32-bit DIB section made once and
// kept. A sample reads one pixel this way, the loupe 11 x 11, an averaged
// sample a square in between; each tick makes one read of the largest block
// anything on it needs.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <vector>

#include "colour/colour.h"
#include "platform/scoped_gdi.h"
#include "platform/screen_source.h"
#include "platform/window_services.h"

namespace quorvel {

// The pixels of one read. Rows top-down, 0x00RRGGBB as in a DIB section.
struct ScreenBlock {
  static constexpr int kLargestSide = 11;
  static constexpr std::uint32_t kWhite = 0x00FFFFFF;

  POINT centre{};
  int side = 0;  // odd, 1 to kLargestSide
  std::array<std::uint32_t, kLargestSide * kLargestSide> pixels{};
  // False where the pixel lies on no monitor: it reads white and counts for
  // nothing (an averaged sample leaves it out).
  std::array<bool, kLargestSide * kLargestSide> onScreen{};

  int Index(int column, int row) const { return row * side + column; }
  std::uint32_t Pixel(int column, int row) const { return pixels[Index(column, row)]; }
  bool OnScreen(int column, int row) const { return onScreen[Index(column, row)]; }
  std::uint32_t Centre() const { return Pixel(side / 2, side / 2); }
};

// The red, green and blue of a block pixel, and back.
Rgb SplitBlockPixel(std::uint32_t pixel);
std::uint32_t JoinBlockPixel(const Rgb& colour);
// The red, green and blue of a packed colour (red in the low byte).
Rgb SplitColour(ColorValue colour);

// What a tick takes, once: where the pointer was, the block read around it and
// the colour the readouts, the swatch and the loupe show.
struct Sample {
  POINT at{};
  ScreenBlock block;
  Rgb colour{};
  // The side of the centred square the colour is the mean of: 1, the pixel
  // alone, up to the block's side. The loupe outlines that square.
  int averagedSide = 1;
  // The colour is the screen's; false for one the user entered (typed,
  // pasted, chosen), shown beside the screen around the pointer.
  bool fromScreen = true;
};

// Owns the DIB section and its memory DC, and what it knows of the monitors.
class ScreenReader {
 public:
  // The DIB section is made at once, so that it counts with what the
  // program holds from the start.
  ScreenReader() { Prepare(); }
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  // Reads the block of the given odd side (clamped to 1..kLargestSide)
  // centred on a screen pixel. Only the part on the virtual screen is copied;
  // pixels on no monitor, and the whole block when the read fails, are white.
  // False when the read failed.
  bool Read(POINT centre, int side, ScreenBlock& out);
  // The displays changed: the monitors are looked up again at the next read.
  void ForgetScreenLayout() { layoutKnown_ = false; }
  // Gives back the DIB section; the next read makes it again.
  void Release();
  // Reads from the source given (it must outlive its use), or the desktop.
  void UseSource(const ScreenSource* source) { source_ = source != nullptr ? source : &Desktop(); }
  // The pointer, from the same source as the pixels.
  POINT Pointer() const { return source_->Pointer(); }

 private:
  bool Prepare();
  void LearnLayout();

  const ScreenSource* source_ = &Desktop();
  MemoryBitmap dib_;  // kLargestSide rows of kLargestSide
  bool layoutKnown_ = false;
  RECT virtualScreen_{};
  std::vector<RECT> monitors_;
};

// A sample at a point: one read of the given side, its centre the colour.
Sample ReadSample(ScreenReader& reader, POINT at, int side);

}  // namespace quorvel
