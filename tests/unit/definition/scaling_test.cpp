#include "window/definition/scaling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace quorvel {
namespace {

TEST(Scaling, LengthsScaleFrom96WithHalvesRoundedAwayFromZero) {
  struct Case {
    std::int32_t length, dpi, expected;
  };
  const Case cases[] = {
      {520, 96, 520},  {397, 96, 397},  {-23, 96, -23},                    // 96 DPI: unchanged
      {520, 144, 780}, {397, 144, 596}, {397, 120, 496}, {397, 192, 794},  // the outer size
      {-23, 144, -35}, {-20, 120, -25}, {-30, 144, -45},                   // font heights
      {1, 120, 1},     {1, 144, 2},     {3, 144, 5},     {-3, 144, -5},    // edges, arrow
      {18, 144, 27},   {18, 120, 23},   {0, 192, 0},     {16, 168, 28},
      {7, 0, 7},       {7, -144, 7},  // no DPI: as defined
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.length << " at " << c.dpi);
    EXPECT_EQ(ScaleLength(c.length, c.dpi), c.expected);
  }
}

TEST(Scaling, NegativeLengthsMirrorPositiveOnes) {
  for (std::int32_t dpi : {72, 120, 144, 168, 192, 240}) {
    for (std::int32_t length = 0; length <= 1000; ++length) {
      ASSERT_EQ(ScaleLength(-length, dpi), -ScaleLength(length, dpi)) << length << " at " << dpi;
    }
  }
}

TEST(Scaling, ResultsOutOfRangeAndBadDivisorsKeepTheLength) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(ScaleLength(kMax, 192), kMax);
  EXPECT_EQ(ScaleLength(-kMax, 192), -kMax);
  EXPECT_EQ(ScaleBetween(kMax / 2, 96, 144), 1610612735);  // still in range, half rounded up
  EXPECT_EQ(ScaleBetween(kMax / 4 * 3, 96, 144), kMax / 4 * 3);
  EXPECT_EQ(ScaleBetween(kMax, 96, 96), kMax);
  EXPECT_EQ(ScaleBetween(11, 0, 144), 11);
  EXPECT_EQ(ScaleBetween(-11, -96, 144), -11);
  EXPECT_EQ(ScaleBetween(-11, 144, 96), -7);  // the system font at 144 DPI shown at 96
}

TEST(Scaling, EveryControlAndTheWindowScaleEachLengthOnItsOwn) {
  const WindowDefinition& window = MainWindowDefinition();
  for (std::int32_t dpi : {96, 120, 144, 192}) {
    const ScaledPlace outer = ScalePlace(window, dpi);
    EXPECT_EQ(outer.width, ScaleLength(520, dpi));
    EXPECT_EQ(outer.height, ScaleLength(397, dpi));
    for (const ControlDefinition& control : window.controls) {
      SCOPED_TRACE(::testing::Message() << control.name << " at " << dpi);
      const ScaledPlace place = ScalePlace(control, dpi);
      EXPECT_EQ(place.left, ScaleLength(control.left, dpi));
      EXPECT_EQ(place.top, ScaleLength(control.top, dpi));
      EXPECT_EQ(place.width, ScaleLength(control.width, dpi));
      EXPECT_EQ(place.height, ScaleLength(control.height, dpi));
      // Still inside the window's outer size, as at 96 DPI.
      EXPECT_LE(place.left + place.width, outer.width);
      EXPECT_LE(place.top + place.height, outer.height);
      if (control.font != nullptr) {
        EXPECT_EQ(ScaleFontHeight(*control.font, dpi), ScaleLength(control.font->height, dpi));
      }
    }
  }
}

}  // namespace
}  // namespace quorvel
