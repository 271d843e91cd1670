#include "colour/colour_parse.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace quorvel {

namespace {

enum class Unit { kNumber, kPercent, kDegrees, kGradians, kRadians, kTurns, kFloat, kNone };

struct Component {
  double value = 0.0;
  Unit unit = Unit::kNumber;
};

// What follows an opening bracket: up to five components, the last after a
// "/" being the opacity.
struct Arguments {
  std::array<Component, 5> items{};
  std::int32_t count = 0;
  bool slashAlpha = false;
  Component alpha{};
};

// Parsed numbers stay inside a range where every conversion is finite.
constexpr double kLargest = 1e6;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

std::int32_t HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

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

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(text_[pos_])) ++pos_;
  }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  std::string_view Word() {
    const std::size_t start = pos_;
    while (!AtEnd() && (IsLetter(text_[pos_]) || IsDigit(text_[pos_]) || text_[pos_] == '-' ||
                        text_[pos_] == '*')) {
      ++pos_;
    }
    return text_.substr(start, pos_ - start);
  }

  // A CSS number: sign, digits with an optional fraction, optional exponent.
  bool Number(double& value) {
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
    double magnitude = 0.0;
    if (!FastDecimal(text_.substr(digitsStart, i - digitsStart), magnitude)) {
      const auto result = std::from_chars(text_.data() + digitsStart, text_.data() + i, magnitude);
      if (result.ec == std::errc::result_out_of_range) {
        // Too large, or so small it is zero: the exponent's sign says which.
        const std::string_view number = text_.substr(digitsStart, i - digitsStart);
        magnitude = number.find("e-") != std::string_view::npos ? 0.0 : kLargest;
      } else if (result.ec != std::errc() || result.ptr != text_.data() + i) {
        return false;
      }
    }
    magnitude = std::min(magnitude, kLargest);
    value = negative ? -magnitude : magnitude;
    pos_ = i;
    return true;
  }

  bool ComponentValue(Component& component) {
    if (text_.substr(pos_, 4) == "none" &&
        (pos_ + 4 >= text_.size() || !IsLetter(text_[pos_ + 4]))) {
      pos_ += 4;
      component = {0.0, Unit::kNone};
      return true;
    }
    if (!Number(component.value)) return false;
    if (Take('%')) {
      component.unit = Unit::kPercent;
      return true;
    }
    const std::string_view unit = Word();
    if (unit.empty()) {
      component.unit = Unit::kNumber;
    } else if (unit == "deg") {
      component.unit = Unit::kDegrees;
    } else if (unit == "grad") {
      component.unit = Unit::kGradians;
    } else if (unit == "rad") {
      component.unit = Unit::kRadians;
    } else if (unit == "turn") {
      component.unit = Unit::kTurns;
    } else if (unit == "f") {
      component.unit = Unit::kFloat;
    } else {
      return false;
    }
    return true;
  }

  // Components separated by commas or white space, up to the closing bracket
  // (or the end of the text, without one); an opacity may follow a "/".
  bool ArgumentList(Arguments& args, bool bracketed) {
    SkipSpace();
    bool needSeparator = false;
    while (true) {
      SkipSpace();
      if (bracketed ? Take(')') : AtEnd()) break;
      if (Take(',')) {
        if (!needSeparator) return false;  // a leading or doubled comma
        needSeparator = false;
        continue;
      }
      if (Take('/')) {
        if (args.slashAlpha || args.count == 0) return false;
        SkipSpace();
        if (!ComponentValue(args.alpha)) return false;
        args.slashAlpha = true;
        needSeparator = true;
        continue;
      }
      if (args.slashAlpha) return false;  // nothing after the opacity
      if (args.count == static_cast<std::int32_t>(args.items.size())) return false;
      if (!ComponentValue(args.items[static_cast<std::size_t>(args.count)])) return false;
      ++args.count;
      needSeparator = true;
      // A component ends at white space, a separator or the bracket.
      const char next = Peek();
      if (!(AtEnd() || IsSpace(next) || next == ',' || next == '/' || next == ')')) return false;
    }
    SkipSpace();
    return AtEnd();
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::int32_t Round8(double channel) {
  if (!(channel == channel)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::floor(channel * 255.0 + 0.5), 0.0, 255.0));
}

