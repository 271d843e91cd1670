#include "colour/colour_forms.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "colour/css_calc.h"

namespace quorvel {

namespace {

// ---------------------------------------------------------------------------
// Spaces: each to and from XYZ D65, and straight to sRGB where that is shorter.

bool IsPolar(Space space) {
  return space == Space::kLch || space == Space::kOklch || space == Space::kHsl ||
         space == Space::kHwb;
}
std::size_t HueIndex(Space space) { return space == Space::kHsl || space == Space::kHwb ? 0 : 2; }

Triple FromPolarHue(const Triple& lch) { return FromPolar(lch); }

Triple ToXyz(Space space, const Triple& v);

// Gamma-encoded sRGB, in or out of range.
Triple ToSrgb(Space space, const Triple& v) {
  switch (space) {
    case Space::kSrgb: return v;
    case Space::kSrgbLinear: return LinearToSrgb(v);
    case Space::kHsl: return HslToSrgb(v);
    case Space::kHwb: return HwbToSrgb(v);
    default: return LinearToSrgb(XyzD65ToLinearSrgb(ToXyz(space, v)));
  }
}

Triple ToXyz(Space space, const Triple& v) {
  switch (space) {
    case Space::kSrgb: return LinearSrgbToXyzD65(SrgbToLinear(v));
    case Space::kSrgbLinear: return LinearSrgbToXyzD65(v);
    case Space::kHsl:
    case Space::kHwb: return LinearSrgbToXyzD65(SrgbToLinear(ToSrgb(space, v)));
    case Space::kDisplayP3: return LinearP3ToXyzD65(SrgbToLinear(v));
    case Space::kDisplayP3Linear: return LinearP3ToXyzD65(v);
    case Space::kA98Rgb: return A98RgbToXyzD65(v);
    case Space::kProphotoRgb: return XyzD50ToD65(ProphotoRgbToXyzD50(v));
    case Space::kRec2020: return Rec2020ToXyzD65(v);
    case Space::kXyzD50: return XyzD50ToD65(v);
    case Space::kXyzD65: return v;
    case Space::kLab: return XyzD50ToD65(LabToXyz(v, White::kD50));
    case Space::kLch: return XyzD50ToD65(LabToXyz(FromPolarHue(v), White::kD50));
    case Space::kOklab: return OklabToXyzD65(v);
    case Space::kOklch: return OklabToXyzD65(FromPolarHue(v));
  }
  return v;
}

Triple FromXyz(Space space, const Triple& xyz) {
  switch (space) {
    case Space::kSrgb: return LinearToSrgb(XyzD65ToLinearSrgb(xyz));
    case Space::kSrgbLinear: return XyzD65ToLinearSrgb(xyz);
    case Space::kHsl: return SrgbToHsl(LinearToSrgb(XyzD65ToLinearSrgb(xyz)));
    case Space::kHwb: return SrgbToHwb(LinearToSrgb(XyzD65ToLinearSrgb(xyz)));
    case Space::kDisplayP3: return LinearToSrgb(XyzD65ToLinearP3(xyz));
    case Space::kDisplayP3Linear: return XyzD65ToLinearP3(xyz);
    case Space::kA98Rgb: return XyzD65ToA98Rgb(xyz);
    case Space::kProphotoRgb: return XyzD50ToProphotoRgb(XyzD65ToD50(xyz));
    case Space::kRec2020: return XyzD65ToRec2020(xyz);
    case Space::kXyzD50: return XyzD65ToD50(xyz);
    case Space::kXyzD65: return xyz;
    case Space::kLab: return XyzToLab(XyzD65ToD50(xyz), White::kD50);
    case Space::kLch: return ToPolar(XyzToLab(XyzD65ToD50(xyz), White::kD50));
    case Space::kOklab: return XyzD65ToOklab(xyz);
    case Space::kOklch: return ToPolar(XyzD65ToOklab(xyz));
  }
  return xyz;
}

// Components that mean the same in two spaces keep being missing across a
// conversion (CSS Color 4, "analogous components").
enum class Analog : std::uint8_t { kNone, kRed, kGreen, kBlue, kLightness, kChroma, kHue, kA, kB };

std::array<Analog, 3> AnalogsOf(Space space) {
  switch (space) {
    case Space::kLab:
    case Space::kOklab: return {Analog::kLightness, Analog::kA, Analog::kB};
    case Space::kLch:
    case Space::kOklch: return {Analog::kLightness, Analog::kChroma, Analog::kHue};
    case Space::kHsl: return {Analog::kHue, Analog::kChroma, Analog::kNone};
    case Space::kHwb: return {Analog::kHue, Analog::kNone, Analog::kNone};
    default: return {Analog::kRed, Analog::kGreen, Analog::kBlue};
  }
}

// A converted hue means nothing where the chroma is (nearly) none; the
// thresholds are CSS Color 4's sample code's.
bool HuePowerless(Space space, const Triple& v) {
  switch (space) {
    case Space::kLch: return v[1] <= 0.0015;
    case Space::kOklch: return v[1] <= 0.000004;
    case Space::kHsl: return v[1] == 0.0;
    case Space::kHwb: return v[1] + v[2] >= 100.0;
    default: return false;
  }
}

Triple Present(const CssColour& c) {
  Triple v = c.values;
  for (std::size_t i = 0; i < 3; ++i) {
    if (c.missing[i]) v[i] = 0.0;
  }
  return v;
}

bool SrgbFamily(Space space) {
  return space == Space::kSrgb || space == Space::kHsl || space == Space::kHwb;
}

CssColour Convert(const CssColour& c, Space target) {
  if (c.space == target) return c;
  CssColour out = c;
  out.space = target;
  const Triple v = Present(c);
  if (SrgbFamily(c.space) && SrgbFamily(target)) {
    const Triple srgb = ToSrgb(c.space, v);
    out.values = target == Space::kHsl   ? SrgbToHsl(srgb)
                 : target == Space::kHwb ? SrgbToHwb(srgb)
                                         : srgb;
  } else {
    out.values = FromXyz(target, ToXyz(c.space, v));
  }
  const std::array<Analog, 3> from = AnalogsOf(c.space);
  const std::array<Analog, 3> to = AnalogsOf(target);
  for (std::size_t i = 0; i < 3; ++i) {
    out.missing[i] = false;
    for (std::size_t j = 0; j < 3; ++j) {
      if (c.missing[j] && to[i] != Analog::kNone && from[j] == to[i]) out.missing[i] = true;
    }
  }
  if (IsPolar(target) && HuePowerless(target, out.values)) out.missing[HueIndex(target)] = true;
  return out;
}

// ---------------------------------------------------------------------------
// Components: what stands between the brackets, read before its meaning is
// known, then resolved by the channel it fills.

enum class Unit { kNumber, kPercent, kDegrees, kGradians, kRadians, kTurns, kFloat, kNone, kMath };

struct Component {
  double value = 0.0;
  Unit unit = Unit::kNumber;
  std::string_view function;  // kMath: calc, min, max or clamp, and what lies inside
  std::string_view inside;
};

// Up to five components, the last after a "/" being the opacity, with the
// channel keywords of a relative colour.
struct Arguments {
  std::array<Component, 5> items{};
  std::int32_t count = 0;
  bool slashAlpha = false;
  Component alpha{};
  const ChannelKeywords* keywords = nullptr;
};

bool ReadComponent(Scanner& in, const ChannelKeywords* keywords, Component& component) {
  const char c = in.Peek();
  if (IsLetter(c) || (c == '-' && IsLetter(in.Peek(1)))) {
    const std::string_view word = in.Identifier();
    if (in.Take('(')) {
      component = {0.0, Unit::kMath, word, {}};
      return IsMathFunction(word) && in.Bracketed(component.inside);
    }
    if (word == "none") {
      component = {0.0, Unit::kNone};
      return true;
    }
    component = {0.0, Unit::kNumber};
    return keywords != nullptr && keywords->Find(word, component.value);
  }
  if (!in.Number(component.value)) return false;
  if (in.Take('%')) {
    component.unit = Unit::kPercent;
    return true;
  }
  const std::string_view unit = in.Word();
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
bool ReadArguments(Scanner& in, Arguments& args, bool bracketed) {
  bool needSeparator = false;
  while (true) {
    in.SkipSpace();
    if (bracketed ? in.Take(')') : in.AtEnd()) return true;
    if (in.Take(',')) {
      if (!needSeparator) return false;  // a leading or doubled comma
      needSeparator = false;
      continue;
    }
    if (in.Take('/')) {
      if (args.slashAlpha || args.count == 0) return false;
      in.SkipSpace();
      if (!ReadComponent(in, args.keywords, args.alpha)) return false;
      args.slashAlpha = true;
      needSeparator = true;
      continue;
    }
    if (args.slashAlpha) return false;  // nothing after the opacity
    if (args.count == static_cast<std::int32_t>(args.items.size())) return false;
    if (!ReadComponent(in, args.keywords, args.items[static_cast<std::size_t>(args.count)])) {
      return false;
    }
    ++args.count;
    needSeparator = true;
    // A component ends at white space, a separator or the bracket.
    const char next = in.Peek();
    if (!(in.AtEnd() || IsCssSpace(next) || next == ',' || next == '/' || next == ')')) {
      return false;
    }
  }
}

double Degrees(double value, Unit unit) {
  switch (unit) {
    case Unit::kGradians: return value * 0.9;
    case Unit::kRadians: return value * 180.0 / std::numbers::pi;
    case Unit::kTurns: return value * 360.0;
    default: return value;
  }
}

// A component's value in the channel's own numbers; "none" reads as 0 and
// says so. Every value ends finite and within kLargestNumber.
bool Resolve(const Component& c, ChannelScale scale, const ChannelKeywords* keywords, double& value,
             bool* missing = nullptr) {
  switch (c.unit) {
    case Unit::kNumber: value = c.value; break;
    case Unit::kNone:
      value = 0.0;
      if (missing != nullptr) *missing = true;
      break;
    case Unit::kPercent:
      if (scale.percentOf == 0.0) return false;
      value = c.value / 100.0 * scale.percentOf;
      break;
    case Unit::kDegrees:
    case Unit::kGradians:
    case Unit::kRadians:
    case Unit::kTurns:
      if (!scale.angle) return false;
      value = Degrees(c.value, c.unit);
      break;
    case Unit::kMath:
      if (!EvaluateMath(c.function, c.inside, keywords, scale, value)) return false;
      break;
    case Unit::kFloat: return false;
  }
  value = std::isnan(value) ? 0.0 : std::clamp(value, -kLargestNumber, kLargestNumber);
  return true;
}

constexpr ChannelScale kFraction{1.0, false};

bool Opacity(const Component& c, const ChannelKeywords* keywords, double& value) {
  if (!Resolve(c, kFraction, keywords, value)) return false;
  value = std::clamp(value, 0.0, 1.0);
  return true;
}

// ---------------------------------------------------------------------------
// The functions with three channels and an opacity.

struct Form {
  std::string_view name;
  Space space;
  std::array<ChannelScale, 3> scales;
  // The keywords of a relative colour in this form; none for the program's
  // own forms, which have no relative syntax.
  std::array<std::string_view, 3> keywords;
  // What the origin's channels in `space` are multiplied by to give the
  // keywords' values (rgb's 0..255).
  double keywordScale;
  bool legacy;
  // The channels as read to the space's values: clamps, and conversions for
  // the program's own forms.
  Triple (*values)(const Triple&);
};

Triple Rgb(const Triple& v) { return {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0}; }
Triple HueAndTwo(const Triple& v) {
  return {v[0], std::clamp(v[1], 0.0, 100.0), std::clamp(v[2], 0.0, 100.0)};
}
Triple Hsv(const Triple& v) { return HsvToSrgb(HueAndTwo(v)); }
Triple Hsi(const Triple& v) { return HsiToSrgb(HueAndTwo(v)); }
Triple Lab(const Triple& v) { return {std::clamp(v[0], 0.0, 100.0), v[1], v[2]}; }
Triple Lch(const Triple& v) { return {std::clamp(v[0], 0.0, 100.0), std::max(v[1], 0.0), v[2]}; }
Triple Oklab(const Triple& v) { return {std::clamp(v[0], 0.0, 1.0), v[1], v[2]}; }
Triple Oklch(const Triple& v) { return {std::clamp(v[0], 0.0, 1.0), std::max(v[1], 0.0), v[2]}; }
// This program's CIE L*a*b* relative to D65, without adaptation.
Triple CieLabD65(const Triple& v) { return LabToXyz(Lab(v), White::kD65); }
Triple Same(const Triple& v) { return v; }

constexpr ChannelScale kHue{0.0, true};
constexpr ChannelScale kPercent100{100.0, false};

constexpr std::array kForms{
    Form{"rgb", Space::kSrgb, {{{255.0}, {255.0}, {255.0}}}, {"r", "g", "b"}, 255.0, true, &Rgb},
    Form{"rgba", Space::kSrgb, {{{255.0}, {255.0}, {255.0}}}, {"r", "g", "b"}, 255.0, true, &Rgb},
    Form{"hsl",
         Space::kHsl,
         {kHue, kPercent100, kPercent100},
         {"h", "s", "l"},
         1.0,
         true,
         &HueAndTwo},
    Form{"hsla",
         Space::kHsl,
         {kHue, kPercent100, kPercent100},
         {"h", "s", "l"},
         1.0,
         true,
         &HueAndTwo},
    Form{"hwb",
         Space::kHwb,
         {kHue, kPercent100, kPercent100},
         {"h", "w", "b"},
         1.0,
         true,
         &HueAndTwo},
    Form{"lab", Space::kLab, {{{100.0}, {125.0}, {125.0}}}, {"l", "a", "b"}, 1.0, false, &Lab},
    Form{"lch", Space::kLch, {{{100.0}, {150.0}, kHue}}, {"l", "c", "h"}, 1.0, false, &Lch},
    Form{"oklab", Space::kOklab, {{{1.0}, {0.4}, {0.4}}}, {"l", "a", "b"}, 1.0, false, &Oklab},
    Form{"oklch", Space::kOklch, {{{1.0}, {0.4}, kHue}}, {"l", "c", "h"}, 1.0, false, &Oklch},
    Form{"hsv", Space::kSrgb, {kHue, kPercent100, kPercent100}, {}, 1.0, true, &Hsv},
    Form{"hsb", Space::kSrgb, {kHue, kPercent100, kPercent100}, {}, 1.0, true, &Hsv},
    Form{"hsi", Space::kSrgb, {kHue, kPercent100, kPercent100}, {}, 1.0, true, &Hsi},
    Form{"l*a*b*", Space::kXyzD65, {{{100.0}, {125.0}, {125.0}}}, {}, 1.0, false, &CieLabD65},
};

const Form* FindForm(std::string_view name) {
  for (const Form& form : kForms) {
    if (form.name == name) return &form;
  }
  return nullptr;
}

// color()'s spaces; every channel is a number, 100% being 1.
struct PredefinedSpace {
  std::string_view name;
  Space space;
  bool xyz;  // channels named x, y, z rather than r, g, b
};
constexpr std::array kPredefined{
    PredefinedSpace{"srgb", Space::kSrgb, false},
    PredefinedSpace{"srgb-linear", Space::kSrgbLinear, false},
    PredefinedSpace{"display-p3", Space::kDisplayP3, false},
    PredefinedSpace{"display-p3-linear", Space::kDisplayP3Linear, false},
    PredefinedSpace{"a98-rgb", Space::kA98Rgb, false},
    PredefinedSpace{"prophoto-rgb", Space::kProphotoRgb, false},
    PredefinedSpace{"rec2020", Space::kRec2020, false},
    PredefinedSpace{"xyz", Space::kXyzD65, true},
    PredefinedSpace{"xyz-d50", Space::kXyzD50, true},
    PredefinedSpace{"xyz-d65", Space::kXyzD65, true},
};

const PredefinedSpace* FindPredefined(std::string_view name) {
  for (const PredefinedSpace& p : kPredefined) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const Form kColorForm{
    "color", Space::kSrgb, {kFraction, kFraction, kFraction}, {"r", "g", "b"}, 1.0, false, &Same};
const Form kColorXyzForm{
    "color", Space::kXyzD65, {kFraction, kFraction, kFraction}, {"x", "y", "z"}, 1.0, false, &Same};

// The three channels, and the opacity after a slash or as a fourth.
bool SplitThree(const Arguments& args, double& alpha, bool& alphaMissing) {
  const Component* given = nullptr;
  if (args.count == 4 && !args.slashAlpha) {
    given = &args.items[3];
  } else if (args.count == 3 && args.slashAlpha) {
    given = &args.alpha;
  } else if (args.count != 3 || args.slashAlpha) {
    return false;
  }
  if (given == nullptr) return true;
  alphaMissing = given->unit == Unit::kNone;
  return Opacity(*given, args.keywords, alpha);
}

// "from <colour>" at the start of a function: the origin's channels in the
// form's space become its keywords.
enum class Origin { kNone, kRead, kBad };

Origin ReadOrigin(Scanner& in, std::int32_t depth, CssColour& origin) {
  const std::size_t start = in.Position();
  in.SkipSpace();
  if (in.Identifier() != "from" || !in.SkipSpace()) {
    in.Seek(start);
    return Origin::kNone;
  }
  return ReadCssColour(in, origin, depth + 1) ? Origin::kRead : Origin::kBad;
}

ChannelKeywords KeywordsFrom(const Form& form, Space space, const CssColour& origin) {
  const CssColour converted = Convert(origin, space);
  const Triple v = Present(converted);
  ChannelKeywords keywords;
  for (std::size_t i = 0; i < 3; ++i) {
    keywords.names[i] = form.keywords[i];
    keywords.values[i] = v[i] * form.keywordScale;
  }
  keywords.names[3] = "alpha";
  keywords.values[3] = origin.alphaMissing ? 0.0 : origin.alpha;
  return keywords;
}

bool ReadChannels(const Form& form, Space space, Scanner& in, const CssColour* origin,
                  CssColour& colour) {
  ChannelKeywords keywords;
  Arguments args;
  if (origin != nullptr) {
    keywords = KeywordsFrom(form, space, *origin);
    args.keywords = &keywords;
  }
  if (!ReadArguments(in, args, true)) return false;
  double alpha = origin != nullptr ? keywords.values[3] : 1.0;
  bool alphaMissing = false;
  if (!SplitThree(args, alpha, alphaMissing)) return false;
  Triple v{};
  std::array<bool, 3> missing{};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!Resolve(args.items[i], form.scales[i], args.keywords, v[i], &missing[i])) return false;
  }
  colour = CssColour{space, form.values(v), missing, alpha, alphaMissing, form.legacy, false};
  return true;
}

// ---------------------------------------------------------------------------
// The forms with other counts.

// cmyk(c, m, y, k) and device-cmyk(c m y k [/ a]), naive conversion.
bool Cmyk(std::string_view name, Scanner& in, CssColour& colour) {
  Arguments args;
  if (!ReadArguments(in, args, true)) return false;
  if (args.count != 4 && !(args.count == 5 && name == "device-cmyk")) return false;
  std::array<double, 4> ink{};
  for (std::size_t i = 0; i < 4; ++i) {
    if (!Resolve(args.items[i], kFraction, nullptr, ink[i])) return false;
    ink[i] = std::clamp(ink[i], 0.0, 1.0);
  }
  const double k = 1.0 - ink[3];
  colour = LegacySrgb({(1.0 - ink[0]) * k, (1.0 - ink[1]) * k, (1.0 - ink[2]) * k});
  return true;
}

// The shaders' tuples: (0.047f, 0.133f, 0.220f, 1f), vec3(...), float4(...).
bool Tuple(Scanner& in, CssColour& colour) {
  Arguments args;
  if (!ReadArguments(in, args, true)) return false;
  const bool four = args.count == 4;
  if (args.slashAlpha || (args.count != 3 && !four)) return false;
  std::array<double, 4> v{0.0, 0.0, 0.0, 1.0};
  for (std::int32_t i = 0; i < args.count; ++i) {
    const Component& c = args.items[static_cast<std::size_t>(i)];
    if (c.unit != Unit::kNumber && c.unit != Unit::kFloat) return false;
    v[static_cast<std::size_t>(i)] = std::clamp(c.value, -kLargestNumber, kLargestNumber);
  }
  colour = LegacySrgb({v[0], v[1], v[2]});
  colour.alpha = std::clamp(v[3], 0.0, 1.0);
  return true;
}

// light-dark(light, dark): the light one, as a page without a dark scheme shows.
bool LightDark(Scanner& in, CssColour& colour, std::int32_t depth) {
  CssColour dark;
  in.SkipSpace();
  if (!ReadCssColour(in, colour, depth + 1)) return false;
  in.SkipSpace();
  if (!in.Take(',')) return false;
  in.SkipSpace();
  if (!ReadCssColour(in, dark, depth + 1)) return false;
  in.SkipSpace();
  return in.Take(')');
}

// ---------------------------------------------------------------------------
// color-mix(): CSS Color 5's mixing in a space, with premultiplied opacity
// and, in the polar spaces, a way round the hue circle.

enum class HueMethod { kShorter, kLonger, kIncreasing, kDecreasing };

struct MixSpace {
  std::string_view name;
  Space space;
};
constexpr std::array kMixSpaces{
    MixSpace{"srgb", Space::kSrgb},
    MixSpace{"srgb-linear", Space::kSrgbLinear},
    MixSpace{"display-p3", Space::kDisplayP3},
    MixSpace{"display-p3-linear", Space::kDisplayP3Linear},
    MixSpace{"a98-rgb", Space::kA98Rgb},
    MixSpace{"prophoto-rgb", Space::kProphotoRgb},
    MixSpace{"rec2020", Space::kRec2020},
    MixSpace{"lab", Space::kLab},
    MixSpace{"oklab", Space::kOklab},
    MixSpace{"xyz", Space::kXyzD65},
    MixSpace{"xyz-d50", Space::kXyzD50},
    MixSpace{"xyz-d65", Space::kXyzD65},
    MixSpace{"hsl", Space::kHsl},
    MixSpace{"hwb", Space::kHwb},
    MixSpace{"lch", Space::kLch},
    MixSpace{"oklch", Space::kOklch},
};

// "in <space> [<method> hue]", and the comma after it.
bool ReadMixMethod(Scanner& in, Space& space, HueMethod& method) {
  const std::string_view name = in.Identifier();
  const auto found = std::find_if(kMixSpaces.begin(), kMixSpaces.end(),
                                  [&](const MixSpace& m) { return m.name == name; });
  if (found == kMixSpaces.end()) return false;
  space = found->space;
  in.SkipSpace();
  if (IsPolar(space) && IsLetter(in.Peek())) {
    const std::string_view how = in.Identifier();
    if (how == "shorter") {
      method = HueMethod::kShorter;
    } else if (how == "longer") {
      method = HueMethod::kLonger;
    } else if (how == "increasing") {
      method = HueMethod::kIncreasing;
    } else if (how == "decreasing") {
      method = HueMethod::kDecreasing;
    } else {
      return false;
    }
    if (!in.SkipSpace() || in.Identifier() != "hue") return false;
    in.SkipSpace();
  }
  return in.Take(',');
}

bool LooksLikeShare(Scanner& in) {
  const std::size_t start = in.Position();
  const char c = in.Peek();
  bool share = IsDigit(c) || c == '.' ||
               ((c == '+' || c == '-') && (IsDigit(in.Peek(1)) || in.Peek(1) == '.'));
  if (!share && IsLetter(c)) share = IsMathFunction(in.Identifier()) && in.Peek() == '(';
  in.Seek(start);
  return share;
}

// A colour and its share, in either order; a share is a percentage from 0
// to 100 (-1 where none is given).
bool ReadMixItem(Scanner& in, CssColour& colour, double& share, std::int32_t depth) {
  share = -1.0;
  bool haveColour = false;
  for (std::int32_t part = 0; part < 2; ++part) {
    in.SkipSpace();
    if (in.AtEnd() || in.Peek() == ',' || in.Peek() == ')') break;
    if (share < 0.0 && LooksLikeShare(in)) {
      Component component;
      if (!ReadComponent(in, nullptr, component)) return false;
      if (component.unit != Unit::kPercent && component.unit != Unit::kMath) return false;
      if (!Resolve(component, kPercent100, nullptr, share)) return false;
      if (share < 0.0 || share > 100.0) return false;
      continue;
    }
    if (haveColour || !ReadCssColour(in, colour, depth + 1)) return false;
    haveColour = true;
  }
  return haveColour;
}

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

void FixHues(double& a, double& b, HueMethod method) {
  a = NormalizedHue(a);
  b = NormalizedHue(b);
  switch (method) {
    case HueMethod::kShorter:
      if (b - a > 180.0) {
        a += 360.0;
      } else if (b - a < -180.0) {
        b += 360.0;
      }
      break;
    case HueMethod::kLonger:
      if (b - a > 0.0 && b - a < 180.0) {
        a += 360.0;
      } else if (b - a > -180.0 && b - a <= 0.0) {
        b += 360.0;
      }
      break;
    case HueMethod::kIncreasing:
      if (b < a) b += 360.0;
      break;
    case HueMethod::kDecreasing:
      if (a < b) a += 360.0;
      break;
  }
}

CssColour Mix(CssColour a, CssColour b, Space space, HueMethod method, double t) {
  a = Convert(a, space);
  b = Convert(b, space);
  // A missing component takes the other colour's.
  for (std::size_t i = 0; i < 3; ++i) {
    if (a.missing[i] && !b.missing[i]) a.values[i] = b.values[i];
    if (b.missing[i] && !a.missing[i]) b.values[i] = a.values[i];
  }
  if (a.alphaMissing && !b.alphaMissing) a.alpha = b.alpha;
  if (b.alphaMissing && !a.alphaMissing) b.alpha = a.alpha;
  const bool polar = IsPolar(space);
  const std::size_t hue = HueIndex(space);
  if (polar) FixHues(a.values[hue], b.values[hue], method);
  CssColour out;
  out.space = space;
  out.alpha = Lerp(a.alpha, b.alpha, t);
  out.alphaMissing = a.alphaMissing && b.alphaMissing;
  for (std::size_t i = 0; i < 3; ++i) {
    out.missing[i] = a.missing[i] && b.missing[i];
    if (polar && i == hue) {
      out.values[i] = NormalizedHue(Lerp(a.values[i], b.values[i], t));
    } else {
      const double mixed = Lerp(a.values[i] * a.alpha, b.values[i] * b.alpha, t);
      out.values[i] = out.alpha == 0.0 ? mixed : mixed / out.alpha;
    }
  }
  return out;
}

bool ColourMix(Scanner& in, CssColour& colour, std::int32_t depth) {
  Space space = Space::kOklab;
  HueMethod method = HueMethod::kShorter;
  in.SkipSpace();
  const std::size_t start = in.Position();
  if (in.Identifier() == "in" && in.SkipSpace()) {
    if (!ReadMixMethod(in, space, method)) return false;
  } else {
    in.Seek(start);  // CSS Color 5 makes the method optional, oklab by default
  }
  CssColour first;
  CssColour second;
  double p1 = 0.0;
  double p2 = 0.0;
  if (!ReadMixItem(in, first, p1, depth)) return false;
  in.SkipSpace();
  if (!in.Take(',')) return false;
  if (!ReadMixItem(in, second, p2, depth)) return false;
  in.SkipSpace();
  if (!in.Take(')')) return false;
  if (p1 < 0.0 && p2 < 0.0) p1 = p2 = 50.0;
  if (p2 < 0.0) p2 = 100.0 - p1;
  if (p1 < 0.0) p1 = 100.0 - p2;
  const double sum = p1 + p2;
  if (sum <= 0.0) return false;
  if (first.current || second.current) {
    colour = CssColour{};
    colour.current = true;
    return true;
  }
  colour = Mix(first, second, space, method, p2 / sum);
  if (sum < 100.0) colour.alpha *= sum / 100.0;  // shares short of 100% leave it see-through
  return true;
}

// ---------------------------------------------------------------------------
// The last step.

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

// The OKLab lightness of a colour: as written for oklab() and oklch(), where
// a round trip through XYZ would blur the ends, converted for the rest.
double OklabLightness(Space space, const Triple& v) {
  if (space == Space::kOklab || space == Space::kOklch) return v[0];
  return XyzD65ToOklab(ToXyz(space, v))[0];
}

bool RoundsInside(const Triple& srgb) {
  return std::all_of(srgb.begin(), srgb.end(), [](double c) {
    const double scaled = c * 255.0;
    return scaled >= -0.5 && scaled < 255.5;  // also false for NaN
  });
}

}  // namespace

CssColour LegacySrgb(const Triple& srgb) {
  CssColour colour;
  colour.values = srgb;
  colour.legacy = true;
  return colour;
}

bool HexColour(std::string_view digits, CssColour& colour) {
  if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) {
    return false;
  }
  std::array<std::int32_t, 8> nibbles{};
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const char c = digits[i];
    nibbles[i] = IsDigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    if (nibbles[i] < 0) return false;
  }
  std::array<std::int32_t, 4> channels{0, 0, 0, 255};
  if (digits.size() <= 4) {
    for (std::size_t i = 0; i < digits.size(); ++i) channels[i] = nibbles[i] * 17;
  } else {
    for (std::size_t i = 0; i < digits.size() / 2; ++i) {
      channels[i] = nibbles[2 * i] * 16 + nibbles[2 * i + 1];
    }
  }
  colour = LegacySrgb({channels[0] / 255.0, channels[1] / 255.0, channels[2] / 255.0});
  colour.alpha = channels[3] / 255.0;
  return true;
}

