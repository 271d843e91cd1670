#include "colour/square_average.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace quorvel {
namespace {

struct Fixture {
  std::int32_t side;
  std::vector<std::uint32_t> pixels;
  std::array<bool, 81> onScreen{};  // sides up to 9

  // Every pixel on screen, coloured by `paint(column, row)`.
  Fixture(std::int32_t blockSide, const std::function<std::uint32_t(int, int)>& paint)
      : side(blockSide) {
    onScreen.fill(true);
    for (int row = 0; row < side; ++row) {
      for (int column = 0; column < side; ++column) pixels.push_back(paint(column, row));
    }
  }
  void OffScreen(int column, int row) { onScreen[row * side + column] = 0; }
  PixelBlock Block() const {
    return {pixels, std::span<const bool>(onScreen.data(), pixels.size()), side};
  }
};

std::uint32_t Rgb(int red, int green, int blue) {
  return static_cast<std::uint32_t>(red << 16 | green << 8 | blue);
}

TEST(SquareAverage, CheckerboardsRoundHalfUp) {
  const Fixture blackWhite(3, [](int c, int r) { return (c + r) % 2 ? 0u : Rgb(255, 255, 255); });
  // Five white of nine: 141.67 per channel.
  EXPECT_EQ(AverageOfCentreSquare(blackWhite.Block(), 3), PackRgb(142, 142, 142));
  const Fixture redBlue(5,
                        [](int c, int r) { return (c + r) % 2 ? Rgb(0, 0, 255) : Rgb(255, 0, 0); });
  // 13 red and 12 blue of 25: 132.6 and 122.4.
  EXPECT_EQ(AverageOfCentreSquare(redBlue.Block(), 5), PackRgb(133, 0, 122));
  // A 1 x 1 square is the centre pixel itself, whatever surrounds it.
  EXPECT_EQ(AverageOfCentreSquare(redBlue.Block(), 1), PackRgb(255, 0, 0));
}

TEST(SquareAverage, TakesTheCentredSquareOfALargerBlock) {
  // Red rises by column, green by row: the centred 3 x 3 of 9 x 9 is columns
  // and rows 3..5, whose means are those of column and row 4.
  const Fixture gradient(9, [](int c, int r) { return Rgb(c * 10, r * 20, 7); });
  EXPECT_EQ(AverageOfCentreSquare(gradient.Block(), 3), PackRgb(40, 80, 7));
  EXPECT_EQ(AverageOfCentreSquare(gradient.Block(), 9), PackRgb(40, 80, 7));
}

TEST(SquareAverage, PixelsOffEveryMonitorDoNotCount) {
  // A square half off the screen's left edge: the white it would read there
  // must not lighten the black that is on screen.
  Fixture edge(3, [](int c, int) { return c == 0 ? Rgb(255, 255, 255) : Rgb(0, 0, 0); });
  for (int row = 0; row < 3; ++row) edge.OffScreen(0, row);
  EXPECT_EQ(AverageOfCentreSquare(edge.Block(), 3), PackRgb(0, 0, 0));

  // Two pixels left, 0 and 1 apart: a half goes up.
  Fixture two(3, [](int c, int) { return c == 1 ? Rgb(1, 255, 9) : Rgb(0, 254, 9); });
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (!(row == 1 && column <= 1)) two.OffScreen(column, row);
    }
  }
  EXPECT_EQ(AverageOfCentreSquare(two.Block(), 3), PackRgb(1, 255, 9));
}

TEST(SquareAverage, ImpossibleRequestsGiveWhite) {
  Fixture dark(3, [](int, int) { return 0u; });
  const ColorValue white = PackRgb(255, 255, 255);
  EXPECT_EQ(AverageOfCentreSquare(dark.Block(), 5), white);  // larger than the block
  EXPECT_EQ(AverageOfCentreSquare(dark.Block(), 2), white);  // not centred
  EXPECT_EQ(AverageOfCentreSquare(dark.Block(), 0), white);
  dark.onScreen.fill(false);
  EXPECT_EQ(AverageOfCentreSquare(dark.Block(), 3), white);  // nothing on screen
}

}  // namespace
}  // namespace quorvel
