#include "window/definition/loupe_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace quorvel::loupe {
namespace {

std::string Show(const Rect& r) {
  return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + "}";
}

bool Meets(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(LoupeLayout, ScalesLikeMulDiv) {
  struct Case {
    int length, dpi, expected;
  };
  const Case cases[] = {
      {8, 96, 8},    {8, 120, 10},  {8, 144, 12}, {8, 192, 16}, {1, 120, 1},         {1, 144, 2},
      {-1, 144, -2}, {18, 120, 23}, {24, 0, 24},  {24, -5, 24}, {24, INT_MAX, 1152},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleLengthCapped(c.length, c.dpi), c.expected) << c.length << " at " << c.dpi;
  }
}

TEST(LoupeLayout, MetricsAtEachCommonDpi) {
  struct Case {
    int dpi, square, line, grid, width, height, offset;
  };
  const Case cases[] = {
      {96, 8, 1, 100, 100, 132, 24},
      {120, 10, 1, 122, 122, 163, 30},
      {144, 12, 2, 156, 156, 204, 36},
      {192, 16, 2, 200, 200, 264, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    const Metrics m = MetricsFor(c.dpi);
    EXPECT_EQ(m.square, c.square);
    EXPECT_EQ(m.line, c.line);
    EXPECT_EQ(m.grid, c.grid);
    EXPECT_EQ(m.width, c.width);
    EXPECT_EQ(m.height, c.height);
    EXPECT_EQ(m.offset, c.offset);
    // The last square ends one line before the grid's edge.
    EXPECT_EQ(SquareRect(m, kSide - 1, kSide - 1).right, m.grid - m.line);
    EXPECT_EQ(SquareRect(m, 0, 0).left, m.line);
  }
  const Rect centre = SquareRect(MetricsFor(96), kCentre, kCentre);
  EXPECT_EQ(Show(centre), Show({46, 46, 54, 54}));
}

TEST(LoupeLayout, PlacesBesideThePointerAndFlipsAtTheWorkAreaEdges) {
  const Rect screen{0, 0, 1920, 1040};
  const Rect leftMonitor{-1920, -200, 0, 880};
  struct Case {
    const char* name;
    Point pointer;
    Rect work;
    int dpi;
    Rect expected;
  };
  const Case cases[] = {
      {"middle", {500, 500}, screen, 96, {524, 524, 624, 656}},
      {"top-left corner", {0, 0}, screen, 96, {24, 24, 124, 156}},
      {"just fits at the right", {1796, 500}, screen, 96, {1820, 524, 1920, 656}},
      {"one more flips left", {1797, 500}, screen, 96, {1674, 524, 1774, 656}},
      {"right edge", {1919, 500}, screen, 96, {1796, 524, 1896, 656}},
      {"bottom edge", {500, 1039}, screen, 96, {524, 884, 624, 1016}},
      {"bottom-right corner", {1900, 1000}, screen, 96, {1777, 845, 1877, 977}},
      {"below the work area (task bar)", {960, 1060}, screen, 96, {984, 905, 1084, 1037}},
      {"left monitor, negative", {-1500, -150}, leftMonitor, 96, {-1476, -126, -1376, 6}},
      {"left monitor, its right-bottom corner", {-1, 879}, leftMonitor, 96, {-124, 724, -24, 856}},
      {"120 dpi", {500, 500}, screen, 120, {530, 530, 652, 693}},
      {"144 dpi", {500, 500}, screen, 144, {536, 536, 692, 740}},
      {"144 dpi at the right edge", {1850, 1000}, screen, 144, {1659, 761, 1815, 965}},
      {"192 dpi", {500, 500}, screen, 192, {548, 548, 748, 812}},
      {"192 dpi bottom-right", {1919, 1039}, screen, 192, {1672, 728, 1872, 992}},
      {"neither side fits: more room before", {61, 61}, {0, 0, 120, 120}, 96, {-62, -94, 38, 38}},
      {"neither side fits: more room after", {58, 58}, {0, 0, 120, 120}, 96, {82, 82, 182, 214}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(PlaceLoupe(c.pointer, c.work, c.dpi)), Show(c.expected)) << c.name;
  }
}

// Whatever the monitor, DPI or pointer, the loupe leaves the block it shows
// and the pointer's pixel uncovered, and stays inside a work area that has room.
TEST(LoupeLayout, NeverCoversTheBlockAndStaysInAWorkAreaWithRoom) {
  const Rect works[] = {
      {0, 0, 1920, 1040}, {-1920, -200, 0, 880}, {1920, 0, 3200, 984}, {0, 0, 150, 150}};
  for (const int dpi : {96, 120, 144, 192}) {
    const Metrics m = MetricsFor(dpi);
    for (const Rect& work : works) {
      for (int x = work.left - 30; x < work.right + 30; x += 7) {
        for (int y = work.top - 30; y < work.bottom + 30; y += 11) {
          const Rect placed = PlaceLoupe({x, y}, work, dpi);
          const Rect block{x - kCentre, y - kCentre, x + kCentre + 1, y + kCentre + 1};
          ASSERT_FALSE(Meets(placed, block))
              << x << "," << y << " at " << dpi << ": " << Show(placed);
          ASSERT_EQ(placed.right - placed.left, m.width);
          ASSERT_EQ(placed.bottom - placed.top, m.height);
          const bool room = x >= work.left && x < work.right && y >= work.top && y < work.bottom &&
                            work.right - work.left >= 2 * (m.width + m.offset) &&
                            work.bottom - work.top >= 2 * (m.height + m.offset);
          if (room) {
            ASSERT_TRUE(placed.left >= work.left && placed.right <= work.right &&
                        placed.top >= work.top && placed.bottom <= work.bottom)
                << x << "," << y << " at " << dpi << ": " << Show(placed);
          }
        }
      }
    }
  }
}

TEST(LoupeLayout, ExtremeCoordinatesGiveAnAnswer) {
  const Rect placed = PlaceLoupe({INT_MAX, INT_MIN}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 96);
  EXPECT_LE(placed.left, placed.right);
  EXPECT_LE(placed.top, placed.bottom);
}

}  // namespace
}  // namespace quorvel::loupe