ParsedColour Colour(const Triple& srgb) {
  ParsedColour parsed;
  parsed.isColour = true;
  parsed.srgb = srgb;
  parsed.colour = PackRgb(Round8(srgb[0]), Round8(srgb[1]), Round8(srgb[2]));
  return parsed;
}

// For spaces without gamut limits of their own (rgb, hsl, hwb...): out of
// range is clamped, as CSS clamps these at parse time.
ParsedColour Clamped(Triple srgb) {
  for (double& c : srgb) c = std::isfinite(c) ? std::clamp(c, 0.0, 1.0) : 0.0;
  return Colour(srgb);
}

bool RoundsInside(const Triple& srgb) {
  return std::all_of(srgb.begin(), srgb.end(), [](double c) {
    const double scaled = c * 255.0;
    return scaled >= -0.5 && scaled < 255.5;  // also false for NaN
  });
}

// A colour of a wider space: taken as it is when every channel rounds into
// 0..255, otherwise brought in by CSS Color 4's gamut mapping.
ParsedColour InOrMapped(const Triple& srgb, const Triple& xyz) {
  if (RoundsInside(srgb)) return Colour(srgb);
  ParsedColour parsed = Colour(GamutMapToSrgb(ToPolar(XyzD65ToOklab(xyz))));
  parsed.gamutMapped = true;
  return parsed;
}

ParsedColour FromXyz(const Triple& xyz) {
  return InOrMapped(LinearToSrgb(XyzD65ToLinearSrgb(xyz)), xyz);
}

// sRGB itself keeps its numbers: color(srgb 1 0.5 0) is 255, 128, 0.
ParsedColour FromSrgb(const Triple& srgb) {
  return InOrMapped(srgb, LinearSrgbToXyzD65(SrgbToLinear(srgb)));
}

ParsedColour NotAColour() { return {}; }

bool IsAngle(Unit unit) {
  return unit == Unit::kNumber || unit == Unit::kNone || unit == Unit::kDegrees ||
         unit == Unit::kGradians || unit == Unit::kRadians || unit == Unit::kTurns;
}

double Degrees(const Component& c) {
  switch (c.unit) {
    case Unit::kGradians: return c.value * 0.9;
    case Unit::kRadians: return c.value * 180.0 / 3.14159265358979323846;
    case Unit::kTurns: return c.value * 360.0;
    default: return c.value;
  }
}

// A number, or a percentage of the given reference (the value of 100%).
bool Scalar(const Component& c, double percentOf, double& value) {
  switch (c.unit) {
    case Unit::kNumber: value = c.value; return true;
    case Unit::kNone: value = 0.0; return true;
    case Unit::kPercent: value = c.value / 100.0 * percentOf; return true;
    default: return false;
  }
}

bool Opacity(const Component& c, double& value) {
  if (!Scalar(c, 1.0, value)) return false;
  value = std::clamp(value, 0.0, 1.0);
  return true;
}

// The three colour components, and the opacity after a slash or as a fourth.
bool SplitThree(const Arguments& args, std::array<Component, 3>& three, bool& alphaIgnored) {
  if (args.count == 4 && !args.slashAlpha) {
    double alpha = 1.0;
    if (!Opacity(args.items[3], alpha)) return false;
    alphaIgnored = alpha < 1.0;
  } else if (args.count == 3 && args.slashAlpha) {
    double alpha = 1.0;
    if (!Opacity(args.alpha, alpha)) return false;
    alphaIgnored = alpha < 1.0;
  } else if (args.count != 3 || args.slashAlpha) {
    return false;
  }
  std::copy_n(args.items.begin(), 3, three.begin());
  return true;
}

