// Notations written as numbers with units: the exact CSS ones (hsl, hwb, lab,
// lch, oklab, oklch, display-p3, xyz-d65) and the other spaces pickers show
// (CIE L*a*b* D65, HSI, NCol, HSV, CMYK, VEC4). Each component is written with
// the table's number of decimals, trailing zeros dropped, never as "-0" and
// never with an exponent; a hue that rounds to a full turn is written as 0.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "colour/colour.h"

namespace quorvel {

using Quad = std::array<double, 4>;
using Decimals = std::array<std::int32_t, 4>;

struct ComponentForm {
  const char* name;  // as templates name it: %{lab.l}
  const char* unit;  // written after the number: "%", "f" or nothing
  std::int32_t decimals;
  bool keepZeros;  // a fixed number of decimals (VEC4), not the shortest
  // Of the decimals, those beyond the fewest that bring every colour back in
  // our own parser: what a browser's single-precision arithmetic needs to
  // read the text back as the same colour too.
  std::int32_t forBrowsers = 0;
};

enum class HueForm {
  kNone,     // no hue component
  kDegrees,  // the component named "h" in degrees, [0, 360)
  kNcol,     // the "h" component in hundredths of a sixth of the wheel, written "R50"
};

struct NumericNotation {
  std::string_view key;    // the notation's stable key
  std::string_view space;  // how templates name its components
  const char* open;
  const char* separator;
  const char* close;
  std::int32_t count;  // 3 or 4 components
  std::array<ComponentForm, 4> components;
  Quad (*values)(ColorValue);  // each component in the unit it is written in
  HueForm hue;
  // When this component rounds to 0 the hue means nothing and is written 0;
  // -1 where grey already has hue 0.
  std::int32_t chroma;
};

std::span<const NumericNotation> NumericNotations();
const NumericNotation* FindNumericNotation(std::string_view key);
// By the name templates use for its components ("lab", "oklch", ...).
const NumericNotation* FindNumericSpace(std::string_view space);

Text FormatNumeric(const NumericNotation& notation, ColorValue colour);
// The same with other decimals, to show what fewer would lose.
Text FormatNumeric(const NumericNotation& notation, ColorValue colour, const Decimals& decimals);
// One component as written, with its unit; the hue of NCol with its letter.
Text FormatComponent(const NumericNotation& notation, ColorValue colour, std::int32_t index);

// value rounded to the given decimals (0..9), halves away from zero; the
// shortest form unless keepZeros, never "-0", never an exponent. Values
// beyond +-1e15 are clamped there.
Text DecimalText(double value, std::int32_t decimals, bool keepZeros = false);

}  // namespace quorvel
