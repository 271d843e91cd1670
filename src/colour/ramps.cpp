#include "colour/ramps.h"

#include <algorithm>
#include <cmath>

#include "colour/colour_space.h"

namespace quorvel {
namespace {

// Below this chroma a colour is a grey (as the parser takes an oklch() hue to
// be powerless): its steps are greys too, not tinted by a hue of rounding.
constexpr double kGreyChroma = 0.000004;

std::int32_t Byte(double channel) {
  return static_cast<std::int32_t>(std::clamp(std::floor(channel * 255.0 + 0.5), 0.0, 255.0));
}

ColorValue FromOklch(Triple oklch) {
  const bool grey = oklch[1] < kGreyChroma;
  if (grey) oklch[1] = 0.0;
  Triple srgb = GamutMapToSrgb(oklch);
  if (grey) srgb.fill((srgb[0] + srgb[1] + srgb[2]) / 3.0);
  return PackRgb(Byte(srgb[0]), Byte(srgb[1]), Byte(srgb[2]));
}

}  // namespace

std::vector<ColorValue> LightnessRamp(ColorValue colour, int steps) {
  colour &= 0xFFFFFF;
  steps = std::max(steps, 1) | 1;
  const int half = steps / 2;
  const Triple oklch = SrgbToOklch(SrgbOf(colour));
  const double darkest = std::min(kRampDarkest, oklch[0]);
  const double lightest = std::max(kRampLightest, oklch[0]);
  std::vector<ColorValue> ramp(static_cast<std::size_t>(steps));
  for (int i = 0; i < half; ++i) {
    const double share = static_cast<double>(i) / half;
    Triple step = oklch;
    step[0] = darkest + (oklch[0] - darkest) * share;
    ramp[static_cast<std::size_t>(i)] = FromOklch(step);
    step[0] = lightest - (lightest - oklch[0]) * share;
    ramp[static_cast<std::size_t>(steps - 1 - i)] = FromOklch(step);
  }
  ramp[static_cast<std::size_t>(half)] = colour;  // itself, not its round trip
  return ramp;
}

ColorValue RotateHue(ColorValue colour, double degrees) {
  colour &= 0xFFFFFF;
  Triple oklch = SrgbToOklch(SrgbOf(colour));
  if (oklch[1] < kGreyChroma) return colour;
  oklch[2] = NormalizedHue(oklch[2] + degrees);
  return FromOklch(oklch);
}

HueRotations HueRotationsOf(ColorValue colour) {
  return {RotateHue(colour, 180.0),
          {RotateHue(colour, -30.0), RotateHue(colour, 30.0)},
          {RotateHue(colour, -120.0), RotateHue(colour, 120.0)}};
}

}  // namespace quorvel
