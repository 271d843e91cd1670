// The user's own formats: text with tokens that the colour fills in.
//
//   %R %G %B        red, green, blue in decimal, 0 to 255
//   %Rx %Gx %Bx     two hexadecimal digits, lower case (0c)
//   %RX %GX %BX     two hexadecimal digits, upper case (0C)
//   %r %g %b        0 to 1 with three decimals (0.047); %r.N with N decimals, 0 to 9
//   %hex            the HTML code, #0C2238
//   %x %y           where the colour was picked
//   %{key}          a whole notation by its key: %{css-oklch}, %{html}, %{cmyk}
//   %{space}        the same by the name of its space: %{oklch}, %{lab}, %{hsl}
//   %{space.c}      one component of a notation, with its unit: %{oklch.h}, %{lab.l}
//   %{name}         the CSS keyword or the nearest listed name; %{name-zh} its Chinese description
//   %{protan} %{deutan} %{tritan} %{achroma}
//                   the HTML code of the colour as seen with that colour vision, fully
//   %{...}          any token above in braces, to run text on after it: %{R}px
//   %%              a percent sign
//
// A token's name runs to the first character that is not a letter, so
// "%Rpx" is the unknown token "Rpx"; write "%{R}px".
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "colour/colour.h"
#include "colour/notation_table.h"

namespace quorvel {

// A template read once and expanded for any colour.
struct ColourTemplate {
  bool ok = false;
  Text error;                      // why not, code page 936, with the token: "未知记号 %Q"
  std::int32_t errorPosition = 0;  // 1-based byte where the bad token starts
  struct Piece {
    Text literal;  // text as it is, when kind is 0
    std::int32_t kind = 0;
    std::int32_t channel = 0;   // 0..2 for the channel tokens
    std::int32_t decimals = 0;  // for %r.N
    std::int32_t notation = 0;  // index into AllNotations or NumericNotations
    std::int32_t component = 0;
  };
  std::vector<Piece> pieces;
};

ColourTemplate CompileTemplate(std::string_view text);
// The empty text for a template that is not ok.
Text ExpandTemplate(const ColourTemplate& compiled, const Pick& pick);

// Both at once, for the menu: the text, or the reason in place of it with
// the character where it lies: "未知记号 %Q（第 5 个字符处）".
struct TemplateResult {
  bool ok;
  Text text;  // the expanded text, or the reason the template is bad
};
TemplateResult FormatTemplate(std::string_view text, const Pick& pick);

}  // namespace quorvel
