#include "settings/palette_files.h"

#include <gtest/gtest.h>

#include "utf8_text.h"

namespace quorvel {
namespace {

constexpr ColorValue kNavy = 0x38220C;  // 12 34 56

TEST(GimpPalette, WritesWhatOtherProgramsRead) {
  EXPECT_EQ(WriteGimpPalette({{kNavy, "navy"}, {0x0000FF, ""}, {0xFFFFFF, "white"}}, "Quorvel"),
            "GIMP Palette\n"
            "Name: Quorvel\n"
            "Columns: 3\n"
            "#\n"
            " 12  34  56\tnavy\n"
            "255   0   0\t#FF0000\n"
            "255 255 255\twhite\n");
}

TEST(GimpPalette, ExportThenImportGivesTheSameColoursAndNames) {
  std::vector<Favourite> colours = {
      {kNavy, Utf8(u8"深海蓝")},     {0x0000FF, ""},   {0x00FF00, Utf8(u8"vert \U0001F3A8 clair")},
      {0x000000, "# not a comment"}, {0xFFFFFF, "  "}, {0x010203, "Name: not a header"}};
  for (ColorValue c = 0; c < 250; ++c) colours.push_back({c * 0x010101 + 7, ""});
  const PaletteRead read = ReadGimpPalette(WriteGimpPalette(colours, "t"));
  ASSERT_TRUE(read.isPalette);
  EXPECT_EQ(read.badLines, 0u);
  EXPECT_EQ(read.shortenedNames, 0u);
  colours[4].name.clear();  // blank names are none
  EXPECT_EQ(read.colours, colours);
}

TEST(GimpPalette, HandWrittenFiles) {
  const struct {
    const char* what;
    std::string text;
    std::vector<Favourite> colours;
    std::size_t badLines;
  } cases[] = {
      {"odd spacing and tabs",
       "GIMP Palette\n  12\t 34   56\t\t navy blue  \n\t0 0 0\n",
       {{kNavy, "navy blue"}, {0, ""}},
       0},
      {"headers and comments",
       "GIMP Palette\nName: Mine\nColumns: 4\n#\n# 1 2 3 comment\n\n12 34 56 a\n",
       {{kNavy, "a"}},
       0},
      {"CR LF and a byte order mark",
       "\xEF\xBB\xBFGIMP Palette\r\nName: x\r\n12 34 56\tn\r\n",
       {{kNavy, "n"}},
       0},
      {"blank lines before the header", "\n\n  GIMP Palette\n12 34 56\n", {{kNavy, ""}}, 0},
      {"out of range",
       "GIMP Palette\n256 0 0 too red\n-1 0 0 negative\n12 34 56\n",
       {{kNavy, ""}},
       2},
      {"not whole numbers",
       "GIMP Palette\n12.5 34 56\n1e2 0 0\n0x0C 34 56\n12 34\n12,34,56\nnavy\n12 34 56 ok\n",
       {{kNavy, "ok"}},
       6},
      {"untitled and its own code are no name",
       "GIMP Palette\n12 34 56 Untitled\n0 0 0 #000000\n255 0 0 #ff0000\n0 0 255 #FF0000\n",
       {{kNavy, ""}, {0, ""}, {0x0000FF, ""}, {0xFF0000, "#FF0000"}},
       0},
      {"duplicates merged, a later name fills a missing one",
       "GIMP Palette\n12 34 56\n0 0 0 black\n12 34 56 navy\n0 0 0 noir\n",
       {{kNavy, "navy"}, {0, "black"}},
       0},
      {"invalid UTF-8 in a name",
       "GIMP Palette\n12 34 56 caf\xE9\n",
       {{kNavy, "caf\xEF\xBF\xBD"}},
       0},
      {"header only", "GIMP Palette\nName: empty\n", {}, 0},
      {"no final line end", "GIMP Palette\n12 34 56 last", {{kNavy, "last"}}, 0},
  };
  for (const auto& c : cases) {
    const PaletteRead read = ReadGimpPalette(c.text);
    EXPECT_TRUE(read.isPalette) << c.what;
    EXPECT_EQ(read.colours, c.colours) << c.what;
    EXPECT_EQ(read.badLines, c.badLines) << c.what;
  }
}

// Names past the kept length are cut, and counted so that the import can
// say so; a name that only loses what would be trimmed is whole.
TEST(GimpPalette, CountsTheNamesItShortens) {
  const std::string a256(kNameLimitBytes, 'a');
  const struct {
    const char* what;
    std::string lines;
    std::size_t shortened;
  } cases[] = {
      {"ten thousand characters", "12 34 56 " + std::string(10000, 'x') + "\n", 1},
      {"exactly the limit", "12 34 56 " + a256 + "\n", 0},
      {"one byte over", "12 34 56 " + a256 + "b\n", 1},
      {"a character across the limit", "12 34 56 " + a256.substr(1) + "\xC3\xA9\n", 1},
      {"over only by a control character, trimmed anyway", "12 34 56 " + a256 + "\x01\n", 0},
      {"invalid bytes, each kept as three", "12 34 56 " + std::string(100, '\xFF') + "\n", 1},
      {"two long names", "12 34 56 " + a256 + "b\n0 0 0 " + a256 + "c\n", 2},
      {"a duplicate's long name is not kept", "12 34 56 navy\n12 34 56 " + a256 + "b\n", 0},
  };
  for (const auto& c : cases) {
    const PaletteRead read = ReadGimpPalette("GIMP Palette\n" + c.lines);
    EXPECT_EQ(read.shortenedNames, c.shortened) << c.what;
    for (const Favourite& colour : read.colours) {
      EXPECT_LE(colour.name.size(), kNameLimitBytes) << c.what;
    }
  }
}

TEST(GimpPalette, WithoutItsHeaderNothingIsRead) {
  for (const char* text : {"", "12 34 56 navy\n", "GIMP\n12 34 56\n", ":root { --a: #0C2238; }",
                           "\xFF\xFEG\0I\0M\0P\0"}) {
    const PaletteRead read = ReadGimpPalette(text);
    EXPECT_FALSE(read.isPalette) << text;
    EXPECT_TRUE(read.colours.empty()) << text;
  }
}

// An unnamed colour, or one named beyond ASCII, is called by its HTML code, as
// in every format that needs an identifier (it was "--colour-N", its place,
// which changed when the list did, and names beyond ASCII were kept, which
// Tailwind and Less cannot take).
TEST(CssProperties, NamesBecomeCustomPropertyNames) {
  EXPECT_EQ(WriteCssProperties({{kNavy, "Navy Blue"},
                                {0x0000FF, ""},
                                {0x00FF00, Utf8(u8"深海 蓝")},
                                {0xFFFFFF, "navy-blue"},
                                {0x000000, "*/ {}"},
                                {0x010101, "a_b9"}},
                               "Quorvel"),
            "/* Quorvel */\n"
            ":root {\n"
            "  --navy-blue: #0C2238; /* Navy Blue */\n"
            "  --c-ff0000: #FF0000;\n" +
                Utf8(u8"  --c-00ff00: #00FF00; /* 深海 蓝 */\n") +
                "  --navy-blue-2: #FFFFFF; /* navy-blue */\n"
                "  --c-000000: #000000; /* * / {} */\n"
                "  --a_b9: #010101;\n"
                "}\n");
}

// Every colour of a large palette is checked against all read before it, and
// the first place and the first name given win.
TEST(GimpPalette, ALargePaletteMergesItsDuplicates) {
  std::string text = "GIMP Palette\n";
  constexpr int kColours = 100000;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < kColours; ++i) {
      const ColorValue c = static_cast<ColorValue>(i) * 167;
      text += std::to_string(c & 0xFF) + " " + std::to_string((c >> 8) & 0xFF) + " " +
              std::to_string(c >> 16) + (round == 0 && i % 2 ? "" : " n" + std::to_string(round)) +
              "\n";
    }
  }
  const PaletteRead read = ReadGimpPalette(text);
  ASSERT_EQ(read.colours.size(), static_cast<std::size_t>(kColours));
  EXPECT_EQ(read.colours[0], (Favourite{0, "n0"}));
  EXPECT_EQ(read.colours[1], (Favourite{167, "n1"}));
  EXPECT_EQ(read.colours.back(), (Favourite{(kColours - 1) * 167, "n1"}));
}

}  // namespace
}  // namespace quorvel
