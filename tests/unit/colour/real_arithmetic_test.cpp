#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "colour/colour.h"

namespace quorvel {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(TruncateToInt, KeepsTheLow32BitsOfTheTruncatedValue) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double real;
    std::int32_t value;
  };
  const Case cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {0.999, 0},
      {-0.0, 0},
      {2147483647.9, kMax},
      {2147483648.0, kMin},
      {4294967295.0, -1},
      {4294967296.0, 0},
      {4294967301.5, 5},
      {-2147483649.0, kMax},
      // Largest reals either side of zero that still fit 64 bits: 2^63 - 1024.
      {9223372036854774784.0, -1024},
      {-9223372036854774784.0, 1024},
      {9223372036854775808.0, 0},  // 2^63 is out of range
      {1e300, 0},
      {-1e300, 0},
      {inf, 0},
      {-inf, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.real);
    EXPECT_EQ(c.value, TruncateToInt(c.real));
  }
}

TEST(RealDivision, TruncatesTowardZero) {
  struct Case {
    double dividend, divisor;
    double quotient, remainder;
  };
  const Case cases[] = {
      {35, 16, 2, 3},
      {-35, 16, -2, -3},  // the remainder takes the dividend's sign
      {35, -16, -2, 3},
      {-35, -16, 2, -3},
      {15, 16, 0, 15},
      {16, 16, 1, 0},
      {2147483647, 16, 134217727, 15},
      {5.5, 2, 2, 1.5},
      {-5.5, 2, -2, -1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dividend << " / " << c.divisor);
    EXPECT_EQ(c.quotient, RealIntegerDivide(c.dividend, c.divisor));
    EXPECT_EQ(c.remainder, RealModulo(c.dividend, c.divisor));
  }
}

TEST(RealDivision, QuotientAgreesWithTheExactRemainder) {
  // 0.1 is stored slightly above one tenth, so the exact quotient is just
  // below 10 and the remainder just below 0.1; the rounded 1.0 / 0.1 is 10.
  EXPECT_EQ(9.0, RealIntegerDivide(1.0, 0.1));
  EXPECT_GT(RealModulo(1.0, 0.1), 0.09);
  EXPECT_EQ(-9.0, RealIntegerDivide(-1.0, 0.1));
  EXPECT_EQ(-9.0, RealIntegerDivide(1.0, -0.1));
}

}  // namespace
}  // namespace quorvel
