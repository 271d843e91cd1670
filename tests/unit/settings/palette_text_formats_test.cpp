// The text formats as other programs and people write them, the identifier
// rule, and telling the formats apart by what a file holds.
#include <gtest/gtest.h>

#include "colour/colour_parse.h"
#include "settings/palette_formats.h"
#include "settings/palette_identifiers.h"
#include "utf8_text.h"

namespace quorvel {

void PrintTo(const Favourite& colour, std::ostream* out);

namespace {

constexpr ColorValue kNavy = 0x38220C;  // 12 34 56

TEST(PaletteIdentifiers, OneRuleForEveryFormat) {
  const struct {
    std::string name;
    ColorValue colour;
    std::string identifier;
  } cases[] = {
      {"Navy Blue", kNavy, "navy-blue"},
      {"  Brand / Primary--500 ", kNavy, "brand-primary-500"},
      {"a_b9", kNavy, "a_b9"},
      {"", kNavy, "c-0c2238"},
      {"#0C2238", kNavy, "c-0c2238"},
      {"*/ {}", 0xFFFFFF, "c-ffffff"},
      {"500", kNavy, "c-500"},
      {"-x-", kNavy, "x"},
      {Utf8(u8"深海 蓝"), kNavy, "c-0c2238"},
      {Utf8(u8"\U0001F3A8 Art 2"), kNavy, "art-2"},
      {Utf8(u8"Ｂｌｕｅ"), kNavy, "c-0c2238"},
      {"x.y{z}$", kNavy, "x-y-z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IdentifierOf(c.name, c.colour), c.identifier) << c.name;
  }
  EXPECT_EQ(UniqueIdentifiers({{1, "A"}, {2, "a"}, {3, "a-2"}, {4, "A"}}),
            (std::vector<std::string>{"a", "a-2", "a-2-2", "a-3"}));
}

TEST(DesignTokens, WrittenAsTheFormatDescribes) {
  EXPECT_EQ(ExportPaletteFile(PaletteFileFormat::kDesignTokens, {{kNavy, "navy"}, {0, "Black Ink"}},
                              "Brand")
                .bytes,
            R"({
  "Brand": {
    "navy": {
      "$type": "color",
      "$value": {
        "colorSpace": "srgb",
        "components": [
          0.047058823529411764,
          0.13333333333333333,
          0.2196078431372549
        ],
        "hex": "#0c2238"
      }
    },
    "black-ink": {
      "$type": "color",
      "$value": {
        "colorSpace": "srgb",
        "components": [
          0.0,
          0.0,
          0.0
        ],
        "hex": "#000000"
      },
      "$extensions": {
        "quorvel.name": "Black Ink"
      }
    }
  }
}
)");
}

TEST(DesignTokens, WhatOtherToolsWrite) {
  const std::string file = R"json({
    "$description": "brand colours",
    "brand": {
      "$type": "color",
      "primary": { "$value": "#0C2238" },
      "blue": {
        "500": { "$value": { "colorSpace": "srgb", "components": [0, 0, 1], "alpha": 0.5 } },
        "600": { "$value": { "colorSpace": "display-p3", "components": [1, 0, 0] } },
        "700": { "$value": { "colorSpace": "hsl", "components": [120, 100, 25] } },
        "800": { "$value": { "colorSpace": "oklch", "components": [0.5, 0, "none"] } },
        "hexOnly": { "$value": { "colorSpace": "nowhere", "components": [1, 2, 3], "hex": "#ff0000" } }
      },
      "alias": { "$value": "{brand.primary}" },
      "loop": { "$value": "{brand.loop}" },
      "gap": { "$type": "dimension", "$value": "4px" }
    },
    "spacing": { "small": { "$value": "4px" } },
    "lone": { "$type": "color", "$value": "rgb(255 255 255)" }
  })json";
  const PaletteImport in = ImportPaletteFile(file, "theme.tokens.json");
  ASSERT_EQ(in.error, PaletteFileError::kNone);
  EXPECT_EQ(in.format, PaletteFileFormat::kDesignTokens);
  ASSERT_EQ(in.palettes.size(), 2u);
  EXPECT_EQ(in.palettes[0].name, "brand");
  const std::vector<Favourite>& colours = in.palettes[0].colours;
  ASSERT_EQ(colours.size(), 6u);  // the alias is the primary again, merged
  EXPECT_EQ(colours[0], (Favourite{kNavy, "primary"}));
  EXPECT_EQ(colours[1], (Favourite{0xFF0000, "blue.500"}));  // the alpha is no part of it
  EXPECT_EQ(colours[2],  // brought into sRGB as the colour parser brings it
            (Favourite{ParseColour("color(display-p3 1 0 0)").colour, "blue.600"}));
  EXPECT_EQ(colours[3], (Favourite{0x008000, "blue.700"}));
  EXPECT_EQ(colours[4].name, "blue.800");
  EXPECT_EQ(colours[5], (Favourite{0x0000FF, "blue.hexOnly"}));
  EXPECT_EQ(in.converted, 3u);
  EXPECT_EQ(in.duplicates, 1u);
  EXPECT_EQ(in.badEntries, 1u);  // the loop
  EXPECT_EQ(in.palettes[1], (ImportedPalette{"theme", {{0xFFFFFF, "lone"}}}));
}

