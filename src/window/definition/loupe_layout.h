// The loupe's geometry: its parts in 96-DPI units, scaled for a monitor's DPI,
// and where it goes beside the pointer. Portable: no <windows.h>.
#pragma once

#include <cstdint>

namespace quorvel::loupe {

// Screen pixels shown on each side: an odd count, so one pixel is the centre.
inline constexpr int kSide = 11;
inline constexpr int kCentre = kSide / 2;

struct Point {
  std::int32_t x, y;
};

// Right and bottom are exclusive, as in a Windows RECT.
struct Rect {
  std::int32_t left, top, right, bottom;
};

// A 64-bit sum of coordinates brought back into the 32-bit range.
std::int32_t ClampedCoordinate(std::int64_t value);

// A length in 96-DPI units at the given DPI, rounded to nearest with halves
// away from zero (the rounding of MulDiv). A DPI that is not positive counts
// as 96; one beyond any display is capped, so that no sum of lengths overflows.
std::int32_t ScaleLengthCapped(std::int32_t length96, std::int32_t dpi);

// The loupe's parts in pixels at one DPI. The grid starts at (0, 0) with a
// line, then alternates square and line; the text band lies under it, the
// colour's name under that.
struct Metrics {
  std::int32_t square;    // side of one magnified pixel
  std::int32_t line;      // width of a grid line
  std::int32_t grid;      // side of the whole grid, outer lines included
  std::int32_t textBand;  // height of the band for the HTML code
  std::int32_t nameBand;  // height of the line under it for the colour's name
  std::int32_t fontHeight;
  std::int32_t width, height;
  std::int32_t offset;  // from the pointer's pixel to the near edge
};

Metrics MetricsFor(std::int32_t dpi);

// The square of block pixel (column, row), each 0..kSide-1, inside the loupe.
Rect SquareRect(const Metrics& metrics, std::int32_t column, std::int32_t row);

// The loupe's screen rectangle for the pointer's pixel: right of and below it
// by the offset, or on the other side along an axis where that side does not
// fit the work area; where neither fits, the side with more room. Either way
// the loupe never covers the kSide x kSide block around the pointer.
Rect PlaceLoupe(Point pointer, Rect workArea, std::int32_t dpi);

}  // namespace quorvel::loupe
