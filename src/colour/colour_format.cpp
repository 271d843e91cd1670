#include "colour/colour.h"

namespace quorvel {

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";
constexpr std::string_view kZero = "0";
constexpr std::string_view kHash = "#";
constexpr double kHtmlDigits = 6.0;

char FoldUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

ColorValue PackRgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
  // Only the low byte of each channel counts: 300 packs as 44, -1 as 255.
  return (red & 0xFF) + (green & 0xFF) * 0x100 + (blue & 0xFF) * 0x10000;
}

Text ChannelText(ColorValue colour, std::int32_t position) {
  if (position < 1 || position > 4) {
    return IntegerText(0);  // reading past either end yields a zero byte
  }
  const auto bits = static_cast<std::uint32_t>(colour);
  const auto byte = (bits >> (8 * (position - 1))) & 0xFFu;
  return IntegerText(static_cast<std::int32_t>(byte));
}

Text ToRadixText(std::string_view numberText, std::int32_t radix) {
  std::int32_t value = TruncateToInt(TextToNumber(numberText));
  // Zero is tested before the radix, so a non-number gives "0" even for radix 10.
  if (value == 0) {
    return Text(kZero);
  }
  if (radix == 10) {
    return Text(numberText);
  }
  // Radix 1 would never finish and 0 would divide by zero; above 16 the
  // alphabet runs out.
  if (radix < 2 || radix > 16) {
    return Text();
  }
  const auto base = static_cast<double>(radix);
  Text result;
  // A negative value never enters the loop and gives the empty text.
  while (value > 0) {
    const std::int32_t digit = TruncateToInt(RealModulo(static_cast<double>(value), base));
    value = TruncateToInt(RealIntegerDivide(static_cast<double>(value), base));
    const Text character = MiddleText(kDigits, TruncateToInt(digit + 1.0), 1);
    result = JoinTexts({character, result});
  }
  return result;
}

Text FormatHtmlCode(ColorValue colour) {
  Text hex = ToRadixText(IntegerText(colour), 16);
  // Six digits for a packed colour; wider values keep all their digits.
  const std::int32_t pad = TruncateToInt(kHtmlDigits - TextLength(hex));
  hex = JoinTexts({RepeatText(pad, kZero), hex});
  // The hexadecimal text reads blue, green, red; the HTML code wants red first.
  return JoinTexts({kHash, RightText(hex, 2), MiddleText(hex, 3, 2), LeftText(hex, 2)});
}

std::optional<ColorValue> ColourFromHtml(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::int32_t channels[3];
  for (int i = 0; i < 3; ++i) {
    const std::size_t high = kDigits.find(FoldUpper(text[1 + 2 * i]));
    const std::size_t low = kDigits.find(FoldUpper(text[2 + 2 * i]));
    if (high == std::string_view::npos || low == std::string_view::npos) return std::nullopt;
    channels[i] = static_cast<std::int32_t>(high * 16 + low);
  }
  return PackRgb(channels[0], channels[1], channels[2]);
}

}  // namespace quorvel
