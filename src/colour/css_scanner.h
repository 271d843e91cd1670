// The tokens a colour is written in, read from lower-case text one at a
// time: white space, single characters, words, CSS numbers with their unit
// and bracketed spans. The colour forms (colour_forms.cpp), calc() and the
// pasted-text reader are built on it.
#pragma once

#include <cstddef>
#include <string_view>

namespace quorvel {

// Numbers stay inside a range where every conversion is finite.
constexpr double kLargestNumber = 1e6;

bool IsCssSpace(char c);
bool IsDigit(char c);
bool IsLetter(char c);  // lower case only: the parser lowers its text first

// The exact value of a decimal written as digits with an optional point and
// exponent (no sign): correctly rounded however many digits it has; beyond
// the range of a double it is the largest double, below it zero.
double DecimalValue(std::string_view number);

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek(std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }
  std::size_t Position() const { return pos_; }
  void Seek(std::size_t pos) { pos_ = pos; }
  std::string_view Text() const { return text_; }

  // True when any white space was skipped.
  bool SkipSpace();
  bool Take(char c);
  // Letters, digits, '-' and '*' (as in "l*a*b*" and "display-p3").
  std::string_view Word();
  // Letters, digits and '-': a keyword or a function's name.
  std::string_view Identifier();
  // A CSS number: sign, digits with an optional fraction, optional exponent.
  // Its exact value, not clamped.
  bool Number(double& value);
  // After an opening bracket: the text up to its matching closing bracket,
  // which is taken too; false, and nothing taken, without one.
  bool Bracketed(std::string_view& inside);

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace quorvel
