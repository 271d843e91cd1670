#include <cstdint>

#include <gtest/gtest.h>

#include "colour/contrast.h"
#include "escaped.h"

namespace quorvel {
namespace {

ColorValue Rgb(std::uint32_t rgb) {
  return PackRgb(static_cast<std::int32_t>(rgb >> 16), static_cast<std::int32_t>((rgb >> 8) & 0xFF),
                 static_cast<std::int32_t>(rgb & 0xFF));
}

// Expected ratios from an independent computation of the WCAG formula; the
// edges are colours whose ratio lies just below or above a threshold, where
// rounding instead of truncating would give the wrong verdict.
TEST(Contrast, RatiosAndVerdictsOnTheirEdges) {
  const struct {
    std::uint32_t text, background;
    std::int32_t hundredths;
    bool large, body, enhanced;
  } cases[] = {
      {0x000000, 0xFFFFFF, 2100, true, true, true},
      {0xFFFFFF, 0x000000, 2100, true, true, true},
      {0x0C2238, 0x0C2238, 100, false, false, false},
      {0x777777, 0xFFFFFF, 447, true, false, false},   // 4.478
      {0x767676, 0xFFFFFF, 454, true, true, false},    // 4.542
      {0x3AAA40, 0xFFFFFF, 299, false, false, false},  // 2.9984, not 3.00
      {0x9A9A00, 0xFFFFFF, 300, true, false, false},   // 3.0016
      {0x318740, 0xFFFFFF, 449, true, false, false},   // 4.4966, not 4.50
      {0x747474, 0x000000, 449, true, false, false},   // 4.4929
      {0x757575, 0x000000, 455, true, true, false},    // 4.5578
      {0x4A5F40, 0xFFFFFF, 699, true, true, false},    // 6.9951, not 7.00
      {0x595959, 0xFFFFFF, 700, true, true, true},     // 7.0047
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ContrastVerdict v = JudgeContrast(Rgb(c.text), Rgb(c.background));
    EXPECT_EQ(c.hundredths, v.hundredths);
    EXPECT_EQ(c.large, v.largeText);
    EXPECT_EQ(c.body, v.bodyText);
    EXPECT_EQ(c.enhanced, v.enhanced);
  }
}

TEST(Contrast, TruncatesWithoutLosingAnExactHundredth) {
  EXPECT_EQ(449, TruncatedHundredths(4.499));
  EXPECT_EQ(449, TruncatedHundredths(4.49999));
  EXPECT_EQ(450, TruncatedHundredths(4.5));
  // 4.5 as arithmetic may give it, a few units in the last place low.
  EXPECT_EQ(450, TruncatedHundredths(4.499999999999999));
  EXPECT_EQ(450, TruncatedHundredths((0.175 + 0.05) / 0.05));
  EXPECT_EQ(2100, TruncatedHundredths(1.05 / 0.05));
  EXPECT_EQ(0, TruncatedHundredths(-1.0));
}

TEST(Contrast, OneLineForTheMenu) {
  EXPECT_EQ("对比度 4.47:1 · AA 大字 √ · AA 正文 × · AAA ×",
            ContrastLine(Rgb(0x777777), Rgb(0xFFFFFF)));
  EXPECT_EQ("对比度 21.00:1 · AA 大字 √ · AA 正文 √ · AAA √",
            ContrastLine(Rgb(0xFFFFFF), Rgb(0x000000)));
  EXPECT_EQ("对比度 1.00:1 · AA 大字 × · AA 正文 × · AAA ×", ContrastLine(0, 0));
  EXPECT_EQ("3.05:1", ContrastRatioText(305));
}

}  // namespace
}  // namespace quorvel
