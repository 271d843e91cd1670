/*
 * Turns a colour into the numeric notations of one constant table and writes them as text. Each
 * entry names a function yielding up to four values already in their written unit; RoundAll scales
 * each to a whole number at its decimals, wraps the hue into one turn and zeroes it when the
 * chroma component rounds to 0; AppendComponent writes each through AppendScaled with its unit.
 * FormatNumeric joins the components between the entry's open, separator and close texts, with the
 * table's decimals or the caller's. Lookups by key or space scan the table for the first match,
 * else null.
 */
#include "colour/numeric_notations.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "colour/colour_space.h"
#include "colour/notations.h"

namespace quorvel {

namespace {

// One entry per allowed count of decimals, 0 through 9, which is why every index into it goes
// through ClampDecimals first.
constexpr std::array<std::int64_t, 10> kPowers{
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};

std::int32_t ClampDecimals(std::int32_t decimals) { return std::clamp(decimals, 0, 9); }

// value * 10^decimals to the nearest whole number, halves away from zero.
std::int64_t Scaled(double value, std::int32_t decimals) {
  // NaN and infinities become 0 rather than reaching llround.
  if (!std::isfinite(value)) return 0;
  // Values are clamped to ±1e15, so the product can reach 1e24; the second clamp to ±4e18 keeps it
  // inside int64 before llround, which rounds halves away from zero.
  const double scaled =
      std::clamp(value, -1e15, 1e15) * static_cast<double>(kPowers[ClampDecimals(decimals)]);
  return std::llround(std::clamp(scaled, -4e18, 4e18));
}

void AppendScaled(Text& out, std::int64_t scaled, std::int32_t decimals, bool keepZeros) {
  decimals = ClampDecimals(decimals);
  if (scaled < 0) out.push_back('-');  // zero has no sign
  // Negating as unsigned gives the magnitude even for the most negative int64.
  const std::uint64_t magnitude =
      scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  const auto power = static_cast<std::uint64_t>(kPowers[decimals]);
  std::array<char, 24> buffer{};
  // The whole part is written first; e.g. scaled -12340 at 3 decimals writes "-12" here and leaves
  // fraction 340.
  auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude / power).ptr;
  out.append(buffer.data(), end);
  if (decimals == 0) return;
  std::uint64_t fraction = magnitude % power;
  std::int32_t digits = decimals;
  // Without keepZeros the fraction loses its trailing zeros, 340 becoming 34 in 2 digits for
  // "-12.34", and a zero fraction writes no point at all; with keepZeros it stays "-12.340".
  if (!keepZeros) {
    if (fraction == 0) return;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
  }
  std::array<char, 10> fractionText{};
  // Digits fill from the right so leading zeros survive: fraction 5 in 3 digits gives "005".
  for (std::int32_t i = digits - 1; i >= 0; --i) {
    fractionText[static_cast<std::size_t>(i)] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  out.push_back('.');
  out.append(fractionText.data(), static_cast<std::size_t>(digits));
}

// sRGB is made linear before the matrix to XYZ under D65; every Lab, Oklab, P3 and XYZ notation
// below starts from this.
Triple XyzOf(ColorValue colour) { return LinearSrgbToXyzD65(LinearSrgbOf(colour)); }

// Three-component notations get a fourth value of 0, which FormatNumeric never writes since their
// count is 3.
Quad Padded(const Triple& t) { return {t[0], t[1], t[2], 0.0}; }

Quad HslValues(ColorValue colour) { return Padded(SrgbToHsl(SrgbOf(colour))); }
Quad HwbValues(ColorValue colour) { return Padded(SrgbToHwb(SrgbOf(colour))); }
// Lab and LCH adapt XYZ to D50 before Lab, while CieLabValues below uses the D65 values directly.
Quad LabValues(ColorValue colour) {
  return Padded(XyzToLab(XyzD65ToD50(XyzOf(colour)), White::kD50));
}
Quad LchValues(ColorValue colour) {
  return Padded(ToPolar(XyzToLab(XyzD65ToD50(XyzOf(colour)), White::kD50)));
}
Quad OklabValues(ColorValue colour) {
  Triple oklab = XyzD65ToOklab(XyzOf(colour));
  oklab[0] *= 100.0;  // written as a percentage
  return Padded(oklab);
}
Quad OklchValues(ColorValue colour) {
  Triple oklch = ToPolar(XyzD65ToOklab(XyzOf(colour)));
  oklch[0] *= 100.0;
  return Padded(oklch);
}
Quad DisplayP3Values(ColorValue colour) {
  return Padded(LinearToSrgb(XyzD65ToLinearP3(XyzOf(colour))));
}
Quad XyzD65Values(ColorValue colour) { return Padded(XyzOf(colour)); }
Quad CieLabValues(ColorValue colour) { return Padded(XyzToLab(XyzOf(colour), White::kD65)); }
Quad HsiValues(ColorValue colour) { return Padded(SrgbToHsi(SrgbOf(colour))); }
Quad NcolValues(ColorValue colour) {
  // E.g. an HWB hue of 90 degrees becomes 150 below, which AppendComponent later writes as "Y50".
  Triple hwb = SrgbToHwb(SrgbOf(colour));
  hwb[0] /= 0.6;  // a hundred to each sixth of the wheel
  return Padded(hwb);
}
Quad HsvValues(ColorValue colour) {
  // HsvOf already rounds to whole numbers, so these values match the table's 0 decimals exactly.
  const HueSaturation hsv = HsvOf(colour);
  return {static_cast<double>(hsv.hue), static_cast<double>(hsv.saturation),
          static_cast<double>(hsv.level), 0.0};
}

// numerator / denominator in whole percent, halves up, from exact integers.
double PercentOf(std::int32_t numerator, std::int32_t denominator) {
  // Only CMYK of black reaches this, giving cyan, magenta and yellow 0 while key is 100.
  if (denominator == 0) return 0.0;
  // E.g. 1 of 8 gives (200 + 8) / 16 = 13, the 12.5 rounded up.
  const std::int32_t percent = (200 * numerator + denominator) / (2 * denominator);
  return static_cast<double>(percent);
}

// Key is the share of 255 the largest channel lacks, and each other ink its channel's shortfall
// from that largest: red 255, green 128, blue 0 gives 0, 50, 100 and 0.
Quad CmykValues(ColorValue colour) {
  const auto bits = static_cast<std::uint32_t>(colour);
  const auto r = static_cast<std::int32_t>(bits & 0xFFu);
  const auto g = static_cast<std::int32_t>((bits >> 8) & 0xFFu);
  const auto b = static_cast<std::int32_t>((bits >> 16) & 0xFFu);
  const std::int32_t largest = std::max({r, g, b});
  return {PercentOf(largest - r, largest), PercentOf(largest - g, largest),
          PercentOf(largest - b, largest), PercentOf(255 - largest, 255)};
}

Quad Vec4Values(ColorValue colour) {
  const Triple srgb = SrgbOf(colour);
  // Alpha is always 1, written as "1f" with its 0 decimals.
  return {srgb[0], srgb[1], srgb[2], 1.0};
}

constexpr ComponentForm Plain(const char* name, std::int32_t decimals) {
  return {name, "", decimals, false};
}
constexpr ComponentForm Percent(const char* name, std::int32_t decimals) {
  return {name, "%", decimals, false};
}
// More decimals than our parser needs, so that Chromium reads the colour back
// too (tests/unit/colour/reference/browser_check.py measures it).
constexpr ComponentForm ForBrowsers(ComponentForm form, std::int32_t extra) {
  // E.g. ForBrowsers(Percent("l", 2), 2) writes 4 decimals and records 2 of them in forBrowsers.
  form.decimals += extra;
  form.forBrowsers = extra;
  return form;
}

// The decimals are the fewest that bring every colour back, each component on
// its own, and for lab, lch, display-p3 and xyz-d65 those that a browser
// needs beyond them; colour_exhaustive_test checks all 16,777,216 colours and
// that one decimal fewer than our own parser needs anywhere loses some.
constexpr std::array kNotations{
    NumericNotation{"css-hsl-exact",
                    "hsl",
                    "hsl(",
                    ", ",
                    ")",
                    3,
                    {Plain("h", 1), Percent("s", 1), Percent("l", 2)},
                    &HslValues,
                    HueForm::kDegrees,
                    1},
    NumericNotation{"css-hwb",
                    "hwb",
                    "hwb(",
                    " ",
                    ")",
                    3,
                    {Plain("h", 1), Percent("w", 1), Percent("b", 1)},
                    &HwbValues,
                    HueForm::kDegrees,
                    -1},
    NumericNotation{"css-lab",
                    "lab",
                    "lab(",
                    " ",
                    ")",
                    3,
                    {ForBrowsers(Percent("l", 2), 2), ForBrowsers(Plain("a", 2), 2),
                     ForBrowsers(Plain("b", 2), 2)},
                    &LabValues,
                    HueForm::kNone,
                    -1},
    NumericNotation{"css-lch",
                    "lch",
                    "lch(",
                    " ",
                    ")",
                    3,
                    {ForBrowsers(Percent("l", 2), 2), ForBrowsers(Plain("c", 2), 2),
                     ForBrowsers(Plain("h", 3), 1)},
                    &LchValues,
                    HueForm::kDegrees,
                    1},
    NumericNotation{"css-oklab",
                    "oklab",
                    "oklab(",
                    " ",
                    ")",
                    3,
                    {Percent("l", 2), Plain("a", 5), Plain("b", 5)},
                    &OklabValues,
                    HueForm::kNone,
                    -1},
    NumericNotation{"css-oklch",
                    "oklch",
                    "oklch(",
                    " ",
                    ")",
                    3,
                    {Percent("l", 2), Plain("c", 5), Plain("h", 3)},
                    &OklchValues,
                    HueForm::kDegrees,
                    1},
    NumericNotation{"css-display-p3",
                    "p3",
                    "color(display-p3 ",
                    " ",
                    ")",
                    3,
                    {ForBrowsers(Plain("r", 4), 1), ForBrowsers(Plain("g", 4), 1),
                     ForBrowsers(Plain("b", 4), 1)},
                    &DisplayP3Values,
                    HueForm::kNone,
                    -1},
    NumericNotation{"css-xyz-d65",
                    "xyz",
                    "color(xyz-d65 ",
                    " ",
                    ")",
                    3,
                    {ForBrowsers(Plain("x", 5), 1), ForBrowsers(Plain("y", 4), 1),
                     ForBrowsers(Plain("z", 4), 1)},
                    &XyzD65Values,
                    HueForm::kNone,
                    -1},
    NumericNotation{"cie-lab-d65",
                    "cielab",
                    "L*a*b*(",
                    ", ",
                    ")",
                    3,
                    {Plain("l", 2), Plain("a", 3), Plain("b", 2)},
                    &CieLabValues,
                    HueForm::kNone,
                    -1},
    NumericNotation{"hsi",
                    "hsi",
                    "hsi(",
                    ", ",
                    ")",
                    3,
                    {Plain("h", 1), Percent("s", 1), Percent("i", 2)},
                    &HsiValues,
                    HueForm::kDegrees,
                    1},
    NumericNotation{"ncol",
                    "ncol",
                    "",
                    ", ",
                    "",
                    3,
                    {Plain("h", 1), Percent("w", 1), Percent("b", 1)},
                    &NcolValues,
                    HueForm::kNcol,
                    -1},
    NumericNotation{"hsv",
                    "hsv",
                    "hsv(",
                    ", ",
                    ")",
                    3,
                    {Plain("h", 0), Percent("s", 0), Percent("v", 0)},
                    &HsvValues,
                    HueForm::kDegrees,
                    -1},
    NumericNotation{"cmyk",
                    "cmyk",
                    "cmyk(",
                    ", ",
                    ")",
                    4,
                    {Percent("c", 0), Percent("m", 0), Percent("y", 0), Percent("k", 0)},
                    &CmykValues,
                    HueForm::kNone,
                    -1},
    NumericNotation{"vec4",
                    "vec4",
                    "(",
                    ", ",
                    ")",
                    4,
                    {ComponentForm{"r", "f", 3, true}, ComponentForm{"g", "f", 3, true},
                     ComponentForm{"b", "f", 3, true}, ComponentForm{"a", "f", 0, false}},
                    &Vec4Values,
                    HueForm::kNone,
                    -1},
};

// The hue is the component named "h"; -1 when the notation has no hue or no component is so named.
std::int32_t HueIndex(const NumericNotation& notation) {
  if (notation.hue == HueForm::kNone) return -1;
  for (std::int32_t i = 0; i < notation.count; ++i) {
    if (std::string_view(notation.components[i].name) == "h") return i;
  }
  return -1;
}

struct Rounded {
  std::array<std::int64_t, 4> scaled;
};

Rounded RoundAll(const NumericNotation& notation, ColorValue colour, const Decimals& decimals) {
  const Quad values = notation.values(colour);
  Rounded rounded{};
  for (std::int32_t i = 0; i < notation.count; ++i) {
    rounded.scaled[i] = Scaled(values[i], decimals[i]);
  }
  const std::int32_t hue = HueIndex(notation);
  if (hue >= 0) {
    // The turn is counted in the scaled unit: at 1 decimal a degree hue wraps at 3600 and the NCol
    // hue at 6000.
    const std::int64_t turn =
        (notation.hue == HueForm::kNcol ? 600 : 360) * kPowers[ClampDecimals(decimals[hue])];
    std::int64_t& h = rounded.scaled[hue];
    // C++ % keeps the sign of the dividend, so the turn is added back: -4 (from -0.4°) becomes
    // 3596, written 359.6, and 3600 (from 359.96) becomes 0.
    h = ((h % turn) + turn) % turn;
    // The test uses the already rounded chroma, so a chroma written as 0 always comes with hue 0.
    if (notation.chroma >= 0 && rounded.scaled[notation.chroma] == 0) h = 0;
  }
  return rounded;
}

void AppendComponent(Text& out, const NumericNotation& notation, const Rounded& rounded,
                     const Decimals& decimals, std::int32_t i) {
  const ComponentForm& form = notation.components[i];
  std::int64_t scaled = rounded.scaled[i];
  // After the wrap in RoundAll the NCol hue is below 600 × 10^decimals, so dividing by a sixth
  // picks one of the six letters; at 1 decimal 1500 gives 'Y' and leaves 500, written "50".
  if (i == 0 && notation.hue == HueForm::kNcol) {
    const std::int64_t sixth = 100 * kPowers[ClampDecimals(decimals[i])];
    out.push_back("RYGCBM"[scaled / sixth]);
    scaled %= sixth;
  }
  AppendScaled(out, scaled, decimals[i], form.keepZeros);
  out += form.unit;
}

// All four slots are copied; a three-component notation's fourth is never read.
Decimals TableDecimals(const NumericNotation& notation) {
  Decimals decimals{};
  for (std::size_t i = 0; i < decimals.size(); ++i) decimals[i] = notation.components[i].decimals;
  return decimals;
}

}  // namespace

std::span<const NumericNotation> NumericNotations() { return kNotations; }

// Linear scan over the table; null when no key matches.
const NumericNotation* FindNumericNotation(std::string_view key) {
  for (const NumericNotation& n : kNotations) {
    if (n.key == key) return &n;
  }
  return nullptr;
}

const NumericNotation* FindNumericSpace(std::string_view space) {
  for (const NumericNotation& n : kNotations) {
    if (n.space == space) return &n;
  }
  return nullptr;
}

Text FormatNumeric(const NumericNotation& notation, ColorValue colour) {
  return FormatNumeric(notation, colour, TableDecimals(notation));
}

// The caller's decimals govern both rounding and writing, so the hue wrap and the NCol letter use
// the same scale as the digits.
Text FormatNumeric(const NumericNotation& notation, ColorValue colour, const Decimals& decimals) {
  const Rounded rounded = RoundAll(notation, colour, decimals);
  Text out = notation.open;
  for (std::int32_t i = 0; i < notation.count; ++i) {
    if (i > 0) out += notation.separator;
    AppendComponent(out, notation, rounded, decimals, i);
  }
  out += notation.close;
  return out;
}

Text FormatComponent(const NumericNotation& notation, ColorValue colour, std::int32_t index) {
  Text out;
  // An index outside 0..count-1 gives empty text.
  if (index < 0 || index >= notation.count) return out;
  const Decimals decimals = TableDecimals(notation);
  // All components are rounded, not only this one, so a hue still sees the chroma that zeroes it.
  AppendComponent(out, notation, RoundAll(notation, colour, decimals), decimals, index);
  return out;
}

// The same rounding and writing as one component, without a unit.
Text DecimalText(double value, std::int32_t decimals, bool keepZeros) {
  Text out;
  AppendScaled(out, Scaled(value, decimals), decimals, keepZeros);
  return out;
}

}  // namespace quorvel
