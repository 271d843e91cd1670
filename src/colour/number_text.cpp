/*
 * Converts between whole or decimal numbers and their text. IntegerText writes a 32-bit integer
 * with to_chars. TextToInteger and TextToNumber first pass the input through FoldFullWidth, skip
 * leading whitespace and one sign, read as many characters as form a number and ignore whatever
 * follows; text with no digit there reads as 0. TextToNumber marks out the number by hand, lets
 * from_chars convert only that slice, and when from_chars reports the value out of range asks
 * OutOfRangeValue whether it was too large or too small.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <limits>
#include <system_error>

#include "colour/colour.h"

namespace quorvel {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipSpace(std::string_view text, std::size_t i) {
  while (i < text.size() && IsSpace(text[i])) {
    ++i;
  }
  return i;
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) {
    ++i;
  }
  return i;
}

// from_chars reports overflow and underflow alike; the decimal exponent of the
// first significant digit tells them apart.
double OutOfRangeValue(std::string_view mantissa, std::string_view exponent) {
  // scale ends as the decimal exponent e for which the value is 0.d… × 10^e: integer digits from
  // the first significant one count up, zeros after the point before it count down, so "123.4"
  // gives 3 and "0.001" gives -2.
  std::int64_t scale = 0;
  bool seenPoint = false;
  bool seenSignificant = false;
  for (char c : mantissa) {
    if (c == '.') {
      seenPoint = true;
    } else if (!seenSignificant && c != '0') {
      seenSignificant = true;
      if (seenPoint) {
        break;
      }
      ++scale;
    } else if (seenSignificant && !seenPoint) {
      ++scale;
    } else if (!seenSignificant && seenPoint) {
      --scale;
    }
  }
  // Saturate: any exponent this large already decides the outcome.
  constexpr std::int64_t kLimit = 1'000'000'000;
  std::int64_t power = 0;
  bool negative = false;
  std::size_t i = 0;
  if (i < exponent.size() && (exponent[i] == '+' || exponent[i] == '-')) {
    negative = exponent[i] == '-';
    ++i;
  }
  for (; i < exponent.size(); ++i) {
    // Once power reaches the limit it stops growing, so the int64 cannot overflow however many
    // exponent digits follow.
    if (power < kLimit) {
      power = power * 10 + (exponent[i] - '0');
    }
  }
  scale += negative ? -power : power;
  // E.g. "1e400" gives scale 401 and infinity; "1e-400" gives -399 and 0.
  return scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

}  // namespace

Text IntegerText(std::int32_t value) {
  std::array<char, 12> buffer{};  // "-2147483648" is 11 bytes
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return Text(buffer.data(), result.ptr);
}

std::int32_t TextToInteger(std::string_view text) {
  const Text folded = FoldFullWidth(text);
  const std::string_view view(folded);
  std::size_t i = SkipSpace(view, 0);
  bool negative = false;
  if (i < view.size() && (view[i] == '+' || view[i] == '-')) {
    negative = view[i] == '-';
    ++i;
  }
  // Unsigned arithmetic so that long digit runs wrap instead of overflowing.
  std::uint32_t value = 0;
  for (; i < view.size() && IsDigit(view[i]); ++i) {
    value = value * 10u + static_cast<std::uint32_t>(view[i] - '0');
  }
  if (negative) {
    // Negating in unsigned wraps modulo 2^32, so "-5" becomes 4294967291 and the cast yields -5;
    // digit runs beyond 32 bits keep only their low bits.
    value = 0u - value;
  }
  return static_cast<std::int32_t>(value);
}

double TextToNumber(std::string_view text) {
  const Text folded = FoldFullWidth(text);
  const std::string_view view(folded);
  std::size_t i = SkipSpace(view, 0);
  bool negative = false;
  // The sign is taken here and applied at the end because from_chars does not accept a leading
  // '+'.
  if (i < view.size() && (view[i] == '+' || view[i] == '-')) {
    negative = view[i] == '-';
    ++i;
  }
  // Find the extent of the number by hand, so that from_chars only ever sees
  // plain decimal notation and never reads "inf", "nan" or hexadecimal.
  const std::size_t mantissaStart = i;
  std::size_t end = SkipDigits(view, i);
  bool anyDigit = end > mantissaStart;
  if (end < view.size() && view[end] == '.') {
    const std::size_t fractionEnd = SkipDigits(view, end + 1);
    anyDigit = anyDigit || fractionEnd > end + 1;
    end = fractionEnd;
  }
  // A sign or point with no digit, such as "-." or "abc", reads as 0.
  if (!anyDigit) {
    return 0.0;
  }
  const std::size_t mantissaEnd = end;
  if (end < view.size() && (view[end] == 'e' || view[end] == 'E')) {
    std::size_t e = end + 1;
    if (e < view.size() && (view[e] == '+' || view[e] == '-')) {
      ++e;
    }
    const std::size_t exponentEnd = SkipDigits(view, e);
    if (exponentEnd > e) {
      end = exponentEnd;  // an exponent letter without digits is not part of the number
    }
  }

  const std::string_view number = view.substr(mantissaStart, end - mantissaStart);
  double value = 0.0;
  const auto parsed = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::general);
  if (parsed.ec == std::errc::result_out_of_range) {
    // The exponent slice starts just after the 'e'; when there is no exponent, min makes it empty.
    const std::size_t exponentStart = std::min(mantissaEnd - mantissaStart + 1, number.size());
    value = OutOfRangeValue(number.substr(0, mantissaEnd - mantissaStart),
                            number.substr(exponentStart));
  }
  return negative ? -value : value;
}

}  // namespace quorvel
