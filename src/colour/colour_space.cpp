#include "colour/colour_space.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvel {

namespace {

using Matrix = std::array<Triple, 3>;

Triple Multiply(const Matrix& m, const Triple& v) {
  Triple out{};
  for (std::size_t i = 0; i < 3; ++i) {
    out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  }
  return out;
}

// The matrices exactly as CSS Color 4 publishes them: sRGB and display-p3 as
// the rational numbers derived from their chromaticities, Bradford and OKLab
// as decimals to 64-bit precision.
constexpr Matrix kLinearSrgbToXyz{{
    {506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
    {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
    {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270},
}};
constexpr Matrix kXyzToLinearSrgb{{
    {12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {705.0 / 12673, -2585.0 / 12673, 705.0 / 667},
}};
constexpr Matrix kLinearP3ToXyz{{
    {608311.0 / 1250200, 189793.0 / 714400, 198249.0 / 1000160},
    {35783.0 / 156275, 247089.0 / 357200, 198249.0 / 2500400},
    {0.0, 32229.0 / 714400, 5220557.0 / 5000800},
}};
constexpr Matrix kXyzToLinearP3{{
    {446124.0 / 178915, -333277.0 / 357830, -72051.0 / 178915},
    {-14852.0 / 17905, 63121.0 / 35810, 423.0 / 17905},
    {11844.0 / 330415, -50337.0 / 660830, 316169.0 / 330415},
}};
constexpr Matrix kLinearA98ToXyz{{
    {573536.0 / 994567, 263643.0 / 1420810, 187206.0 / 994567},
    {591459.0 / 1989134, 6239551.0 / 9945670, 374412.0 / 4972835},
    {53769.0 / 1989134, 351524.0 / 4972835, 4929758.0 / 4972835},
}};
constexpr Matrix kXyzToLinearA98{{
    {1829569.0 / 896150, -506331.0 / 896150, -308931.0 / 896150},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {16779.0 / 1248040, -147721.0 / 1248040, 1266979.0 / 1248040},
}};
constexpr Matrix kLinear2020ToXyz{{
    {63426534.0 / 99577255, 20160776.0 / 139408157, 47086771.0 / 278816314},
    {26158966.0 / 99577255, 472592308.0 / 697040785, 8267143.0 / 139408157},
    {0.0, 19567812.0 / 697040785, 295819943.0 / 278816314},
}};
constexpr Matrix kXyzToLinear2020{{
    {30757411.0 / 17917100, -6372589.0 / 17917100, -4539589.0 / 17917100},
    {-19765991.0 / 29648200, 47925759.0 / 29648200, 467509.0 / 29648200},
    {792561.0 / 44930125, -1921689.0 / 44930125, 42328811.0 / 44930125},
}};
// ProPhoto's primaries give no short fractions; CSS Color 4 publishes these to
// 64-bit precision.
constexpr Matrix kLinearProphotoToXyzD50{{
    {0.79776664490064230, 0.13518129740053308, 0.03134773412839220},
    {0.28807482881940130, 0.71183523424187300, 0.00008993693872564},
    {0.0, 0.0, 0.82510460251046020},
}};
constexpr Matrix kXyzD50ToLinearProphoto{{
    {1.34578688164715830, -0.25557208737979464, -0.05110186497554526},
    {-0.54463070512490190, 1.50824774284514680, 0.02052744743642139},
    {0.0, 0.0, 1.21196754563894520},
}};
constexpr Matrix kD65ToD50{{
    {1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
    {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
    {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371},
}};
constexpr Matrix kD50ToD65{{
    {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
    {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
    {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
}};
constexpr Matrix kXyzToLms{{
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
}};
constexpr Matrix kLmsToOklab{{
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
}};
constexpr Matrix kLmsToXyz{{
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
}};
constexpr Matrix kOklabToLms{{
    {1.0000000000000000, 0.3963377773761749, 0.2158037573099136},
    {1.0000000000000000, -0.1055613458156586, -0.0638541728258133},
    {1.0000000000000000, -0.0894841775298119, -1.2914855480194092},
}};

// The whites from their four-figure chromaticities.
constexpr Triple kD50{0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
constexpr Triple kD65{0.3127 / 0.3290, 1.0, (1.0 - 0.3127 - 0.3290) / 0.3290};

constexpr double kEpsilon = 216.0 / 24389;  // 6^3 / 29^3
constexpr double kKappa = 24389.0 / 27;     // 29^3 / 3^3

constexpr double kDegrees = 180.0 / std::numbers::pi;

const Triple& WhiteOf(White white) { return white == White::kD50 ? kD50 : kD65; }

Triple Map(const Triple& v, double (*f)(double)) { return {f(v[0]), f(v[1]), f(v[2])}; }

// Hue in degrees of the largest channel's sixth of the wheel; 0 for grey.
double HexHue(const Triple& rgb, double largest, double spread) {
  if (spread == 0.0) return 0.0;
  const auto [r, g, b] = rgb;
  double hue;
  if (largest == r) {
    hue = (g - b) / spread + (g < b ? 6.0 : 0.0);
  } else if (largest == g) {
    hue = (b - r) / spread + 2.0;
  } else {
    hue = (r - g) / spread + 4.0;
  }
  return NormalizedHue(hue * 60.0);
}

bool InUnitRange(const Triple& v) {
  return std::all_of(v.begin(), v.end(), [](double c) { return c >= 0.0 && c <= 1.0; });
}

Triple Clipped(const Triple& v) {
  return Map(v, [](double c) { return std::clamp(c, 0.0, 1.0); });
}

double DeltaEok(const Triple& lchA, const Triple& lchB) {
  const Triple a = FromPolar(lchA);
  const Triple b = FromPolar(lchB);
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

Triple OklchToSrgb(const Triple& lch) {
  return LinearToSrgb(XyzD65ToLinearSrgb(OklabToXyzD65(FromPolar(lch))));
}

// The transfer functions of the other RGB spaces, odd functions so that
// values below 0 mirror those above.
double SignedPower(double channel, double exponent) {
  return std::copysign(std::pow(std::abs(channel), exponent), channel);
}
// rec2020 is display-referred: CSS Color 4 now gives it the reference
// display's pure 2.4 gamma (BT.1886 with no black lift), not the camera curve.
constexpr double kRec2020Gamma = 2.4;
constexpr double kA98Gamma = 563.0 / 256;

double ProphotoToLinear(double channel) {
  if (std::abs(channel) <= 16.0 / 512) return channel / 16.0;
  return SignedPower(channel, 1.8);
}
double LinearToProphoto(double linear) {
  if (std::abs(linear) < 1.0 / 512) return 16.0 * linear;
  return SignedPower(linear, 1.0 / 1.8);
}

Triple Powered(const Triple& v, double exponent) {
  return {SignedPower(v[0], exponent), SignedPower(v[1], exponent), SignedPower(v[2], exponent)};
}

}  // namespace

Triple SrgbOf(ColorValue colour) {
  const auto bits = static_cast<std::uint32_t>(colour);
  return {(bits & 0xFFu) / 255.0, ((bits >> 8) & 0xFFu) / 255.0, ((bits >> 16) & 0xFFu) / 255.0};
}

double SrgbToLinear(double channel) {
  const double magnitude = std::abs(channel);
  if (magnitude <= 0.04045) return channel / 12.92;
  return std::copysign(std::pow((magnitude + 0.055) / 1.055, 2.4), channel);
}

double LinearToSrgb(double linear) {
  const double magnitude = std::abs(linear);
  if (magnitude <= 0.0031308) return 12.92 * linear;
  return std::copysign(1.055 * std::pow(magnitude, 1.0 / 2.4) - 0.055, linear);
}

Triple LinearSrgbOf(ColorValue colour) {
  // The 256 values the transfer function takes for channel bytes, computed once.
  static const std::array<double, 256> kLinear = [] {
    std::array<double, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = SrgbToLinear(i / 255.0);
    return table;
  }();
  const auto bits = static_cast<std::uint32_t>(colour);
  return {kLinear[bits & 0xFFu], kLinear[(bits >> 8) & 0xFFu], kLinear[(bits >> 16) & 0xFFu]};
}

Triple SrgbToLinear(const Triple& srgb) {
  return Map(srgb, static_cast<double (*)(double)>(&SrgbToLinear));
}
Triple LinearToSrgb(const Triple& linear) {
  return Map(linear, static_cast<double (*)(double)>(&LinearToSrgb));
}

Triple LinearSrgbToXyzD65(const Triple& linear) { return Multiply(kLinearSrgbToXyz, linear); }
Triple XyzD65ToLinearSrgb(const Triple& xyz) { return Multiply(kXyzToLinearSrgb, xyz); }
Triple LinearP3ToXyzD65(const Triple& linear) { return Multiply(kLinearP3ToXyz, linear); }
Triple XyzD65ToLinearP3(const Triple& xyz) { return Multiply(kXyzToLinearP3, xyz); }
Triple A98RgbToXyzD65(const Triple& rgb) {
  return Multiply(kLinearA98ToXyz, Powered(rgb, kA98Gamma));
}
Triple XyzD65ToA98Rgb(const Triple& xyz) {
  return Powered(Multiply(kXyzToLinearA98, xyz), 1.0 / kA98Gamma);
}
Triple Rec2020ToXyzD65(const Triple& rgb) {
  return Multiply(kLinear2020ToXyz, Powered(rgb, kRec2020Gamma));
}
Triple XyzD65ToRec2020(const Triple& xyz) {
  return Powered(Multiply(kXyzToLinear2020, xyz), 1.0 / kRec2020Gamma);
}
Triple ProphotoRgbToXyzD50(const Triple& rgb) {
  return Multiply(kLinearProphotoToXyzD50, Map(rgb, &ProphotoToLinear));
}
Triple XyzD50ToProphotoRgb(const Triple& xyz) {
  return Map(Multiply(kXyzD50ToLinearProphoto, xyz), &LinearToProphoto);
}

Triple XyzD65ToD50(const Triple& xyz) { return Multiply(kD65ToD50, xyz); }
Triple XyzD50ToD65(const Triple& xyz) { return Multiply(kD50ToD65, xyz); }

Triple XyzToLab(const Triple& xyz, White white) {
  const Triple& w = WhiteOf(white);
  Triple f{};
  for (std::size_t i = 0; i < 3; ++i) {
    const double ratio = xyz[i] / w[i];
    f[i] = ratio > kEpsilon ? std::cbrt(ratio) : (kKappa * ratio + 16.0) / 116.0;
  }
  return {116.0 * f[1] - 16.0, 500.0 * (f[0] - f[1]), 200.0 * (f[1] - f[2])};
}

Triple LabToXyz(const Triple& lab, White white) {
  const double f1 = (lab[0] + 16.0) / 116.0;
  const double f0 = lab[1] / 500.0 + f1;
  const double f2 = f1 - lab[2] / 200.0;
  const auto expand = [](double f) {
    const double cube = f * f * f;
    return cube > kEpsilon ? cube : (116.0 * f - 16.0) / kKappa;
  };
  const double y = lab[0] > kKappa * kEpsilon ? f1 * f1 * f1 : lab[0] / kKappa;
  const Triple& w = WhiteOf(white);
  return {expand(f0) * w[0], y * w[1], expand(f2) * w[2]};
}

Triple XyzD65ToOklab(const Triple& xyz) {
  return Multiply(kLmsToOklab,
                  Map(Multiply(kXyzToLms, xyz), [](double c) { return std::cbrt(c); }));
}

Triple OklabToXyzD65(const Triple& oklab) {
  return Multiply(kLmsToXyz, Map(Multiply(kOklabToLms, oklab), [](double c) { return c * c * c; }));
}

Triple ToPolar(const Triple& lab) {
  const double chroma = std::hypot(lab[1], lab[2]);
  const double hue = chroma == 0.0 ? 0.0 : NormalizedHue(std::atan2(lab[2], lab[1]) * kDegrees);
  return {lab[0], chroma, hue};
}

Triple FromPolar(const Triple& lch) {
  const double radians = lch[2] / kDegrees;
  return {lch[0], lch[1] * std::cos(radians), lch[1] * std::sin(radians)};
}

double NormalizedHue(double degrees) {
  if (!std::isfinite(degrees)) return 0.0;
  double hue = std::fmod(degrees, 360.0);
  if (hue < 0.0) hue += 360.0;
  return hue >= 360.0 ? 0.0 : hue;  // -1e-20 + 360 rounds to 360
}

Triple SrgbToHsl(const Triple& srgb) {
  const double largest = std::max({srgb[0], srgb[1], srgb[2]});
  const double smallest = std::min({srgb[0], srgb[1], srgb[2]});
  const double spread = largest - smallest;
  const double lightness = (largest + smallest) / 2.0;
  double saturation = 0.0;
  if (spread != 0.0 && lightness > 0.0 && lightness < 1.0) {
    saturation = (largest - lightness) / std::min(lightness, 1.0 - lightness);
  }
  return {HexHue(srgb, largest, spread), saturation * 100.0, lightness * 100.0};
}

Triple HslToSrgb(const Triple& hsl) {
  const double hue = NormalizedHue(hsl[0]);
  const double saturation = hsl[1] / 100.0;
  const double lightness = hsl[2] / 100.0;
  const double reach = saturation * std::min(lightness, 1.0 - lightness);
  const auto channel = [&](double n) {
    const double k = std::fmod(n + hue / 30.0, 12.0);
    return lightness - reach * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
  };
  return {channel(0.0), channel(8.0), channel(4.0)};
}

Triple SrgbToHwb(const Triple& srgb) {
  const double largest = std::max({srgb[0], srgb[1], srgb[2]});
  const double smallest = std::min({srgb[0], srgb[1], srgb[2]});
  return {HexHue(srgb, largest, largest - smallest), smallest * 100.0, (1.0 - largest) * 100.0};
}

Triple HwbToSrgb(const Triple& hwb) {
  const double white = hwb[1] / 100.0;
  const double black = hwb[2] / 100.0;
  if (white + black >= 1.0) {
    const double grey = white / (white + black);
    return {grey, grey, grey};
  }
  Triple rgb = HslToSrgb({hwb[0], 100.0, 50.0});
  for (double& c : rgb) c = c * (1.0 - white - black) + white;
  return rgb;
}

Triple SrgbToHsv(const Triple& srgb) {
  const double largest = std::max({srgb[0], srgb[1], srgb[2]});
  const double spread = largest - std::min({srgb[0], srgb[1], srgb[2]});
  const double saturation = largest == 0.0 ? 0.0 : spread / largest;
  return {HexHue(srgb, largest, spread), saturation * 100.0, largest * 100.0};
}

Triple HsvToSrgb(const Triple& hsv) {
  const double hue = NormalizedHue(hsv[0]);
  const double saturation = hsv[1] / 100.0;
  const double value = hsv[2] / 100.0;
  const auto channel = [&](double n) {
    const double k = std::fmod(n + hue / 60.0, 6.0);
    return value - value * saturation * std::max(0.0, std::min({k, 4.0 - k, 1.0}));
  };
  return {channel(5.0), channel(3.0), channel(1.0)};
}

Triple SrgbToHsi(const Triple& srgb) {
  const auto [r, g, b] = srgb;
  const double intensity = (r + g + b) / 3.0;
  const double smallest = std::min({r, g, b});
  const double saturation = intensity <= 0.0 ? 0.0 : 1.0 - smallest / intensity;
  // The angle of the arccos definition, taken with atan2 so that it stays
  // accurate near the axes.
  const double x = 2.0 * r - g - b;
  const double y = std::sqrt(3.0) * (g - b);
  const double hue = (x == 0.0 && y == 0.0) ? 0.0 : NormalizedHue(std::atan2(y, x) * kDegrees);
  return {hue, saturation * 100.0, intensity * 100.0};
}

Triple HsiToSrgb(const Triple& hsi) {
  double hue = NormalizedHue(hsi[0]);
  const double saturation = hsi[1] / 100.0;
  const double intensity = hsi[2] / 100.0;
  // Within each third of the wheel the channel behind the hue is the smallest.
  const int third = hue < 120.0 ? 0 : hue < 240.0 ? 1 : 2;
  hue -= 120.0 * third;
  const double low = intensity * (1.0 - saturation);
  const double lead =
      intensity * (1.0 + saturation * std::cos(hue / kDegrees) / std::cos((60.0 - hue) / kDegrees));
  const double rest = 3.0 * intensity - low - lead;
  switch (third) {
    case 0: return {lead, rest, low};
    case 1: return {low, lead, rest};
    default: return {rest, low, lead};
  }
}

Triple SrgbToOklch(const Triple& srgb) {
  return ToPolar(XyzD65ToOklab(LinearSrgbToXyzD65(SrgbToLinear(srgb))));
}

Triple GamutMapToSrgb(const Triple& oklch) {
  if (oklch[0] >= 1.0) return {1.0, 1.0, 1.0};
  if (oklch[0] <= 0.0) return {0.0, 0.0, 0.0};
  const Triple origin = OklchToSrgb(oklch);
  if (InUnitRange(origin)) return origin;
  constexpr double kJnd = 0.02;
  constexpr double kTolerance = 0.0001;
  Triple current = oklch;
  Triple clipped = Clipped(origin);
  if (DeltaEok(SrgbToOklch(clipped), current) < kJnd) return clipped;
  double low = 0.0;
  double high = oklch[1];
  bool lowInGamut = true;
  while (high - low > kTolerance) {
    current[1] = (low + high) / 2.0;
    const Triple candidate = OklchToSrgb(current);
    if (lowInGamut && InUnitRange(candidate)) {
      low = current[1];
      continue;
    }
    clipped = Clipped(candidate);
    const double difference = DeltaEok(SrgbToOklch(clipped), current);
    if (difference < kJnd) {
      if (kJnd - difference < kTolerance) break;
      lowInGamut = false;
      low = current[1];
    } else {
      high = current[1];
    }
  }
  return clipped;
}

}  // namespace quorvel
