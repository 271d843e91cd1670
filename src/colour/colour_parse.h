// Reads a colour from text, as pasted: every notation this program writes
// (the integer and the exact forms), CSS Color 4's rgb(), hsl(), hwb(), lab(),
// lch(), oklab(), oklch() and color() in modern or comma syntax, with
// percentages, "none" and the angle units deg, grad, rad and turn, the 148 CSS
// named colours and #rgb, #rgba, #rrggbb, #rrggbbaa. Case, surrounding white
// space and full-width forms (code page 936) do not matter. Total: any text
// gives an answer.
#pragma once

#include <string_view>

#include "colour/colour.h"
#include "colour/colour_space.h"

namespace quorvel {

struct ParsedColour {
  bool isColour = false;      // false: the text is not a colour, nothing else is set
  ColorValue colour = 0;      // the nearest 8-bit sRGB colour
  Triple srgb{};              // its channels from 0 to 1 before rounding
  bool alphaIgnored = false;  // the text gave an opacity other than full
  bool gamutMapped = false;   // outside sRGB: brought in by OKLCH chroma reduction
};

// How a bare decimal number such as "795192" reads: as the program's packed
// colour value (red + green * 256 + blue * 65536), or in red, green, blue order.
enum class BareNumber { kColourValue, kRgbOrder };

ParsedColour ParseColour(std::string_view text, BareNumber bare = BareNumber::kColourValue);

// Looks up a CSS named colour, lower case; false when there is none.
bool FindNamedColour(std::string_view name, ColorValue& colour);

}  // namespace quorvel
