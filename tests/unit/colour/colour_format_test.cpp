#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "colour/colour.h"
#include "escaped.h"

namespace quorvel {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(PackRgb, KeepsOnlyTheLowByteOfEachChannel) {
  struct Case {
    std::int32_t red, green, blue;
    ColorValue packed;
  };
  const Case cases[] = {
      {255, 0, 0, 255},
      {0, 255, 0, 65280},
      {0, 0, 255, 16711680},
      {252, 2, 251, 16450300},  // the window's transparency key
      {300, 0, 0, 44},
      {-1, 0, 0, 255},
      {256, 256, 256, 0},
      {-1, -1, -1, 16777215},
      {kMin, kMax, kMin, 0x00FF00},
      {0x12345678, 0x9A, -0x100, 0x9A78},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.red << ", " << c.green << ", " << c.blue);
    EXPECT_EQ(c.packed, PackRgb(c.red, c.green, c.blue));
  }
}

struct HtmlCase {
  ColorValue colour;
  const char* hex;
  const char* html;
};

void PrintTo(const HtmlCase& c, std::ostream* os) { *os << c.colour; }

class HtmlCode : public testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlCode, FollowsTheHexadecimalTextWithItsPairsReversed) {
  const HtmlCase& c = GetParam();
  EXPECT_EQ(c.hex, ToRadixText(IntegerText(c.colour), 16));
  EXPECT_EQ(c.html, FormatHtmlCode(c.colour));
}

INSTANTIATE_TEST_SUITE_P(
    ColourValues, HtmlCode,
    testing::Values(HtmlCase{0, "0", "#000000"}, HtmlCase{1, "1", "#010000"},
                    HtmlCase{16, "10", "#100000"}, HtmlCase{255, "FF", "#FF0000"},
                    HtmlCase{65280, "FF00", "#00FF00"}, HtmlCase{16711680, "FF0000", "#0000FF"},
                    HtmlCase{16777215, "FFFFFF", "#FFFFFF"}, HtmlCase{1193046, "123456", "#563412"},
                    HtmlCase{16450300, "FB02FC", "#FC02FB"},
                    // Negative colours have no hexadecimal text and pad to zero.
                    HtmlCase{-1, "", "#000000"}, HtmlCase{kMin, "", "#000000"},
                    // Wider colours are not cut: last pair, third and fourth digits, first pair.
                    HtmlCase{16777216, "1000000", "#000010"},
                    HtmlCase{305419896, "12345678", "#783412"},
                    HtmlCase{kMax, "7FFFFFFF", "#FFFF7F"}));

TEST(PackedColour, ShowsRedGreenBlueInHtmlCodeAndChannels) {
  for (int red = 0; red < 256; red += 15) {
    for (int green = 0; green < 256; green += 17) {
      for (int blue = 0; blue < 256; blue += 51) {
        char expected[8];
        std::snprintf(expected, sizeof expected, "#%02X%02X%02X", red, green, blue);
        const ColorValue colour = PackRgb(red, green, blue);
        ASSERT_EQ(expected, FormatHtmlCode(colour)) << "colour " << colour;
        ASSERT_EQ(std::to_string(red), ChannelText(colour, 1));
        ASSERT_EQ(std::to_string(green), ChannelText(colour, 2));
        ASSERT_EQ(std::to_string(blue), ChannelText(colour, 3));
      }
    }
  }
}

// The HTML code read back: every packed colour, either case; nothing else is
// a colour (the readout shows "0" before anything was sampled).
TEST(ColourFromHtml, ReadsBackEveryHtmlCodeAndNothingElse) {
  for (ColorValue colour = 0; colour <= 0xFFFFFF; colour += 0x010203) {
    ASSERT_EQ(ColourFromHtml(FormatHtmlCode(colour)), colour);
  }
  EXPECT_EQ(ColourFromHtml("#0c2238"), PackRgb(12, 34, 56));
  for (const char* text : {"0", "", "#", "0C2238", "#0C223", "#0C22388", "#0G2238", " #0C2238",
                           "#0C2238 ", "#+C2238"}) {
    EXPECT_EQ(ColourFromHtml(text), std::nullopt) << text;
  }
}

TEST(ChannelText, ReadsTheLittleEndianBytesAndZeroOutsideThem) {
  struct Case {
    ColorValue colour;
    const char* bytes[4];
  };
  const Case cases[] = {
      {16450300, {"252", "2", "251", "0"}}, {1193046, {"86", "52", "18", "0"}},
      {-1, {"255", "255", "255", "255"}},   {16777216, {"0", "0", "0", "1"}},
      {kMin, {"0", "0", "0", "128"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "colour " << c.colour);
    for (std::int32_t position = 1; position <= 4; ++position) {
      EXPECT_EQ(c.bytes[position - 1], ChannelText(c.colour, position)) << "position " << position;
    }
    for (std::int32_t outside : {0, 5, -1, kMin, kMax}) {
      EXPECT_EQ("0", ChannelText(c.colour, outside)) << "position " << outside;
    }
  }
}

TEST(ToRadixText, TestsForZeroBeforeTheRadix) {
  struct Case {
    const char* text;
    std::int32_t radix;
    const char* expected;
  };
  const Case cases[] = {
      {"255", 16, "FF"},
      {"16", 16, "10"},
      {"12.9", 16, "C"},  // the number is truncated toward zero
      {"-0.5", 16, "0"},
      {"abc", 16, "0"},
      {"-5", 16, ""},           // negative numbers never enter the digit loop
      {"4294967296", 16, "0"},  // wraps to zero
      {"2147483648", 16, ""},   // wraps negative
      {"16450300", 16, "FB02FC"},
      {" 42", 10, " 42"},  // radix 10 hands the text back untouched
      {"12.9", 10, "12.9"},
      {"7abc", 10, "7abc"},
      {"abc", 10, "0"},
      {"0", 10, "0"},
      {"\xA3\xB1\xA3\xB0", 16, "A"},  // full-width 1 0
      {"10", 2, "1010"},
      {"255", 8, "377"},
      {"35", 15, "25"},
      {"0", 1, "0"},
      {"5", 1, ""},  // radices outside 2..16 have no digits
      {"5", 0, ""},
      {"5", -16, ""},
      {"16", 17, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << test::Escaped(c.text) << " radix " << c.radix);
    EXPECT_EQ(c.expected, ToRadixText(c.text, c.radix));
  }
}

}  // namespace
}  // namespace quorvel