TEST(StyleSheets, WhatOtherToolsWrite) {
  const struct {
    const char* what;
    std::string text;
    PaletteFileFormat format;
    std::vector<Favourite> colours;
  } cases[] = {
      {"a Tailwind theme among other rules",
       "@import \"tailwindcss\";\n"
       "@theme inline {\n"
       "  --font-sans: \"Inter\", sans-serif;\n"
       "  --color-*: initial;\n"
       "  --color-brand-500: oklch(0.2467 0.0506 250.6);\n"
       "  --color-mint: #00ff80; /* Mint */\n"
       "  --spacing: 0.25rem;\n"
       "}\n"
       ":root { --color-outside: #ffffff; }\n",
       PaletteFileFormat::kTailwind,
       {{kNavy, "brand-500"}, {PackRgb(0, 255, 128), "Mint"}}},
      {"CSS custom properties beside other rules",
       "/* Site */\nbody { color: red; }\n:root{--a:#0C2238;--b: rgb(0 0 255) !important;\n"
       "--gap: 4px; --ref: var(--a);}\n",
       PaletteFileFormat::kCss,
       {{kNavy, "a"}, {0xFF0000, "b"}}},
      {"CSS escapes in names, as other writers escape a name's code",
       ":root {\n\t--\\#00FF80: rgb(0, 255, 128);\n\t--a\\31 b: #fff;\n\t--\\6DF1\\6D77: #000;\n}",
       PaletteFileFormat::kCss,
       {{PackRgb(0, 255, 128), ""}, {0xFFFFFF, "a1b"}, {0, Utf8(u8"深海")}}},
      {"Sass with flags, maps and comments",
       "// Brand\n$navy: #0C2238 !default;\n$map: (a: #fff);\n$w: 10px;\n"
       "/* $hidden: #000; */\n$teal: teal; // Teal Green\n",
       PaletteFileFormat::kSass,
       {{kNavy, "navy"}, {0x808000, "Teal Green"}}},
      {"Less beside at-rules",
       "@import \"x.less\";\n@navy: #0C2238;\n@media (min-width: 1px) { a { color: @navy; } }\n"
       "@black:#000;\n",
       PaletteFileFormat::kLess,
       {{kNavy, "navy"}, {0, "black"}}},
      {"Paint.NET with comments, lower case and six digits",
       "; paint.net Palette File\n;Colors: 3\r\nff0c2238\r\n800000FF\n  FFFFFF  \n",
       PaletteFileFormat::kPaintNet,
       {{kNavy, ""}, {0xFF0000, ""}, {0xFFFFFF, ""}}},
  };
  for (const auto& c : cases) {
    const PaletteImport in = ImportPaletteFile(c.text, "f.txt");
    ASSERT_EQ(in.error, PaletteFileError::kNone) << c.what;
    EXPECT_EQ(in.format, c.format) << c.what;
    ASSERT_EQ(in.palettes.size(), 1u) << c.what;
    EXPECT_EQ(in.palettes[0].colours, c.colours) << c.what;
  }
}

// The content decides; the file's name breaks a tie between style sheets
// that fit more than one language.
TEST(PaletteDetection, ByContentNotExtension) {
  const struct {
    std::string text;
    const char* fileName;
    std::optional<PaletteFileFormat> format;
  } cases[] = {
      {"GIMP Palette\n1 2 3\n", "a.css", PaletteFileFormat::kGimp},
      {"\xEF\xBB\xBF{\"a\": {\"$value\": \"#fff\"}}", "a.txt", PaletteFileFormat::kDesignTokens},
      {"@theme { --color-a: #fff; }", "a.scss", PaletteFileFormat::kTailwind},
      {";comment\nFF000000\n", "a.gpl", PaletteFileFormat::kPaintNet},
      {"$a: #fff;", "a.css", PaletteFileFormat::kSass},
      {"@a: #fff;", "a.css", PaletteFileFormat::kLess},
      {":root { --a: #fff; }", "a.less", PaletteFileFormat::kCss},
      {"$a: #fff;\n:root { --b: #000; }\n", "a.scss", PaletteFileFormat::kSass},
      {"$a: #fff;\n:root { --b: #000; }\n", "a.css", PaletteFileFormat::kCss},
      {"// --a: red; --b: blue\n$x: #fff; // @theme { --color-c: red; }\n", "f",
       PaletteFileFormat::kSass},
      {"$a: #fff;\n$b: #000;\n:root { --c: #000; }\n", "a.css", PaletteFileFormat::kSass},
      {"FF000000\nnot hex\n", "a.txt", std::nullopt},
      {"ASEF", "a.txt", PaletteFileFormat::kAse},
      {std::string("\0\1\0\0", 4), "a.txt", PaletteFileFormat::kAco},
      {std::string("\0\2\0\0", 4), "a.txt", PaletteFileFormat::kAco},
      {std::string("\0\3\0\0", 4), "a.aco", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DetectPaletteFormat(c.text, c.fileName), c.format) << c.text;
  }
}

TEST(PaletteFormatTable, EachFormatOnceWithItsExtensions) {
  std::vector<PaletteFileFormat> seen;
  for (const PaletteFileFormatInfo& info : PaletteFileFormats()) {
    EXPECT_EQ(std::count(seen.begin(), seen.end(), info.format), 0);
    seen.push_back(info.format);
    EXPECT_EQ(std::string(info.extensions).substr(0, 2), "*.");
    EXPECT_EQ(&InfoOf(info.format), &info);
  }
  EXPECT_EQ(seen.size(), 9u);
}

}  // namespace
}  // namespace quorvel
