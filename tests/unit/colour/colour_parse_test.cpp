#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "colour/colour_parse.h"
#include "colour/notation_table.h"
#include "colour/pasted_colours.h"

namespace quorvel {
namespace {

ColorValue Rgb(std::uint32_t rgb) {
  return PackRgb(static_cast<std::int32_t>(rgb >> 16), static_cast<std::int32_t>((rgb >> 8) & 0xFF),
                 static_cast<std::int32_t>(rgb & 0xFF));
}

struct GoodCase {
  const char* text;
  std::uint32_t rgb;
  bool alphaIgnored = false;
  bool mapped = false;
};

TEST(ParseColour, ReadsEveryFormItKnows) {
  const GoodCase cases[] = {
      // Hexadecimal codes, with and without opacity.
      {"#0C2238", 0x0C2238},
      {"#0c2238", 0x0C2238},
      {"#abc", 0xAABBCC},
      {"#abcf", 0xAABBCC},
      {"#abc8", 0xAABBCC, true},
      {"#0C2238FF", 0x0C2238},
      {"#0C223880", 0x0C2238, true},
      {"0xFF0C2238", 0x0C2238},
      {"0x0C2238", 0x0C2238},
      {"0x800C2238", 0x0C2238, true},
      // Named colours, any case, with white space around.
      {"rebeccapurple", 0x663399},
      {"  DarkSlateGrey\t", 0x2F4F4F},
      {"LightGoldenrodYellow", 0xFAFAD2},
      {"transparent", 0x000000, true},
      // rgb() old and new.
      {"rgb(12, 34, 56)", 0x0C2238},
      {"RGB(12 34 56)", 0x0C2238},
      {"rgba(12, 34, 56, 0.5)", 0x0C2238, true},
      {"rgb(12 34 56 / 1)", 0x0C2238},
      {"rgb(12 34 56 / 100%)", 0x0C2238},
      {"rgb(100% 0% 50%)", 0xFF0080},
      {"rgb(300, -5, 12.4)", 0xFF000C},
      {"rgb(none 100 0)", 0x006400},
      {"rgb(1.2e2, 0, 0)", 0x780000},
      {"#0C2238;", 0x0C2238},  // as copied from a style sheet
      {"＃０Ｃ２２３８", 0x0C2238},
      {"　rgb（12，34，56）", 0x0C2238},
      // hsl(), hwb() and the hue units.
      {"hsl(210, 64.7%, 13.33%)", 0x0C2238},
      {"hsl(210deg 64.7% 13.33%)", 0x0C2238},
      {"hsl(0.5turn 100% 50%)", 0x00FFFF},
      {"hsl(200grad 100% 50%)", 0x00FFFF},
      {"hsl(3.14159265rad 100% 50%)", 0x00FFFF},
      {"hsl(-120, 100%, 50%)", 0x0000FF},
      {"hsla(120, 100%, 25%, 0.3)", 0x008000, true},
      {"hsl(none 0% 50%)", 0x808080},
      {"hwb(210 4.7% 78%)", 0x0C2238},
      {"hwb(0 60% 60%)", 0x808080},
      // The integer forms of today's menu give the colour they denote.
      {"hsl(210, 65%, 13%)", 0x0C2137},
      {"hsv(210, 79%, 22%)", 0x0C2238},
      {"hsb(0, 100%, 100%)", 0xFF0000},
      // Lab, LCH, OKLab, OKLCH and color().
      {"lab(12.4% -2.16 -17.17)", 0x0C2238},
      {"lab(12.4 -1.728% -13.736%)", 0x0C2238},
      {"lch(12.4% 17.3 262.83)", 0x0C2238},
      {"oklab(24.67% -0.0168 -0.04771)", 0x0C2238},
      {"oklab(0.2467 -4.2% -11.9275%)", 0x0C2238},
      {"oklch(24.67% 0.05058 250.603)", 0x0C2238},
      {"oklch(0.2467 0.05058 250.603deg / 50%)", 0x0C2238, true},
      {"color(display-p3 0.069 0.1313 0.2128)", 0x0C2238},
      {"color(xyz-d65 0.01437 0.0151 0.0396)", 0x0C2238},
      {"color(xyz 0.01437 0.0151 0.0396)", 0x0C2238},
      {"color(srgb 1 0.5 0)", 0xFF8000},
      {"color(srgb-linear 1 0 0)", 0xFF0000},
      {"lab(100% 0 0)", 0xFFFFFF},
      {"oklch(0% 0.3 30)", 0x000000, false, true},
      // The ends of OKLab lightness are black and white whatever the chroma:
      // a trace of chroma at 0 is no near-black, nor 1 a tint.
      {"oklab(none none -0.054)", 0x000000},
      {"oklab(0 0.002 0)", 0x000000},
      {"oklch(1 0.4 140)", 0xFFFFFF, false, true},
      {"oklch(100% 0.001 90)", 0xFFFFFF},
      // The other notations this program writes.
      {"L*a*b*(12.66, 0.126, -16.83)", 0x0C2238},
      {"cmyk(79%, 39%, 0%, 78%)", 0x0C2238},
      {"device-cmyk(0 1 1 0)", 0xFF0000},
      {"hsi(210, 64.7%, 13.33%)", 0x0C2238},
      {"C50, 4.7%, 78%", 0x0C2238},
      {"r0, 0%, 0%", 0xFF0000},
      {"(0.047f, 0.133f, 0.220f, 1f)", 0x0C2238},
      {"vec4(0.047, 0.133, 0.220, 1.0)", 0x0C2238},
      {"12, 34, 56", 0x0C2238},
      {"12 34 56", 0x0C2238},
      {"3678732", 0x0C2238},  // the packed colour value: blue in the high byte
      // Outside sRGB: brought in by OKLCH chroma reduction, and said. (Values
      // as this parser maps them; each keeps the hue and lies on sRGB's edge.)
      {"color(display-p3 0 1 0)", 0x00FB29, false, true},
      {"color(display-p3 1 0 0)", 0xFF0B0C, false, true},
      {"oklch(60% 0.4 30)", 0xF70000, false, true},
      {"lab(50% 150 0 / 0.5)", 0xF80083, true, true},
      {"color(srgb 1.5 0 0)", 0xFFB7A9, false, true},  // lighter than red
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedColour parsed = ParseColour(c.text);
    ASSERT_TRUE(parsed.isColour);
    EXPECT_EQ(Rgb(c.rgb), parsed.colour) << std::hex << parsed.colour;
    EXPECT_EQ(c.alphaIgnored, parsed.alphaIgnored);
    EXPECT_EQ(c.mapped, parsed.gamutMapped);
  }
}

TEST(ParseColour, ABareNumberReadsInTheOrderAsked) {
  EXPECT_EQ(Rgb(0x0C2238), ParseColour("795192", BareNumber::kRgbOrder).colour);
  EXPECT_EQ(Rgb(0x38220C), ParseColour("795192").colour);
  EXPECT_FALSE(ParseColour("16777216").isColour);
}

TEST(ParseColour, TellsWhatIsNotAColour) {
  const char* cases[] = {
      "",
      "   ",
      "foo",
      "#12",
      "#12345",
      "#1234567",
      "#ggg",
      "0x123",
      "0xFF0C22380",
      "rgb(",
      "rgb(1, 2)",
      "rgb(1, 2, 3, 4, 5)",
      "rgb(1,,2,3)",
      "rgb(,1,2,3)",
      "rgb(1 2 3",
      "rgb(1 2 3))",
      "rgb(1 2 3) x",
      "rgb(1deg 2 3)",
      "rgb(1 2 3 / 4 / 5)",
      "hsl(50% 50% 50%)",
      "lab(1 2 3deg)",
      "color(rec9999 1 2 3)",
      "color()",
      "rgb(1px 2 3)",
      "250, 70",
      "1, 2, 300",
      "-1, 2, 3",
      "currentcolor",
      "nonee",
      "rgb(nonex 2 3)",
      "cmyk(1 2 3)",
      "hsl(1 2 3) hsl(1 2 3)",
      "C150, 0%, 0%",
      "1e400",
      "ncol",
      "(1, 2)",
      "rgb(1. 2 3)",
      "rgb(.5e 2 3)",
      "#",
      "0x",
      "color: red;",
  };
  for (const char* text : cases) {
    EXPECT_FALSE(ParseColour(text).isColour) << text;
  }
}

TEST(ParseColour, HugeAndTinyNumbersStayFinite) {
  const ParsedColour huge = ParseColour("lab(50% 1e308 -1e308)");
  ASSERT_TRUE(huge.isColour);
  EXPECT_TRUE(huge.gamutMapped);
  EXPECT_EQ(Rgb(0x000000), ParseColour("rgb(1e-400 0 0)").colour);
  EXPECT_EQ(Rgb(0xFF0000), ParseColour("rgb(1e400 0 0)").colour);
  EXPECT_TRUE(ParseColour("oklch(50% 1e300 1e300)").isColour);
}

// Every kind of text designers paste, with the colour the reference script
// gives (reference/css_reference.py --pasted): hex with and without "#",
// declarations, several colours, the predefined spaces, relative colours,
// color-mix(), calc(), a decimal default, huge and tiny numbers, currentcolor.
struct Pasted {
  const char* text;
  const char* bare;  // how digits alone read: "hex", "value" (颜色值) or "rgb"
  std::uint32_t rgb;
  const char* flags;
};

const Pasted kPasted[] = {
#include "reference/pasted_reference.inc"
};

bool Has(const std::string& flags, const char* flag) {
  return (" " + flags + " ").find(std::string(" ") + flag + " ") != std::string::npos;
}

TEST(ReadPastedColour, ReadsWhatDesignersCopy) {
  ASSERT_GE(std::size(kPasted), 60u);
  for (const Pasted& p : kPasted) {
    SCOPED_TRACE(std::string(p.text).substr(0, 80));
    const std::string bare = p.bare;
    const BareNumber mode = bare == "hex"     ? BareNumber::kHex
                            : bare == "value" ? BareNumber::kColourValue
                                              : BareNumber::kRgbOrder;
    const ParsedColour parsed = ReadPastedColour(p.text, mode);
    const std::string flags = p.flags;
    EXPECT_EQ(Has(flags, "current"), parsed.currentColour);
    if (Has(flags, "current")) {
      EXPECT_FALSE(parsed.isColour);
      continue;
    }
    ASSERT_TRUE(parsed.isColour);
    EXPECT_EQ(Rgb(p.rgb), parsed.colour) << std::hex << parsed.colour;
    EXPECT_EQ(Has(flags, "alpha"), parsed.alphaIgnored);
    EXPECT_EQ(Has(flags, "mapped"), parsed.gamutMapped);
    const BareReading reading = Has(flags, "hex")         ? BareReading::kHex
                                : Has(flags, "decimal")   ? BareReading::kColourValue
                                : Has(flags, "rgb-order") ? BareReading::kRgbOrder
                                                          : BareReading::kNone;
    EXPECT_EQ(reading, parsed.bare);
    const std::int32_t more = Has(flags, "+1") ? 1 : Has(flags, "+2") ? 2 : 0;
    EXPECT_EQ(more, parsed.moreColours);
  }
}

// Text around the colours that is not a declaration, a rule's selector or a
// separator makes the whole paste not a colour, as do values with no colour.
TEST(ReadPastedColour, TellsWhatIsNotAColour) {
  const std::string cases[] = {
      "? #123456",
      "the brand is #0c2238",
      "width: 100px;",
      "--brand: ;",
      "1234567890",
      "color(rec2020 0.2 0.3)",
      "rgb(from #0c2238 r g)",
      "rgb(from #0c2238 x y z)",
      "rgb(from nothing r g b)",
      "hsv(from red h s v)",
      "color-mix(in srgb, red 0%, blue 0%)",
      "color-mix(in srgb, red 120%, blue)",
      "color-mix(in nowhere, red, blue)",
      "color-mix(in srgb longer hue, red, blue)",
      "color-mix(in srgb, red)",
      "rgb(calc(1 +2) 0 0)",
      "rgb(calc(1 + ) 0 0)",
      "rgb(calc(r) 0 0)",
      "hsl(calc(10% + 1) 50% 50%)",
      "rgb(calc(" + std::string(40, '(') + "1" + std::string(40, ')') + ") 0 0)",
  };
  for (const std::string& text : cases) {
    const ParsedColour parsed = ReadPastedColour(text, BareNumber::kHex);
    EXPECT_FALSE(parsed.isColour || parsed.currentColour) << text;
  }
}

// Whatever the table writes reads back: the exact notations as the same
// colour, the rest as a colour. A name describes a colour and is no notation
// of it (only a CSS keyword reads back, as the names' own tests check).
TEST(ParseColour, ReadsEveryNotationItWrites) {
  // White and the near-whites and near-blacks too: the ends of lightness.
  std::vector<ColorValue> colours{0xFFFFFF, 0xFEFFFF, 0xFFFFFE, 0x000100, 0x010101};
  for (ColorValue colour = 0; colour <= 0xFFFFFF; colour += 0x2F1B3) colours.push_back(colour);
  for (const ColorValue colour : colours) {
    for (const Notation& n : AllNotations()) {
      if (!n.colour || NamesTheColour(n)) continue;
      const Text text = n.format(Pick{colour, 0, 0});
      const ParsedColour parsed = ParseColour(
          text, n.key == "decimal-rgb" ? BareNumber::kRgbOrder : BareNumber::kColourValue);
      ASSERT_TRUE(parsed.isColour) << text;
      if (n.exact) {
        EXPECT_EQ(colour, parsed.colour) << text;
      }
    }
  }
}

TEST(ParseColour, KnowsAllNamedColours) {
  ColorValue colour = 0;
  EXPECT_TRUE(FindNamedColour("aliceblue", colour));
  EXPECT_EQ(Rgb(0xF0F8FF), colour);
  EXPECT_TRUE(FindNamedColour("yellowgreen", colour));
  EXPECT_EQ(Rgb(0x9ACD32), colour);
  EXPECT_TRUE(FindNamedColour("gray", colour) && FindNamedColour("grey", colour));
  EXPECT_FALSE(FindNamedColour("grey1", colour));
  EXPECT_FALSE(FindNamedColour("Red", colour));  // the table is lower case
}

}  // namespace
}  // namespace quorvel