// Hue, then two percentages (plain numbers read as percentages too).
bool HueAndTwo(const std::array<Component, 3>& c, Triple& out) {
  if (!IsAngle(c[0].unit)) return false;
  out[0] = Degrees(c[0]);
  for (std::size_t i = 1; i < 3; ++i) {
    if (!Scalar(c[i], 100.0, out[i])) return false;
    out[i] = std::clamp(out[i], 0.0, 100.0);
  }
  return true;
}

ParsedColour WithAlpha(ParsedColour parsed, bool alphaIgnored) {
  parsed.alphaIgnored = parsed.isColour && alphaIgnored;
  return parsed;
}

ParsedColour ColorFunction(std::string_view space, const std::array<Component, 3>& c) {
  Triple v{};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!Scalar(c[i], 1.0, v[i])) return NotAColour();
  }
  if (space == "srgb") return FromSrgb(v);
  if (space == "srgb-linear") return FromSrgb(LinearToSrgb(v));
  if (space == "display-p3") return FromXyz(LinearP3ToXyzD65(SrgbToLinear(v)));
  if (space == "xyz" || space == "xyz-d65") return FromXyz(v);
  if (space == "xyz-d50") return FromXyz(XyzD50ToD65(v));
  return NotAColour();
}

ParsedColour Function(std::string_view name, Reader& reader) {
  std::string_view space;
  if (name == "color") {
    reader.SkipSpace();
    space = reader.Word();
    if (space.empty()) return NotAColour();
  }
  Arguments args;
  if (!reader.ArgumentList(args, true)) return NotAColour();

  // CMYK and the shaders' tuples have a count of their own.
  if (name == "cmyk" || name == "device-cmyk") {
    if (args.count != 4 && !(args.count == 5 && name == "device-cmyk")) return NotAColour();
    std::array<double, 4> ink{};
    for (std::size_t i = 0; i < 4; ++i) {
      if (!Scalar(args.items[i], 1.0, ink[i])) return NotAColour();
      ink[i] = std::clamp(ink[i], 0.0, 1.0);
    }
    const double k = 1.0 - ink[3];
    return Clamped({(1.0 - ink[0]) * k, (1.0 - ink[1]) * k, (1.0 - ink[2]) * k});
  }
  if (name.empty() || name == "vec3" || name == "vec4" || name == "float3" || name == "float4") {
    const bool four = args.count == 4;
    if (args.slashAlpha || (args.count != 3 && !four)) return NotAColour();
    Triple rgb{};
    for (std::size_t i = 0; i < 3; ++i) {
      if (args.items[i].unit != Unit::kNumber && args.items[i].unit != Unit::kFloat) {
        return NotAColour();
      }
      rgb[i] = args.items[i].value;
    }
    const double alpha = four ? args.items[3].value : 1.0;
    if (four && args.items[3].unit != Unit::kNumber && args.items[3].unit != Unit::kFloat) {
      return NotAColour();
    }
    return WithAlpha(Clamped(rgb), alpha < 1.0);
  }

  std::array<Component, 3> c{};
  bool alphaIgnored = false;
  if (!SplitThree(args, c, alphaIgnored)) return NotAColour();
  Triple v{};
  ParsedColour parsed;
  if (name == "rgb" || name == "rgba") {
    for (std::size_t i = 0; i < 3; ++i) {
      if (!Scalar(c[i], 255.0, v[i])) return NotAColour();
      v[i] /= 255.0;
    }
    parsed = Clamped(v);
  } else if (name == "hsl" || name == "hsla") {
    if (!HueAndTwo(c, v)) return NotAColour();
    parsed = Clamped(HslToSrgb(v));
  } else if (name == "hwb") {
    if (!HueAndTwo(c, v)) return NotAColour();
    parsed = Clamped(HwbToSrgb(v));
  } else if (name == "hsv" || name == "hsb") {
    if (!HueAndTwo(c, v)) return NotAColour();
    parsed = Clamped(HsvToSrgb(v));
  } else if (name == "hsi") {
    if (!HueAndTwo(c, v)) return NotAColour();
    parsed = Clamped(HsiToSrgb(v));
  } else if (name == "lab" || name == "lch" || name == "l*a*b*") {
    const bool polar = name == "lch";
    if (!Scalar(c[0], 100.0, v[0]) || !Scalar(c[1], polar ? 150.0 : 125.0, v[1])) {
      return NotAColour();
    }
    if (polar ? !IsAngle(c[2].unit) : !Scalar(c[2], 125.0, v[2])) return NotAColour();
    v[0] = std::clamp(v[0], 0.0, 100.0);
    if (polar) {
      v[1] = std::max(v[1], 0.0);
      v[2] = Degrees(c[2]);
      v = FromPolar(v);
    }
    parsed = name == "l*a*b*" ? FromXyz(LabToXyz(v, White::kD65))
                              : FromXyz(XyzD50ToD65(LabToXyz(v, White::kD50)));
  } else if (name == "oklab" || name == "oklch") {
    const bool polar = name == "oklch";
    if (!Scalar(c[0], 1.0, v[0]) || !Scalar(c[1], 0.4, v[1])) return NotAColour();
    if (polar ? !IsAngle(c[2].unit) : !Scalar(c[2], 0.4, v[2])) return NotAColour();
    v[0] = std::clamp(v[0], 0.0, 1.0);
    if (polar) {
      v[1] = std::max(v[1], 0.0);
      v[2] = Degrees(c[2]);
      v = FromPolar(v);
    }
    parsed = FromXyz(OklabToXyzD65(v));
  } else if (name == "color") {
    parsed = ColorFunction(space, c);
  } else {
    return NotAColour();
  }
  return WithAlpha(parsed, alphaIgnored);
}

