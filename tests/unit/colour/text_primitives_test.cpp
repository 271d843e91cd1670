#include <cstdint>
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

TEST(TextLength, CountsBytes) {
  EXPECT_EQ(0, TextLength(""));
  EXPECT_EQ(3, TextLength("ABC"));
  EXPECT_EQ(4, TextLength("\xA3\xB1\xA3\xB2"));
}

TEST(LeftAndRightText, TakeAtMostTheWholeText) {
  struct Case {
    std::int32_t count;
    const char* left;
    const char* right;
  };
  const Case cases[] = {
      {kMin, "", ""},  {-1, "", ""},      {0, "", ""},       {1, "A", "C"},
      {2, "AB", "BC"}, {3, "ABC", "ABC"}, {5, "ABC", "ABC"}, {kMax, "ABC", "ABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count);
    EXPECT_EQ(c.left, LeftText("ABC", c.count));
    EXPECT_EQ(c.right, RightText("ABC", c.count));
  }
  EXPECT_EQ("", LeftText("", 2));
  EXPECT_EQ("", RightText("", 2));
}

TEST(MiddleText, GivesEmptyTextForPositionsOutsideTheText) {
  struct Case {
    std::int32_t start;
    std::int32_t count;
    const char* expected;
  };
  const Case cases[] = {
      {1, 2, "AB"}, {2, 1, "B"},      {3, 2, "C"},   {2, kMax, "BC"}, {4, 1, ""},  {0, 2, ""},
      {-1, 5, ""},  {kMin, kMax, ""}, {kMax, 1, ""}, {1, 0, ""},      {1, -1, ""}, {2, kMin, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " count " << c.count);
    EXPECT_EQ(c.expected, MiddleText("ABC", c.start, c.count));
  }
  EXPECT_EQ("", MiddleText("", 1, 1));
}

TEST(TextPrimitives, CutBetweenBytesOfDoubleByteCharacters) {
  const char* twelve = "\xA3\xB1\xA3\xB2";  // full-width 1 2
  EXPECT_EQ("\xA3\xB1\xA3", LeftText(twelve, 3));
  EXPECT_EQ("\xB1\xA3\xB2", RightText(twelve, 3));
  EXPECT_EQ("\xB1\xA3", MiddleText(twelve, 2, 2));
}

TEST(RepeatText, TreatsNegativeCountsAsZero) {
  EXPECT_EQ("", RepeatText(-2, "0"));
  EXPECT_EQ("", RepeatText(kMin, "0"));
  EXPECT_EQ("", RepeatText(0, "0"));
  EXPECT_EQ("", RepeatText(5, ""));
  EXPECT_EQ("0", RepeatText(1, "0"));
  EXPECT_EQ("000", RepeatText(3, "0"));
  EXPECT_EQ("abab", RepeatText(2, "ab"));
}

TEST(JoinTexts, JoinsInArgumentOrder) {
  EXPECT_EQ("", JoinTexts({""}));
  EXPECT_EQ("FF", JoinTexts({"FF"}));
  EXPECT_EQ("#FF00", JoinTexts({"#", "", "FF", "00", ""}));
  EXPECT_EQ(
      "\xA3\xB1"
      "a",
      JoinTexts({"\xA3", "\xB1", "a"}));
}

struct FoldCase {
  std::string text;
  std::string folded;
};

void PrintTo(const FoldCase& c, std::ostream* os) { *os << test::Escaped(c.text); }

class FoldFullWidthCase : public testing::TestWithParam<FoldCase> {};

TEST_P(FoldFullWidthCase, MapsFullWidthFormsToAscii) {
  EXPECT_EQ(GetParam().folded, FoldFullWidth(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FoldFullWidthCase,
    testing::Values(
        FoldCase{"", ""}, FoldCase{"Az 09~*+-.\t", "Az 09~*+-.\t"},
        // Row A3 from its first to its last trail byte.
        FoldCase{"\xA3\xA1", "!"}, FoldCase{"\xA3\xB0\xA3\xB9", "09"},
        FoldCase{"\xA3\xAB\xA3\xAD\xA3\xAE", "+-."}, FoldCase{"\xA3\xC1\xA3\xE1", "Aa"},
        FoldCase{"\xA3\xFE", "~"}, FoldCase{"\xA3\xA0", "\xA3\xA0"},
        FoldCase{"\xA3\xFF", "\xA3\xFF"},
        // Row A1: ideographic space, wave dash and the two star signs.
        FoldCase{"\xA1\xA1", " "}, FoldCase{"\xA1\xAB", "~"}, FoldCase{"\xA1\xEE\xA1\xEF", "**"},
        FoldCase{"\xA1\xA2\xA1\xAC\xA1\xED\xA1\xF0", "\xA1\xA2\xA1\xAC\xA1\xED\xA1\xF0"},
        // Other characters, including pairs with an ASCII trail byte.
        FoldCase{"\xB0\xA1\xC9\xAB", "\xB0\xA1\xC9\xAB"},
        FoldCase{"\xA3"
                 "1",
                 "\xA3"
                 "1"},
        FoldCase{"\x80"
                 "A",
                 "\x80"
                 "A"},
        FoldCase{"\xA3\xA3\xB1", "#"},  // the B1 left over is a lone lead byte
        FoldCase{"1\xA3\xB2"
                 "3",
                 "123"},
        FoldCase{"\xA3", ""}, FoldCase{"AB\xFF", "AB"}, FoldCase{"\xB0\xA1\xA3", "\xB0\xA1"}));

TEST(FoldFullWidth, LeavesEveryUnmappedPairUnchanged) {
  int mapped = 0;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int trail = 0x00; trail <= 0xFF; ++trail) {
      const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
      const Text folded = FoldFullWidth(pair);
      if (folded.size() == 1) {
        ++mapped;
        EXPECT_TRUE(lead == 0xA3 || lead == 0xA1) << test::Escaped(pair);
      } else {
        EXPECT_EQ(pair, folded);
      }
    }
  }
  // 94 full-width ASCII forms, the ideographic space, the wave dash and two stars.
  EXPECT_EQ(94 + 4, mapped);
}

}  // namespace
}  // namespace quorvel
