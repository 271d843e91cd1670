// The distinct colours of a picture with how many pixels hold each: what the
// dominant colours are computed from, so that a large flat area costs one
// entry however many pixels it covers.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quorvel {

// A rectangle of pixels, rows top-down, each 0x??RRGGBB (a 32-bit BGRA DIB
// read as little-endian words; the top byte is ignored). `stride` counts
// pixels from one row's start to the next, so a rectangle can be read in
// place out of a larger capture; 0 means `width`.
struct PixelArea {
  std::span<const std::uint32_t> pixels;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;
};

// A colour as 0xRRGGBB and the number of pixels holding it.
struct ColourCount {
  std::uint32_t rgb = 0;
  std::uint32_t count = 0;
};

// True when the area has pixels and its span holds every one of its rows.
bool IsReadableArea(const PixelArea& area);

// The distinct colours in increasing 0xRRGGBB order; none for an area that is
// not readable.
std::vector<ColourCount> DistinctColours(const PixelArea& area);

// The same of the area's outermost ring of pixels alone.
std::vector<ColourCount> BorderColours(const PixelArea& area);

}  // namespace quorvel
