// The neighbours a designer looks at beside a colour: lighter and darker steps
// of its OKLCH lightness, and turns of its OKLCH hue. Every step keeps the
// colour's hue and chroma where sRGB holds them, and is brought into sRGB as
// the CSS parser brings a colour in (GamutMapToSrgb): chroma gives way first.
#pragma once

#include <vector>

#include "colour/colour.h"

namespace quorvel {

inline constexpr int kRampSteps = 9;
// The ramp's ends, in OKLab lightness: near black and near white, where a
// step still differs from black and white themselves.
inline constexpr double kRampDarkest = 0.15;
inline constexpr double kRampLightest = 0.97;

// `steps` colours (an odd count; an even one gains one, fewer than 1 is 1),
// darkest first, the middle one the colour itself. The lightness runs evenly
// from kRampDarkest to the colour's and on to kRampLightest; a colour darker or
// lighter than an end is the end on its side, so the ramp never turns back.
std::vector<ColorValue> LightnessRamp(ColorValue colour, int steps = kRampSteps);

// The colour with its OKLCH hue turned by `degrees`, lightness and chroma kept
// (a grey stays itself).
ColorValue RotateHue(ColorValue colour, double degrees);

struct HueRotations {
  ColorValue complement;    // 180°
  ColorValue analogous[2];  // -30°, +30°
  ColorValue triadic[2];    // -120°, +120°
};
// Where the turned colour leaves sRGB it comes back with less chroma, so the
// complement of such a complement is paler than the colour.
HueRotations HueRotationsOf(ColorValue colour);

}  // namespace quorvel
