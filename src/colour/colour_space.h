// Colour spaces as CSS Color 4 defines them, in double precision: the sRGB
// transfer function, its published matrices, D50 Lab through Bradford
// adaptation and OKLab. Formatting uses the forward direction and the colour
// parser the inverse one; each direction has its own published matrices, so
// the two do not share their arithmetic.
#pragma once

#include <array>

#include "colour/colour.h"

namespace quorvel {

using Triple = std::array<double, 3>;

// sRGB channels from 0 to 1 of the three channel bytes of a packed colour.
Triple SrgbOf(ColorValue colour);

// The sRGB transfer function, extended to negative values by reflection.
double SrgbToLinear(double channel);
double LinearToSrgb(double linear);
Triple SrgbToLinear(const Triple& srgb);
// SrgbToLinear(SrgbOf(colour)), from a table.
Triple LinearSrgbOf(ColorValue colour);
Triple LinearToSrgb(const Triple& linear);

Triple LinearSrgbToXyzD65(const Triple& linear);
Triple XyzD65ToLinearSrgb(const Triple& xyz);
Triple LinearP3ToXyzD65(const Triple& linear);
Triple XyzD65ToLinearP3(const Triple& xyz);
// The other predefined RGB spaces of CSS Color 4, gamma-encoded channels from
// 0 to 1 (extended by reflection) to XYZ and back: a98-rgb and rec2020 to D65,
// prophoto-rgb to D50 (its own white).
Triple A98RgbToXyzD65(const Triple& rgb);
Triple XyzD65ToA98Rgb(const Triple& xyz);
Triple Rec2020ToXyzD65(const Triple& rgb);
Triple XyzD65ToRec2020(const Triple& xyz);
Triple ProphotoRgbToXyzD50(const Triple& rgb);
Triple XyzD50ToProphotoRgb(const Triple& xyz);
// Bradford adaptation between the D65 and D50 whites.
Triple XyzD65ToD50(const Triple& xyz);
Triple XyzD50ToD65(const Triple& xyz);

// CIE Lab relative to a white: L from 0 to 100.
enum class White { kD50, kD65 };
Triple XyzToLab(const Triple& xyz, White white);
Triple LabToXyz(const Triple& lab, White white);

// OKLab relative to D65: L from 0 to 1.
Triple XyzD65ToOklab(const Triple& xyz);
Triple OklabToXyzD65(const Triple& oklab);

// Lightness, chroma and hue in [0, 360) degrees; hue 0 where chroma is 0.
Triple ToPolar(const Triple& lab);
Triple FromPolar(const Triple& lch);

// The cylindrical forms of sRGB: hue in degrees [0, 360), the other two from
// 0 to 100. Grey has hue 0.
Triple SrgbToHsl(const Triple& srgb);
Triple HslToSrgb(const Triple& hsl);
Triple SrgbToHwb(const Triple& srgb);
Triple HwbToSrgb(const Triple& hwb);
Triple SrgbToHsv(const Triple& srgb);
Triple HsvToSrgb(const Triple& hsv);
// Hue, saturation and intensity: intensity is the mean of the channels and the
// hue the angle in the chromaticity plane.
Triple SrgbToHsi(const Triple& srgb);
Triple HsiToSrgb(const Triple& hsi);

// Hue in degrees brought into [0, 360).
double NormalizedHue(double degrees);

// OKLCH chroma reduction into sRGB, as CSS Color 4 maps a colour into a
// gamut: deltaEOK against the clipped colour with a JND of 0.02.
Triple GamutMapToSrgb(const Triple& oklch);
// OKLCH of gamma-encoded sRGB, in or out of range.
Triple SrgbToOklch(const Triple& srgb);

}  // namespace quorvel