bool IsColourFunction(std::string_view name) {
  return FindForm(name) != nullptr || name == "color" || name == "color-mix" ||
         name == "light-dark" || name == "cmyk" || name == "device-cmyk";
}

bool ReadThree(std::string_view text, const std::array<ChannelScale, 3>& scales,
               std::uint32_t plainNumbers, Triple& values) {
  Scanner in(text);
  Arguments args;
  if (!ReadArguments(in, args, false) || args.count != 3 || args.slashAlpha) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if ((plainNumbers >> i & 1u) != 0 && args.items[i].unit != Unit::kNumber) return false;
    if (!Resolve(args.items[i], scales[i], nullptr, values[i])) return false;
  }
  return true;
}

bool ReadFunction(std::string_view name, Scanner& in, CssColour& colour, std::int32_t depth) {
  if (depth > kDeepestColour) return false;
  if (name == "color-mix") return ColourMix(in, colour, depth);
  if (name == "light-dark") return LightDark(in, colour, depth);
  if (name == "cmyk" || name == "device-cmyk") return Cmyk(name, in, colour);
  if (name.empty() || name == "vec3" || name == "vec4" || name == "float3" || name == "float4") {
    return Tuple(in, colour);
  }
  const Form* form = FindForm(name);
  if (form == nullptr && name != "color") return false;
  CssColour origin;
  const Origin read = ReadOrigin(in, depth, origin);
  if (read == Origin::kBad) return false;
  const bool relative = read == Origin::kRead;
  if (relative && form != nullptr && form->keywords[0].empty()) return false;
  Space space = form != nullptr ? form->space : Space::kSrgb;
  if (form == nullptr) {  // color(): the space first
    in.SkipSpace();
    const PredefinedSpace* predefined = FindPredefined(in.Identifier());
    if (predefined == nullptr) return false;
    space = predefined->space;
    form = predefined->xyz ? &kColorXyzForm : &kColorForm;
  }
  if (relative && origin.current) {
    // Read on for the syntax's sake; the colour is the text's around it.
    CssColour ignored;
    CssColour stand;
    if (!ReadChannels(*form, space, in, &stand, ignored)) return false;
    colour = CssColour{};
    colour.current = true;
    return true;
  }
  return ReadChannels(*form, space, in, relative ? &origin : nullptr, colour);
}

