#include "colour/square_average.h"

#include <algorithm>

namespace quorvel {

std::int32_t MeanRoundedHalfUp(std::uint64_t total, std::uint64_t count) {
  return static_cast<std::int32_t>((2 * total + count) / (2 * count));
}

ColorValue AverageOfCentreSquare(const PixelBlock& block, std::int32_t square) {
  const ColorValue white = PackRgb(255, 255, 255);
  const std::size_t cells = static_cast<std::size_t>(block.side) * block.side;
  if (square < 1 || square % 2 == 0 || block.side < square || (block.side - square) % 2 != 0 ||
      block.pixels.size() < cells || block.onScreen.size() < cells) {
    return white;
  }
  const std::int32_t first = (block.side - square) / 2;
  std::uint64_t sum[3] = {};
  std::uint64_t counted = 0;
  for (std::int32_t row = first; row < first + square; ++row) {
    for (std::int32_t column = first; column < first + square; ++column) {
      const std::size_t at = static_cast<std::size_t>(row) * block.side + column;
      if (!block.onScreen[at]) continue;
      const std::uint32_t pixel = block.pixels[at];
      sum[0] += (pixel >> 16) & 0xFF;
      sum[1] += (pixel >> 8) & 0xFF;
      sum[2] += pixel & 0xFF;
      ++counted;
    }
  }
  if (counted == 0) return white;
  const auto mean = [counted](std::uint64_t total) { return MeanRoundedHalfUp(total, counted); };
  return PackRgb(mean(sum[0]), mean(sum[1]), mean(sum[2]));
}

}  // namespace quorvel
