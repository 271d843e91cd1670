#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "colour/colour.h"
#include "escaped.h"

namespace quorvel {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(IntegerText, WritesPlainSignedDecimal) {
  struct Case {
    std::int32_t value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {-1, "-1"},
      {7, "7"},
      {100, "100"},
      {-1000, "-1000"},
      {kMax, "2147483647"},
      {kMin, "-2147483648"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.text, IntegerText(c.value));
  }
}

struct TypedCase {
  const char* text;
  std::int32_t value;
  std::int32_t lowByte;  // the channel that PackRgb keeps of the value
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << test::Escaped(c.text); }

class TypedInteger : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedInteger, ReadsLeadingDigitsAndWraps) {
  const TypedCase& c = GetParam();
  const std::int32_t value = TextToInteger(c.text);
  EXPECT_EQ(c.value, value);
  EXPECT_EQ(c.lowByte, PackRgb(value, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedInteger,
    testing::Values(TypedCase{"", 0, 0}, TypedCase{"   7", 7, 7}, TypedCase{"\t\n\v\f\r 9", 9, 9},
                    TypedCase{"+5", 5, 5}, TypedCase{"-3", -3, 253}, TypedCase{"12.7", 12, 12},
                    TypedCase{"abc", 0, 0}, TypedCase{"7abc", 7, 7}, TypedCase{"1 2", 1, 1},
                    TypedCase{"0x1F", 0, 0}, TypedCase{"007", 7, 7}, TypedCase{"--5", 0, 0},
                    TypedCase{"- 5", 0, 0}, TypedCase{"5 ", 5, 5}, TypedCase{"300", 300, 44},
                    TypedCase{"256", 256, 0},
                    TypedCase{"\xA3\xB1\xA3\xB2", 12, 12},   // full-width 1 2
                    TypedCase{"\xA3\xAD\xA3\xB3", -3, 253},  // full-width minus 3
                    TypedCase{"\xA3\xAB\xA3\xB8", 8, 8},     // full-width plus 8
                    TypedCase{"\xA1\xA1"
                              "5",
                              5, 5},  // ideographic space
                    TypedCase{"1\xA3\xB2"
                              "3",
                              123, 123},  // mixed widths
                    TypedCase{"\xB0"
                              "5",
                              0, 0},           // the 5 is a trail byte
                    TypedCase{"5\xB0", 5, 5},  // lone lead byte dropped
                    TypedCase{"4294967297", 1, 1}, TypedCase{"2147483648", kMin, 0},
                    TypedCase{"-2147483648", kMin, 0}, TypedCase{"-2147483649", kMax, 255},
                    TypedCase{"99999999999999999999", 1661992959, 255}));

TEST(TextToNumber, ReadsPlainDecimalRealsOnly) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"", 0.0},
      {"12.7", 12.7},
      {"  -0.5", -0.5},
      {"+7", 7.0},
      {"0.1", 0.1},
      {"5.", 5.0},
      {".5", 0.5},
      {".", 0.0},
      {"-", 0.0},
      {"1e3", 1000.0},
      {"1E-2", 0.01},
      {"2e+2", 200.0},
      {"1e", 1.0},  // an exponent letter without digits ends the number
      {"1e+", 1.0},
      {"123abc", 123.0},
      {"1,5", 1.0},  // the decimal point is "." whatever the locale
      {"0x1F", 0.0},
      {"inf", 0.0},
      {"-infinity", 0.0},
      {"nan", 0.0},
      {"\xA3\xB1\xA3\xAE\xA3\xB5", 1.5},   // full-width 1.5
      {"100000000000000000000000", 1e23},  // rounded correctly, not accumulated
      {"-2147483648", -2147483648.0},
      {"1e400", inf},
      {"-1e400", -inf},
      {"0.001e312", inf},
      {"1e-400", 0.0},
      {"100000e-329", 0.0},
      {"0e99999", 0.0},
      {"1e99999999999999999999", inf},
      {"1e-99999999999999999999", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::Escaped(c.text));
    EXPECT_EQ(c.value, TextToNumber(c.text));
  }
  EXPECT_TRUE(std::signbit(TextToNumber("-0")));
}

TEST(DecimalText, ReadsBackToTheSameInteger) {
  std::vector<std::int32_t> values = {kMin,      kMin + 1,   -1000000000, -10, -9,       -1,
                                      0,         1,          9,           10,  16777215, 16777216,
                                      999999999, 1000000000, kMax - 1,    kMax};
  // A fixed linear congruential sweep reaches every digit count and sign.
  std::uint32_t state = 12345;
  for (int i = 0; i < 10000; ++i) {
    state = state * 1664525u + 1013904223u;
    values.push_back(static_cast<std::int32_t>(state >> (i % 32)));
  }
  for (std::int32_t value : values) {
    const Text text = IntegerText(value);
    ASSERT_EQ(value, TextToInteger(text)) << text;
    ASSERT_EQ(static_cast<double>(value), TextToNumber(text)) << text;
  }
}

}  // namespace
}  // namespace quorvel
