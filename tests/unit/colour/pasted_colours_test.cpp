#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "colour/pasted_colours.h"

namespace quorvel {
namespace {

ColorValue Rgb(std::uint32_t rgb) {
  return PackRgb(static_cast<std::int32_t>(rgb >> 16), static_cast<std::int32_t>((rgb >> 8) & 0xFF),
                 static_cast<std::int32_t>(rgb & 0xFF));
}

using Named = std::vector<std::pair<std::uint32_t, std::string>>;

// Each colour as 0xRRGGBB, as the texts write them, with its name.
Named Read(const std::string& text) {
  Named read;
  for (const PastedColour& c : ReadPastedColours(text, BareNumber::kHex)) {
    EXPECT_TRUE(c.parsed.isColour) << c.name;
    const auto packed = static_cast<std::uint32_t>(c.parsed.colour);
    read.emplace_back(((packed & 0xFF) << 16) | (packed & 0xFF00) | (packed >> 16), c.name);
  }
  return read;
}

// Every colour in order, each named where the text names it.
TEST(ReadPastedColours, ReadsEveryColourWithItsName) {
  const struct {
    const char* what;
    std::string text;
    Named colours;
  } cases[] = {
      {"a :root block",
       ":root {\n  --brand-500: #0C2238;\n  --Accent: rgb(255 0 0);\n  --sky_blue: skyblue;\n}",
       {{0x0C2238, "brand-500"}, {0xFF0000, "Accent"}, {0x87CEEB, "sky_blue"}}},
      {"Sass and Less variables, a comment after one",
       "$primary: #0c2238; // the brand\n@link: #00f;",
       {{0x0C2238, "primary"}, {0x0000FF, "link"}}},
      {"JSON keys, quoted values",
       R"({"brand": "#0c2238", "Accent Red": "#ff0000"})",
       {{0x0C2238, "brand"}, {0xFF0000, "Accent Red"}}},
      {"an assignment and a YAML key",
       "brand = '0c2238'\nprimary: '#ffffff'",
       {{0x0C2238, "brand"}, {0xFFFFFF, "primary"}}},
      {"a style sheet's properties name nothing",
       ".btn { color: #0c2238; background-color: white; -webkit-text-fill-color: red }",
       {{0x0C2238, ""}, {0xFFFFFF, ""}, {0xFF0000, ""}}},
      {"several colours in one value",
       "--fade: linear-gradient(90deg, #000, #fff 50%);",
       {{0x000000, "fade-1"}, {0xFFFFFF, "fade-2"}}},
      {"lines of hex codes and a list",
       "#0c2238\n0C2238\nwhite, rgb(1 2 3)",
       {{0x0C2238, ""}, {0x0C2238, ""}, {0xFFFFFF, ""}, {0x010203, ""}}},
      {"a GIMP palette",
       "GIMP Palette\nName: Sea\nColumns: 4\n#\n 12  34  56\tNavy // deep\n255 255 255\t#FFFFFF\n"
       "  0   0 255\tUntitled\nnot a colour line\n",
       {{0x0C2238, "Navy // deep"}, {0xFFFFFF, ""}, {0x0000FF, ""}}},
      {"a palette's lines without its header",
       "12 34 56\tNavy\n255 0 0 Red Alert",
       {{0x0C2238, "Navy"}, {0xFF0000, "Red Alert"}}},
      {"a row of numbers is no palette line", "12 34 56", {{0x0C2238, ""}}},
      {"names beyond ASCII, a full-width colon, a trail byte that is '}' in ASCII",
       "--品牌: #0c2238;\n强调色：#ff0000\n\"皚白\": \"#fff\"",
       {{0x0C2238, "品牌"}, {0xFF0000, "强调色"}, {0xFFFFFF, "皚白"}}},
      {"selectors with colons and over several lines",
       "a:hover, a:focus { color: #0c2238 }\nh1,\nh2 {\n  color: red;\n}\n"
       "@media (prefers-color-scheme: dark) {\n  :root { --bg: #000; }\n}",
       {{0x0C2238, ""}, {0xFF0000, ""}, {0x000000, "bg"}}},
      {"comments anywhere, one over lines",
       "/* brand */ --brand: #0c2238; /* x */\n/* a\n   b */ --b: /* c */ #fff;\n/* open",
       {{0x0C2238, "brand"}, {0xFFFFFF, "b"}}},
      {"a URL's // is no comment", "--bg: url(http://example.com/a.png) #fff;", {{0xFFFFFF, "bg"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.text), c.colours) << c.what;
  }
}

// A rule with a comment, the fault a designer met: the first colour, and
// how many others.
TEST(ReadPastedColours, TheFirstOfThemIsThePastedColour) {
  for (const char* text : {"a { color: #0c2238; } /* x */", "/* brand */\ncolor: #0c2238;",
                           "/* brand */ --x: #0c2238;"}) {
    const ParsedColour parsed = ReadPastedColour(text, BareNumber::kHex);
    EXPECT_TRUE(parsed.isColour) << text;
    EXPECT_EQ(Rgb(0x0C2238), parsed.colour) << text;
    EXPECT_EQ(0, parsed.moreColours) << text;
  }
  const ParsedColour three = ReadPastedColour(":root { --a: red; --b: #fff; --c: blue; }", {});
  EXPECT_EQ(Rgb(0xFF0000), three.colour);
  EXPECT_EQ(2, three.moreColours);
}

// Text that is not colours gives none: nothing is half read.
TEST(ReadPastedColours, TextOtherThanColoursGivesNone) {
  for (const char* text : {"the brand is #0c2238", "GIMP Palette\nName: Empty\n", "/* only */",
                           "width: 100px;", "#0c2238\nand more words", "--a: #fff;\nfoo bar",
                           "\"unclosed: #fff", "a b { color: red; } c"}) {
    EXPECT_TRUE(ReadPastedColours(text, BareNumber::kHex).empty()) << text;
  }
}

}  // namespace
}  // namespace quorvel