ParsedColour HexCode(std::string_view digits) {
  std::array<std::int32_t, 8> nibbles{};
  if (digits.size() > nibbles.size()) return NotAColour();
  for (std::size_t i = 0; i < digits.size(); ++i) {
    nibbles[i] = HexValue(digits[i]);
    if (nibbles[i] < 0) return NotAColour();
  }
  std::array<std::int32_t, 4> channels{0, 0, 0, 255};
  if (digits.size() == 3 || digits.size() == 4) {
    for (std::size_t i = 0; i < digits.size(); ++i) channels[i] = nibbles[i] * 17;
  } else if (digits.size() == 6 || digits.size() == 8) {
    for (std::size_t i = 0; i < digits.size() / 2; ++i) {
      channels[i] = nibbles[2 * i] * 16 + nibbles[2 * i + 1];
    }
  } else {
    return NotAColour();
  }
  ParsedColour parsed = Colour({channels[0] / 255.0, channels[1] / 255.0, channels[2] / 255.0});
  parsed.alphaIgnored = channels[3] != 255;
  return parsed;
}

// 0xRRGGBB, or 0xAARRGGBB as written for HEX integers.
ParsedColour HexInteger(std::string_view digits) {
  if (digits.size() == 6) return HexCode(digits);
  if (digits.size() != 8) return NotAColour();
  std::string reordered(digits.substr(2));
  reordered += digits.substr(0, 2);
  return HexCode(reordered);
}

ParsedColour BareInteger(std::string_view digits, BareNumber bare) {
  if (digits.size() > 8) return NotAColour();
  std::int32_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  if (value > 0xFFFFFF) return NotAColour();
  const std::int32_t low = value & 0xFF;
  const std::int32_t high = (value >> 16) & 0xFF;
  const std::int32_t middle = (value >> 8) & 0xFF;
  const bool rgbOrder = bare == BareNumber::kRgbOrder;
  return Colour({(rgbOrder ? high : low) / 255.0, middle / 255.0, (rgbOrder ? low : high) / 255.0});
}

