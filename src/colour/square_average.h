// The mean colour of a square of screen pixels: photographs, anti-aliased text
// and dithered gradients have no single right pixel, so the sample can be the
// average of a small square around the pointer instead.
#pragma once

#include <cstdint>
#include <span>

#include "colour/colour.h"

namespace quorvel {

// A block of `side` x `side` pixels, rows top-down, each 0x00RRGGBB; a
// true `onScreen` entry marks a pixel that some monitor shows.
struct PixelBlock {
  std::span<const std::uint32_t> pixels;
  std::span<const bool> onScreen;
  std::int32_t side;
};

// Per channel, the sum over the centred `square` x `square` pixels that lie on
// screen, divided by their number and rounded half up. Pixels off every
// monitor do not count; with none on screen (or a square that does not fit
// the block) the answer is white, as a failed read of the screen gives.
ColorValue AverageOfCentreSquare(const PixelBlock& block, std::int32_t square);

// floor(total / count + 1/2) in integers, so that halves go up; the one
// rounding of every mean colour the program shows. `count` is not zero.
std::int32_t MeanRoundedHalfUp(std::uint64_t total, std::uint64_t count);

}  // namespace quorvel
