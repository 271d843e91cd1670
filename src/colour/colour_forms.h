// The colour forms inside the parser: a colour as CSS holds it (a space, its
// three channels, which of them are missing, an opacity), the functions that
// write one (rgb() ... oklch(), color(), relative colours, color-mix(),
// light-dark() and this program's own forms), and the step to the nearest
// 8-bit sRGB colour. Internal to colour_parse.cpp and pasted_colour.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "colour/colour_parse.h"
#include "colour/colour_space.h"
#include "colour/css_calc.h"
#include "colour/css_scanner.h"

namespace quorvel {

enum class Space : std::uint8_t {
  kSrgb,
  kSrgbLinear,
  kDisplayP3,
  kDisplayP3Linear,
  kA98Rgb,
  kProphotoRgb,
  kRec2020,
  kXyzD50,
  kXyzD65,
  kLab,
  kLch,
  kOklab,
  kOklch,
  kHsl,
  kHwb,
};

struct CssColour {
  Space space = Space::kSrgb;
  Triple values{};
  std::array<bool, 3> missing{};  // "none", or carried over as missing from another space
  double alpha = 1.0;
  bool alphaMissing = false;
  bool legacy = false;   // sRGB forms (rgb(), hsl(), hex, named...): clamped, never mapped
  bool current = false;  // currentcolor: no colour of its own
};

// Colours nested deeper than this (relative origins, color-mix() inside
// color-mix()) are not read.
constexpr std::int32_t kDeepestColour = 8;

// A CSS colour at the scanner: a hex code, a named colour, transparent,
// currentcolor or a colour function.
bool ReadCssColour(Scanner& in, CssColour& colour, std::int32_t depth);
// The function whose name and opening bracket the scanner has just passed,
// to its closing bracket.
bool ReadFunction(std::string_view name, Scanner& in, CssColour& colour, std::int32_t depth);
bool IsColourFunction(std::string_view name);

// Three components separated by commas or white space, filling the whole
// text, as the lists "12, 34, 56" and NCol's write them; a component whose
// bit is set in plainNumbers must be a plain number.
bool ReadThree(std::string_view text, const std::array<ChannelScale, 3>& scales,
               std::uint32_t plainNumbers, Triple& values);

// #rgb, #rgba, #rrggbb, #rrggbbaa without the "#".
bool HexColour(std::string_view digits, CssColour& colour);
CssColour LegacySrgb(const Triple& srgb);

// The nearest 8-bit sRGB colour: legacy forms clamped, the rest taken when
// they round inside sRGB and otherwise gamut-mapped as CSS Color 4 maps.
ParsedColour Finish(const CssColour& colour);
ParsedColour NotAColour();

}  // namespace quorvel