// NCol as written: "C50, 4.71%, 78.04%", a letter for each sixth of the wheel.
ParsedColour Ncol(std::string_view text) {
  static constexpr std::string_view kLetters = "rygcbm";
  const std::size_t sixth = kLetters.find(text[0]);
  Arguments args;
  Reader reader(text.substr(1));
  if (!reader.ArgumentList(args, false) || args.count != 3 || args.slashAlpha) {
    return NotAColour();
  }
  if (args.items[0].unit != Unit::kNumber) return NotAColour();
  const double within = args.items[0].value;
  if (within < 0.0 || within > 100.0) return NotAColour();
  Triple hwb{(static_cast<double>(sixth) * 100.0 + within) * 0.6, 0.0, 0.0};
  for (std::size_t i = 1; i < 3; ++i) {
    if (!Scalar(args.items[i], 100.0, hwb[i])) return NotAColour();
    hwb[i] = std::clamp(hwb[i], 0.0, 100.0);
  }
  return Clamped(HwbToSrgb(hwb));
}

// "12, 34, 56" or "12 34 56": red, green and blue from 0 to 255.
ParsedColour RgbList(std::string_view text) {
  Arguments args;
  Reader reader(text);
  if (!reader.ArgumentList(args, false) || args.count != 3 || args.slashAlpha) {
    return NotAColour();
  }
  Triple rgb{};
  for (std::size_t i = 0; i < 3; ++i) {
    const Component& c = args.items[i];
    if (c.unit != Unit::kNumber || c.value < 0.0 || c.value > 255.0) return NotAColour();
    rgb[i] = c.value / 255.0;
  }
  return Colour(rgb);
}

std::string_view Trimmed(std::string_view text) {
  std::size_t start = 0;
  std::size_t end = text.size();
  while (start < end && IsSpace(text[start])) ++start;
  while (end > start && IsSpace(text[end - 1])) --end;
  if (end > start && text[end - 1] == ';') {  // as copied from a style sheet
    --end;
    while (end > start && IsSpace(text[end - 1])) --end;
  }
  return text.substr(start, end - start);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

ParsedColour ParseColour(std::string_view text, BareNumber bare) {
  // Text from a Chinese document may carry full-width digits, commas and
  // brackets; they read as their ASCII forms.
  Text folded;
  if (std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; })) {
    folded = FoldFullWidth(text);
    text = folded;
  }
  const std::string_view trimmed = Trimmed(text);
  // Short texts, which all colours are, are lowered on the stack.
  std::array<char, 96> buffer{};
  std::string heap;
  char* lowered = buffer.data();
  if (trimmed.size() > buffer.size()) {
    heap.resize(trimmed.size());
    lowered = heap.data();
  }
  std::transform(trimmed.begin(), trimmed.end(), lowered, Lower);
  const std::string_view s(lowered, trimmed.size());
  if (s.empty()) return NotAColour();
  if (s[0] == '#') return HexCode(s.substr(1));
  if (s.size() > 2 && s[0] == '0' && s[1] == 'x') return HexInteger(s.substr(2));
  if (std::all_of(s.begin(), s.end(), IsDigit)) return BareInteger(s, bare);
  if (s[0] == '(') {
    Reader reader(s.substr(1));
    return Function("", reader);
  }
  if (IsLetter(s[0])) {
    Reader reader(s);
    const std::string_view word = reader.Word();
    reader.SkipSpace();
    if (reader.Take('(')) return Function(word, reader);
    if (word.size() == s.size()) {
      if (s == "transparent") {
        ParsedColour parsed = Colour({0.0, 0.0, 0.0});
        parsed.alphaIgnored = true;
        return parsed;
      }
      ColorValue named = 0;
      if (!FindNamedColour(s, named)) return NotAColour();
      return Colour(SrgbOf(named));
    }
    if (s.size() > 1 && std::string_view("rygcbm").find(s[0]) != std::string_view::npos &&
        (IsDigit(s[1]) || s[1] == '.')) {
      return Ncol(s);
    }
    return NotAColour();
  }
  return RgbList(s);
}

}  // namespace quorvel
