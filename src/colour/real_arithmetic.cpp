#include <cmath>
#include <limits>

#include "colour/colour.h"

namespace quorvel {

std::int32_t TruncateToInt(double real) {
  // The range test must come first: converting a real outside the 64-bit
  // range is undefined. -2^63 is representable, 2^63 is not.
  constexpr double kLow = -9223372036854775808.0;
  constexpr double kHigh = 9223372036854775808.0;
  if (!(real >= kLow && real < kHigh)) {
    return 0;  // also catches NaN
  }
  const auto wide = static_cast<std::int64_t>(real);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

double RealModulo(double dividend, double divisor) {
  // fmod is exact and keeps the dividend's sign.
  return std::fmod(dividend, divisor);
}

double RealIntegerDivide(double dividend, double divisor) {
  if (divisor == 0.0) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  double quotient = std::trunc(dividend / divisor);
  // The rounded quotient can reach the next integer although the exact one
  // stays below it (1.0 / 0.1 rounds to 10, the exact quotient is 9.99...).
  // Step back when the remainder would take the wrong sign, so that
  // dividend == quotient * divisor + RealModulo(dividend, divisor).
  if (quotient != 0.0 && std::isfinite(quotient)) {
    const double remainder = std::fma(-quotient, divisor, dividend);
    if (remainder != 0.0 && std::signbit(remainder) != std::signbit(dividend)) {
      quotient -= std::copysign(1.0, quotient);
    }
  }
  return quotient;
}

}  // namespace quorvel
