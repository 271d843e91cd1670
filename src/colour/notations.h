// The colour in the notations people paste elsewhere: "R, G, B", CSS rgb()
// and hsl(), HSV and the pointer's coordinates. Channels are bytes 1..3 of the
// value, as ChannelText reads them, so every value has an answer.
#pragma once

#include <cstdint>

#include "colour/colour.h"

namespace quorvel {

// Whole numbers, each rounded to nearest with halves away from zero: hue in
// 0..359 degrees, the other two in 0..100 percent. Grey has hue and saturation 0.
struct HueSaturation {
  std::int32_t hue;
  std::int32_t saturation;
  std::int32_t level;  // lightness for HSL, value for HSV
};

HueSaturation HslOf(ColorValue colour);
HueSaturation HsvOf(ColorValue colour);

Text FormatRgbList(ColorValue colour);                   // "12, 34, 56"
Text FormatCssRgb(ColorValue colour);                    // "rgb(12, 34, 56)"
Text FormatCssHsl(ColorValue colour);                    // "hsl(210, 65%, 13%)"
Text FormatHsv(ColorValue colour);                       // "hsv(210, 79%, 22%)"
Text FormatCoordinates(std::int32_t x, std::int32_t y);  // "250, 70"

}  // namespace quorvel
