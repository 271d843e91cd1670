// Reads a colour from text: every notation this program writes (the integer
// and the exact forms), CSS Color 4's rgb(), hsl(), hwb(), lab(), lch(),
// oklab(), oklch() and color() (srgb, srgb-linear, display-p3,
// display-p3-linear, a98-rgb, prophoto-rgb, rec2020, xyz, xyz-d50, xyz-d65)
// in modern or comma syntax, with percentages, "none", the angle units deg,
// grad, rad and turn and calc(); CSS Color 5's relative colours ("from"),
// color-mix() and light-dark(); the 148 CSS named colours and #rgb, #rgba,
// #rrggbb, #rrggbbaa, with or without the "#". Case, surrounding white space
// and full-width forms (code page 936) do not matter. Total: any text gives
// an answer.
#pragma once

#include <cstdint>
#include <string_view>

#include "colour/colour.h"
#include "colour/colour_space.h"

namespace quorvel {

// How a text of digits alone was read.
enum class BareReading { kNone, kHex, kColourValue, kRgbOrder };

struct ParsedColour {
  bool isColour = false;      // false: the text is not a colour; only currentColour may be set
  ColorValue colour = 0;      // the nearest 8-bit sRGB colour
  Triple srgb{};              // its channels from 0 to 1 before rounding
  bool alphaIgnored = false;  // the text gave an opacity other than full
  bool gamutMapped = false;   // outside sRGB: brought in by OKLCH chroma reduction
  // Hex digits without "#" (kHex), or digits read as a decimal number.
  BareReading bare = BareReading::kNone;
  std::int32_t moreColours = 0;  // colours after the first in a pasted text (pasted_colours.h)
  bool currentColour = false;    // "currentcolor": a colour, but none of its own
};

// How a number of digits alone such as "795192" reads: as the program's packed
// colour value (red + green * 256 + blue * 65536), in red, green, blue order,
// or, with three, six or eight digits, as a hex code without its "#" (any
// other number then reads as the colour value). Hex digits with letters
// ("0c2238") are a hex code whatever is asked.
enum class BareNumber { kColourValue, kRgbOrder, kHex };

ParsedColour ParseColour(std::string_view text, BareNumber bare = BareNumber::kColourValue);

// Looks up a CSS named colour, lower case; false when there is none.
bool FindNamedColour(std::string_view name, ColorValue& colour);

}  // namespace quorvel
