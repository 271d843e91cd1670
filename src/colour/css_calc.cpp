#include "colour/css_calc.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "colour/css_scanner.h"

namespace quorvel {

namespace {

// Deeper brackets than anyone writes; keeps a pasted wall of "(" from
// exhausting the stack.
constexpr std::int32_t kDeepest = 32;

class Calc {
 public:
  Calc(std::string_view text, const ChannelKeywords* keywords, ChannelScale scale,
       std::int32_t depth)
      : in_(text), keywords_(keywords), scale_(scale), depth_(depth) {}

  // The whole text is one sum.
  bool Whole(double& value) {
    in_.SkipSpace();
    if (!Sum(value)) return false;
    in_.SkipSpace();
    return in_.AtEnd();
  }

  // Sums separated by commas, for min(), max() and clamp().
  bool List(double* values, std::int32_t& count, std::int32_t most) {
    count = 0;
    do {
      if (count == most) return false;
      in_.SkipSpace();
      if (!Sum(values[count++])) return false;
      in_.SkipSpace();
    } while (in_.Take(','));
    return in_.AtEnd();
  }

 private:
  // "+" and "-" need white space on both sides; "-1" is a number.
  bool Sum(double& value) {
    if (!Product(value)) return false;
    while (true) {
      const std::size_t before = in_.Position();
      const bool spaced = in_.SkipSpace();
      const char op = in_.Peek();
      if (!spaced || (op != '+' && op != '-') || !IsCssSpace(in_.Peek(1))) {
        in_.Seek(before);
        return true;
      }
      in_.Take(op);
      in_.SkipSpace();
      double right = 0.0;
      if (!Product(right)) return false;
      value = op == '+' ? value + right : value - right;
    }
  }

  bool Product(double& value) {
    if (!Value(value)) return false;
    while (true) {
      const std::size_t before = in_.Position();
      in_.SkipSpace();
      const char op = in_.Peek();
      if (op != '*' && op != '/') {
        in_.Seek(before);
        return true;
      }
      in_.Take(op);
      in_.SkipSpace();
      double right = 0.0;
      if (!Value(right)) return false;
      value = op == '*' ? value * right : value / right;
    }
  }

  bool Value(double& value) {
    if (in_.Take('(')) return Nested("calc", value);
    const char c = in_.Peek();
    const bool number = IsDigit(c) || c == '.' ||
                        ((c == '+' || c == '-') && (IsDigit(in_.Peek(1)) || in_.Peek(1) == '.'));
    if (number) return Dimension(value);
    const std::string_view word = in_.Identifier();
    if (word.empty()) return false;
    if (in_.Take('(')) return Nested(word, value);
    if (word == "pi") {
      value = std::numbers::pi;
    } else if (word == "e") {
      value = std::numbers::e;
    } else if (word == "infinity") {
      value = std::numeric_limits<double>::infinity();
    } else if (word == "-infinity") {
      value = -std::numeric_limits<double>::infinity();
    } else if (word == "nan") {
      value = std::numeric_limits<double>::quiet_NaN();
    } else {
      return keywords_ != nullptr && keywords_->Find(word, value);
    }
    return true;
  }

  // A number, a percentage of the channel's scale or an angle in degrees.
  bool Dimension(double& value) {
    if (!in_.Number(value)) return false;
    if (in_.Take('%')) {
      if (scale_.percentOf == 0.0) return false;
      value = value / 100.0 * scale_.percentOf;
      return true;
    }
    const std::string_view unit = in_.Identifier();
    if (unit.empty()) return true;
    if (!scale_.angle) return false;
    if (unit == "deg") return true;
    if (unit == "grad") {
      value *= 0.9;
    } else if (unit == "rad") {
      value *= 180.0 / std::numbers::pi;
    } else if (unit == "turn") {
      value *= 360.0;
    } else {
      return false;
    }
    return true;
  }

  bool Nested(std::string_view name, double& value) {
    std::string_view inside;
    if (depth_ >= kDeepest || !in_.Bracketed(inside)) return false;
    return Evaluate(name, inside, value);
  }

 public:
  bool Evaluate(std::string_view name, std::string_view inside, double& value) const {
    Calc inner(inside, keywords_, scale_, depth_ + 1);
    if (name == "calc") return inner.Whole(value);
    double values[3]{};
    std::int32_t count = 0;
    if (name == "min" || name == "max") {
      if (!inner.List(values, count, 3)) return false;
      value = values[0];
      for (std::int32_t i = 1; i < count; ++i) {
        value = name == "min" ? std::fmin(value, values[i]) : std::fmax(value, values[i]);
      }
      return true;
    }
    if (name == "clamp") {
      if (!inner.List(values, count, 3) || count != 3) return false;
      value = std::fmax(values[0], std::fmin(values[1], values[2]));
      return true;
    }
    return false;
  }

 private:
  Scanner in_;
  const ChannelKeywords* keywords_;
  ChannelScale scale_;
  std::int32_t depth_;
};

}  // namespace

bool ChannelKeywords::Find(std::string_view name, double& value) const {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!names[i].empty() && names[i] == name) {
      value = values[i];
      return true;
    }
  }
  return false;
}

bool IsMathFunction(std::string_view name) {
  return name == "calc" || name == "min" || name == "max" || name == "clamp";
}

bool EvaluateMath(std::string_view name, std::string_view inside, const ChannelKeywords* keywords,
                  ChannelScale scale, double& value) {
  if (!IsMathFunction(name)) return false;
  if (!Calc({}, keywords, scale, 0).Evaluate(name, inside, value)) return false;
  if (std::isnan(value)) value = 0.0;  // CSS censors a top-level NaN to zero
  return true;
}

}  // namespace quorvel
