#include "colour/notation_table.h"

#include <array>

#include "colour/colour_description.h"
#include "colour/colour_names.h"
#include "colour/notations.h"
#include "colour/numeric_notations.h"

namespace quorvel {

namespace {

std::uint32_t RgbOrder(ColorValue colour) {
  const auto bits = static_cast<std::uint32_t>(colour);
  return ((bits & 0xFFu) << 16) | (bits & 0xFF00u) | ((bits >> 16) & 0xFFu);
}

template <std::size_t N>
struct Key {
  char text[N];
  constexpr Key(const char (&s)[N]) {  // NOLINT(google-explicit-constructor)
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

// A numeric notation by its key, looked up once per call; the table is tiny.
template <Key key>
Text Numeric(const Pick& pick) {
  const NumericNotation* notation = FindNumericNotation(key.text);
  return notation ? FormatNumeric(*notation, pick.colour) : Text();
}

constexpr std::array kNotations{
    Notation{"html", "HTML", [](const Pick& p) { return FormatHtmlCode(p.colour & 0xFFFFFF); },
             true, true, true},
    Notation{"rgb", "RGB", [](const Pick& p) { return FormatRgbList(p.colour); }, false, true,
             true},
    Notation{"css-rgb", "CSS rgb()", [](const Pick& p) { return FormatCssRgb(p.colour); }, true,
             true, true},
    Notation{"css-hsl", "CSS hsl()", [](const Pick& p) { return FormatCssHsl(p.colour); }, false,
             false, true},
    Notation{"hsv", "HSV", &Numeric<"hsv">, false, false, true},
    Notation{"colour-value", "颜色值", [](const Pick& p) { return IntegerText(p.colour); }, false,
             true, true},
    Notation{"coordinates", "坐标", [](const Pick& p) { return FormatCoordinates(p.x, p.y); },
             false, false, false},
    Notation{"css-hsl-exact", "CSS hsl() 精确", &Numeric<"css-hsl-exact">, true, true, true},
    Notation{"css-hwb", "CSS hwb()", &Numeric<"css-hwb">, true, true, true},
    Notation{"css-lab", "CSS lab()", &Numeric<"css-lab">, true, true, true},
    Notation{"css-lch", "CSS lch()", &Numeric<"css-lch">, true, true, true},
    Notation{"css-oklab", "CSS oklab()", &Numeric<"css-oklab">, true, true, true},
    Notation{"css-oklch", "CSS oklch()", &Numeric<"css-oklch">, true, true, true},
    Notation{"css-display-p3", "CSS display-p3", &Numeric<"css-display-p3">, true, true, true},
    Notation{"css-xyz-d65", "CSS xyz-d65", &Numeric<"css-xyz-d65">, true, true, true},
    Notation{"cie-lab-d65", "CIE L*a*b* (D65)", &Numeric<"cie-lab-d65">, false, true, true},
    Notation{"cmyk", "CMYK", &Numeric<"cmyk">, false, false, true},
    Notation{"hsi", "HSI", &Numeric<"hsi">, false, true, true},
    Notation{"ncol", "NCol", &Numeric<"ncol">, false, true, true},
    Notation{"vec4", "VEC4", &Numeric<"vec4">, false, true, true},
    Notation{"hex-integer", "HEX 整数", [](const Pick& p) { return FormatHexInteger(p.colour); },
             false, true, true},
    Notation{"decimal-rgb", "RGB 十进制 (R·65536+G·256+B)",
             [](const Pick& p) { return FormatDecimalRgb(p.colour); }, false, true, true},
    Notation{"name", "名称", [](const Pick& p) { return NameOf(p.colour).name; }, false, false,
             true},
    Notation{"name-zh", "中文描述", [](const Pick& p) { return DescribeColour(p.colour); }, false,
             false, true},
};

constexpr std::array<std::string_view, 7> kDefaultShown{
    "html", "rgb", "css-rgb", "css-hsl", "hsv", "colour-value", "coordinates"};

}  // namespace

std::span<const Notation> AllNotations() { return kNotations; }

const Notation* FindNotation(std::string_view key) {
  for (const Notation& n : kNotations) {
    if (n.key == key) return &n;
  }
  return nullptr;
}

std::span<const std::string_view> DefaultShownNotations() { return kDefaultShown; }

bool NamesTheColour(const Notation& notation) {
  return notation.key == "name" || notation.key == "name-zh";
}

Text FormatHexInteger(ColorValue colour) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  const std::uint32_t argb = 0xFF000000u | RgbOrder(colour);
  Text out = "0x";
  for (std::int32_t shift = 28; shift >= 0; shift -= 4)
    out.push_back(kDigits[(argb >> shift) & 0xFu]);
  return out;
}

Text FormatDecimalRgb(ColorValue colour) {
  return IntegerText(static_cast<std::int32_t>(RgbOrder(colour)));
}

}  // namespace quorvel
