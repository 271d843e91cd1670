// How a colour is seen with a colour-vision deficiency, computed in linear
// light: sRGB decoded, a matrix, clamped to the gamut, encoded again.
//
// Protanomaly, deuteranomaly and tritanomaly use the matrices of Machado,
// Oliveira and Fernandes (2009) for each tenth of severity (10 tenths is
// protanopia, deuteranopia, tritanopia). For tritanopia their model was chosen
// over the two half-planes of Brettel, Viénot and Mollon (1997) so that all
// three types come from one published table through one pipeline, with a
// severity for each; Brettel's method needs cone fundamentals and anchor
// wavelengths, and its precomputed sRGB forms differ from source to source.
// Achromatopsia sees the relative luminance as a grey.
#pragma once

#include <cstdint>

#include "colour/colour.h"
#include "colour/colour_space.h"

namespace quorvel {

enum class Vision : std::int32_t { kNormal, kProtan, kDeutan, kTritan, kAchroma };

inline constexpr std::int32_t kFullSeverity = 10;  // in tenths

// Linear sRGB in, linear sRGB out (not clamped). Tenths outside 0..10 are
// brought into it.
Triple SimulateLinear(const Triple& linear, Vision vision, std::int32_t tenths = kFullSeverity);
// A packed colour as seen, packed, each channel rounded to the nearest byte.
ColorValue SimulateVision(ColorValue colour, Vision vision, std::int32_t tenths = kFullSeverity);

}  // namespace quorvel
