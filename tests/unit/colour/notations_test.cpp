#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "colour/notations.h"

namespace quorvel {
namespace {

struct NotationCase {
  std::int32_t red, green, blue;
  const char* list;
  const char* css;
  const char* hsl;
  const char* hsv;
};

TEST(Notations, ShowEachColourInEveryNotation) {
  const NotationCase cases[] = {
      {0, 0, 0, "0, 0, 0", "rgb(0, 0, 0)", "hsl(0, 0%, 0%)", "hsv(0, 0%, 0%)"},
      {255, 255, 255, "255, 255, 255", "rgb(255, 255, 255)", "hsl(0, 0%, 100%)",
       "hsv(0, 0%, 100%)"},
      {128, 128, 128, "128, 128, 128", "rgb(128, 128, 128)", "hsl(0, 0%, 50%)", "hsv(0, 0%, 50%)"},
      {255, 0, 0, "255, 0, 0", "rgb(255, 0, 0)", "hsl(0, 100%, 50%)", "hsv(0, 100%, 100%)"},
      {0, 255, 0, "0, 255, 0", "rgb(0, 255, 0)", "hsl(120, 100%, 50%)", "hsv(120, 100%, 100%)"},
      {0, 0, 255, "0, 0, 255", "rgb(0, 0, 255)", "hsl(240, 100%, 50%)", "hsv(240, 100%, 100%)"},
      {255, 255, 0, "255, 255, 0", "rgb(255, 255, 0)", "hsl(60, 100%, 50%)", "hsv(60, 100%, 100%)"},
      {0, 255, 255, "0, 255, 255", "rgb(0, 255, 255)", "hsl(180, 100%, 50%)",
       "hsv(180, 100%, 100%)"},
      {255, 0, 255, "255, 0, 255", "rgb(255, 0, 255)", "hsl(300, 100%, 50%)",
       "hsv(300, 100%, 100%)"},
      {12, 34, 56, "12, 34, 56", "rgb(12, 34, 56)", "hsl(210, 65%, 13%)", "hsv(210, 79%, 22%)"},
      // Exact halves round up: hue 7.5, HSL saturation 12.5%, HSV saturation 0.5%.
      {8, 1, 0, "8, 1, 0", "rgb(8, 1, 0)", "hsl(8, 100%, 2%)", "hsv(8, 100%, 3%)"},
      {9, 7, 7, "9, 7, 7", "rgb(9, 7, 7)", "hsl(0, 13%, 3%)", "hsv(0, 22%, 4%)"},
      {200, 199, 199, "200, 199, 199", "rgb(200, 199, 199)", "hsl(0, 1%, 78%)", "hsv(0, 1%, 78%)"},
      // A hue of 359.76 rounds to 360, which is 0.
      {255, 0, 1, "255, 0, 1", "rgb(255, 0, 1)", "hsl(0, 100%, 50%)", "hsv(0, 100%, 100%)"},
      {252, 2, 251, "252, 2, 251", "rgb(252, 2, 251)", "hsl(300, 98%, 50%)", "hsv(300, 99%, 99%)"},
  };
  for (const NotationCase& c : cases) {
    SCOPED_TRACE(c.css);
    const ColorValue colour = PackRgb(c.red, c.green, c.blue);
    EXPECT_EQ(c.list, FormatRgbList(colour));
    EXPECT_EQ(c.css, FormatCssRgb(colour));
    EXPECT_EQ(c.hsl, FormatCssHsl(colour));
    EXPECT_EQ(c.hsv, FormatHsv(colour));
  }
}

TEST(Notations, StayInRangeForEveryColour) {
  for (std::int32_t colour = 0; colour <= 0xFFFFFF; colour += 0x010101 * 3 + 0x0207) {
    SCOPED_TRACE(colour);
    for (const HueSaturation& h : {HslOf(colour), HsvOf(colour)}) {
      ASSERT_GE(h.hue, 0);
      ASSERT_LE(h.hue, 359);
      ASSERT_GE(h.saturation, 0);
      ASSERT_LE(h.saturation, 100);
      ASSERT_GE(h.level, 0);
      ASSERT_LE(h.level, 100);
    }
  }
}

TEST(Notations, ReadOnlyTheThreeChannelBytesOfWiderValues) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ("12, 34, 56", FormatRgbList(PackRgb(12, 34, 56) | 0x7F000000));
  EXPECT_EQ("rgb(255, 255, 255)", FormatCssRgb(-1));
  EXPECT_EQ("hsl(0, 0%, 0%)", FormatCssHsl(kMin));
}

TEST(Notations, CoordinatesKeepTheirSigns) {
  EXPECT_EQ("250, 70", FormatCoordinates(250, 70));
  EXPECT_EQ("-1920, 0", FormatCoordinates(-1920, 0));
  EXPECT_EQ("-2147483648, 2147483647", FormatCoordinates(std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
}

}  // namespace
}  // namespace quorvel
