#include "colour/notations.h"

#include <algorithm>
#include <cstdlib>

namespace quorvel {

namespace {

struct Channels {
  std::int32_t red, green, blue;
};

Channels ChannelsOf(ColorValue colour) {
  const auto bits = static_cast<std::uint32_t>(colour);
  return {static_cast<std::int32_t>(bits & 0xFFu), static_cast<std::int32_t>((bits >> 8) & 0xFFu),
          static_cast<std::int32_t>((bits >> 16) & 0xFFu)};
}

// numerator / denominator to the nearest whole number, halves up; both are
// non-negative and small, so the exact fraction decides, not a double's guess.
std::int32_t RoundedRatio(std::int32_t numerator, std::int32_t denominator) {
  return (2 * numerator + denominator) / (2 * denominator);
}

std::int32_t Percent(std::int32_t part, std::int32_t whole) {
  return whole == 0 ? 0 : RoundedRatio(100 * part, whole);
}

// Degrees on the colour wheel from the largest channel and the spread.
std::int32_t HueOf(const Channels& c, std::int32_t largest, std::int32_t spread) {
  if (spread == 0) {
    return 0;
  }
  // Sixths of the wheel, counted in units of spread so that the hue stays exact.
  std::int32_t sixths;
  if (largest == c.red) {
    sixths = c.green - c.blue;
    if (sixths < 0) {
      sixths += 6 * spread;
    }
  } else if (largest == c.green) {
    sixths = c.blue - c.red + 2 * spread;
  } else {
    sixths = c.red - c.green + 4 * spread;
  }
  const std::int32_t hue = RoundedRatio(60 * sixths, spread);
  return hue == 360 ? 0 : hue;
}

Text Triple(std::string_view before, std::int32_t a, std::string_view between, std::int32_t b,
            std::string_view between2, std::int32_t c, std::string_view after) {
  return JoinTexts(
      {before, IntegerText(a), between, IntegerText(b), between2, IntegerText(c), after});
}

}  // namespace

HueSaturation HslOf(ColorValue colour) {
  const Channels c = ChannelsOf(colour);
  const std::int32_t largest = std::max({c.red, c.green, c.blue});
  const std::int32_t smallest = std::min({c.red, c.green, c.blue});
  const std::int32_t spread = largest - smallest;
  const std::int32_t sum = largest + smallest;
  // Saturation is the spread over what the lightness leaves room for.
  const std::int32_t room = 255 - std::abs(sum - 255);
  return {HueOf(c, largest, spread), Percent(spread, room), RoundedRatio(100 * sum, 510)};
}

HueSaturation HsvOf(ColorValue colour) {
  const Channels c = ChannelsOf(colour);
  const std::int32_t largest = std::max({c.red, c.green, c.blue});
  const std::int32_t spread = largest - std::min({c.red, c.green, c.blue});
  return {HueOf(c, largest, spread), Percent(spread, largest), Percent(largest, 255)};
}

Text FormatRgbList(ColorValue colour) {
  const Channels c = ChannelsOf(colour);
  return Triple("", c.red, ", ", c.green, ", ", c.blue, "");
}

Text FormatCssRgb(ColorValue colour) {
  const Channels c = ChannelsOf(colour);
  return Triple("rgb(", c.red, ", ", c.green, ", ", c.blue, ")");
}

Text FormatCssHsl(ColorValue colour) {
  const HueSaturation hsl = HslOf(colour);
  return Triple("hsl(", hsl.hue, ", ", hsl.saturation, "%, ", hsl.level, "%)");
}

Text FormatHsv(ColorValue colour) {
  const HueSaturation hsv = HsvOf(colour);
  return Triple("hsv(", hsv.hue, ", ", hsv.saturation, "%, ", hsv.level, "%)");
}

Text FormatCoordinates(std::int32_t x, std::int32_t y) {
  return JoinTexts({IntegerText(x), ", ", IntegerText(y)});
}

}  // namespace quorvel
