#include "colour/css_scanner.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

namespace quorvel {

namespace {

// Digits with an optional point and no exponent, at most 15 significant
// digits and 22 decimals: the whole number and the power of ten are both exact
// doubles, so one division rounds correctly. Everything else goes to
// from_chars, which is several times slower.
bool FastDecimal(std::string_view number, double& value) {
  static constexpr std::array<double, 23> kTens{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::uint64_t whole = 0;
  std::size_t significant = 0;
  std::size_t decimals = 0;
  bool point = false;
  for (char c : number) {
    if (c == '.') {
      point = true;
      continue;
    }
    if (!IsDigit(c)) return false;
    if (whole != 0 || c != '0') ++significant;
    whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    if (point) ++decimals;
  }
  if (significant > 15 || decimals >= kTens.size()) return false;
  value = static_cast<double>(whole) / kTens[decimals];
  return true;
}

// The power of ten of the number's first significant digit, plus one, or a
// saturated bound: positive for magnitudes of 1 and more. Only its sign is
// needed, where the value lies beyond a double's range.
std::int64_t Order(std::string_view number) {
  constexpr std::int64_t kBound = std::int64_t{1} << 40;
  std::int64_t wholeDigits = 0;
  std::int64_t leadingZeros = 0;  // after the point, before the first significant digit
  bool point = false;
  bool significant = false;
  std::size_t i = 0;
  for (; i < number.size() && number[i] != 'e'; ++i) {
    const char c = number[i];
    if (c == '.') {
      point = true;
    } else if (c != '0' || significant) {
      significant = true;
      if (!point) ++wholeDigits;
    } else if (point) {
      ++leadingZeros;
    }
  }
  if (!significant) return -kBound;  // zero
  std::int64_t exponent = 0;
  bool negative = false;
  if (++i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
  for (; i < number.size(); ++i) {
    if (exponent < kBound) exponent = exponent * 10 + (number[i] - '0');
  }
  return (wholeDigits > 0 ? wholeDigits : -leadingZeros) + (negative ? -exponent : exponent);
}

}  // namespace

bool IsCssSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

double DecimalValue(std::string_view number) {
  double value = 0.0;
  if (FastDecimal(number, value)) return value;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Past what a double holds: huge or zero by where the first digit stands,
    // whatever the digits and the exponent look like.
    return Order(number) > 0 ? std::numeric_limits<double>::max() : 0.0;
  }
  return result.ec == std::errc() ? value : 0.0;
}

bool Scanner::SkipSpace() {
  const std::size_t start = pos_;
  while (!AtEnd() && IsCssSpace(text_[pos_])) ++pos_;
  return pos_ != start;
}

bool Scanner::Take(char c) {
  if (Peek() != c) return false;
  ++pos_;
  return true;
}

std::string_view Scanner::Word() {
  const std::size_t start = pos_;
  while (!AtEnd() && (IsLetter(text_[pos_]) || IsDigit(text_[pos_]) || text_[pos_] == '-' ||
                      text_[pos_] == '*')) {
    ++pos_;
  }
  return text_.substr(start, pos_ - start);
}

std::string_view Scanner::Identifier() {
  const std::size_t start = pos_;
  while (!AtEnd() && (IsLetter(text_[pos_]) || IsDigit(text_[pos_]) || text_[pos_] == '-')) ++pos_;
  return text_.substr(start, pos_ - start);
}

bool Scanner::Number(double& value) {
  std::size_t i = pos_;
  const bool negative = i < text_.size() && text_[i] == '-';
  if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) ++i;
  const std::size_t digitsStart = i;
  std::size_t digits = 0;
  while (i < text_.size() && IsDigit(text_[i])) ++i, ++digits;
  if (i + 1 < text_.size() && text_[i] == '.' && IsDigit(text_[i + 1])) {
    ++i;
    while (i < text_.size() && IsDigit(text_[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text_.size() && text_[i] == 'e') {
    std::size_t j = i + 1;
    if (j < text_.size() && (text_[j] == '+' || text_[j] == '-')) ++j;
    if (j < text_.size() && IsDigit(text_[j])) {
      while (j < text_.size() && IsDigit(text_[j])) ++j;
      i = j;
    }
  }
  const double magnitude = DecimalValue(text_.substr(digitsStart, i - digitsStart));
  value = negative ? -magnitude : magnitude;
  pos_ = i;
  return true;
}

bool Scanner::Bracketed(std::string_view& inside) {
  std::size_t depth = 1;
  for (std::size_t i = pos_; i < text_.size(); ++i) {
    if (text_[i] == '(') {
      ++depth;
    } else if (text_[i] == ')' && --depth == 0) {
      inside = text_.substr(pos_, i - pos_);
      pos_ = i + 1;
      return true;
    }
  }
  return false;
}

}  // namespace quorvel
