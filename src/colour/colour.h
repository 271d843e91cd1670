// Colour readouts and the text and real-number primitives they are built from.
// Texts are code page 936 byte strings; lengths and positions count bytes and
// positions start at 1. Every function is pure and total: text without a number
// reads as 0, counts and positions out of range give the empty text, and integer
// arithmetic wraps modulo 2^32.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

using Text = std::string;
// red + green * 256 + blue * 65536; the top byte is zero for every packed colour.
using ColorValue = std::int32_t;

// Colour formatting.
ColorValue PackRgb(std::int32_t red, std::int32_t green, std::int32_t blue);
// Decimal text of the byte at 1-based position 1..4 (red, green, blue, top);
// any other position reads as a zero byte.
Text ChannelText(ColorValue colour, std::int32_t position);
Text IntegerText(std::int32_t value);
// Reads what the user typed: full-width forms fold to ASCII, leading white space
// and one sign are taken, digits accumulate with wrap-around, the rest is ignored.
std::int32_t TextToInteger(std::string_view text);
// Plain decimal reals only (optional sign, point and e/E exponent); no number gives 0.0.
double TextToNumber(std::string_view text);
// Upper-case digits of a number given as text. Zero gives "0" for any radix,
// radix 10 returns the text unchanged, negative numbers give the empty text.
// Radices other than 2..16 give the empty text.
Text ToRadixText(std::string_view numberText, std::int32_t radix);
// "#RRGGBB" for packed colours; always 7 bytes.
Text FormatHtmlCode(ColorValue colour);
// Its inverse: "#RRGGBB" in either case to a colour; any other text is none.
std::optional<ColorValue> ColourFromHtml(std::string_view text);

// Text primitives; they cut between bytes without regard to double-byte characters.
std::int32_t TextLength(std::string_view text);
Text LeftText(std::string_view text, std::int32_t count);
Text RightText(std::string_view text, std::int32_t count);
Text MiddleText(std::string_view text, std::int32_t start, std::int32_t count);
Text RepeatText(std::int32_t count, std::string_view text);
Text JoinTexts(std::initializer_list<std::string_view> texts);
// Maps full-width ASCII forms, the ideographic space, the wave dash and the star
// signs to ASCII; other double-byte characters pass through, a lone lead byte
// at the end is dropped.
Text FoldFullWidth(std::string_view text);

// Real-number primitives.
// Truncates toward zero and keeps the low 32 bits; NaN and reals outside the
// 64-bit range give 0.
std::int32_t TruncateToInt(double real);
// Truncated remainder: sign of the dividend, magnitude below the divisor's.
double RealModulo(double dividend, double divisor);
// Integral part of the quotient, truncated toward zero, consistent with RealModulo.
double RealIntegerDivide(double dividend, double divisor);

}  // namespace quorvel