bool ReadCssColour(Scanner& in, CssColour& colour, std::int32_t depth) {
  if (depth > kDeepestColour) return false;
  if (in.Take('#')) return HexColour(in.Identifier(), colour);
  const std::string_view word = in.Identifier();
  if (word.empty()) return false;
  if (in.Take('(')) return ReadFunction(word, in, colour, depth);
  if (word == "currentcolor") {
    colour = CssColour{};
    colour.current = true;
    return true;
  }
  if (word == "transparent") {
    colour = LegacySrgb({0.0, 0.0, 0.0});
    colour.alpha = 0.0;
    return true;
  }
  ColorValue named = 0;
  if (!FindNamedColour(word, named)) return false;
  colour = LegacySrgb(SrgbOf(named));
  return true;
}

ParsedColour NotAColour() { return {}; }

ParsedColour Finish(const CssColour& colour) {
  if (colour.current) {
    ParsedColour parsed;
    parsed.currentColour = true;
    return parsed;
  }
  const Triple v = Present(colour);
  ParsedColour parsed;
  Triple srgb = ToSrgb(colour.space, v);
  const double lightness = colour.legacy ? 0.5 : OklabLightness(colour.space, v);
  if (lightness >= 1.0 || lightness <= 0.0) {
    // White and black at the ends of OKLab lightness, whatever the chroma, as
    // CSS maps them before anything else: a trace of chroma at lightness 0
    // would otherwise round to a near-black, or its round trip land just
    // under 1 and map to a tint.
    const double end = lightness >= 1.0 ? 1.0 : 0.0;
    parsed = Colour({end, end, end});
    parsed.gamutMapped = !RoundsInside(srgb);
  } else if (colour.legacy) {
    for (double& c : srgb) c = std::isfinite(c) ? std::clamp(c, 0.0, 1.0) : 0.0;
    parsed = Colour(srgb);
  } else if (RoundsInside(srgb)) {
    parsed = Colour(srgb);
  } else {
    parsed = Colour(GamutMapToSrgb(ToPolar(XyzD65ToOklab(ToXyz(colour.space, v)))));
    parsed.gamutMapped = true;
  }
  parsed.alphaIgnored = colour.alphaMissing || colour.alpha < 1.0;
  return parsed;
}

}  // namespace quorvel
