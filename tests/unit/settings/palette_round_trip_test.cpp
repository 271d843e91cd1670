// Every format out and back in: the colours, their order and names come back
// whole wherever the format holds them, and the limits hold on the way in.
#include <gtest/gtest.h>

#include "settings/palette_formats.h"
#include "utf8_text.h"

namespace quorvel {

void PrintTo(const Favourite& colour, std::ostream* out) {
  *out << FormatHtmlCode(colour.colour) << " \"" << colour.name << "\"";
}

namespace {

struct FormatCase {
  PaletteFileFormat format;
  const char* fileName;
  PaletteExportOptions options;
};

const FormatCase kFormats[] = {
    {PaletteFileFormat::kGimp, "x.gpl", {}},
    {PaletteFileFormat::kCss, "x.css", {}},
    {PaletteFileFormat::kAse, "x.ase", {}},
    {PaletteFileFormat::kAco, "x.aco", {}},
    {PaletteFileFormat::kDesignTokens, "x.tokens.json", {}},
    {PaletteFileFormat::kTailwind, "x.css", {}},
    {PaletteFileFormat::kTailwind, "x.css", {ThemeNotation::kOklch}},
    {PaletteFileFormat::kSass, "x.scss", {}},
    {PaletteFileFormat::kLess, "x.less", {}},
    {PaletteFileFormat::kPaintNet, "x.txt", {}},
};

std::string Describe(const FormatCase& c) {
  return std::string(c.fileName) +
         (c.options.themeNotation == ThemeNotation::kOklch ? " oklch" : "");
}

// Names a reader could mistake for something else: identifiers that clash,
// CJK and emoji, comment and header look-alikes, the unnamed identifier itself.
std::vector<Favourite> NamedColours() {
  return {{0x38220C, "Navy Blue"},
          {0x0000FF, ""},
          {0x00FF00, Utf8(u8"深海 蓝")},
          {0xFFFFFF, "navy-blue"},
          {0x000000, Utf8(u8"\U0001F3A8 palette ✓")},
          {0x010203, "Name: not a header"},
          {0x102030, "a; b } c"},
          {0x203040, "// not a comment"},
          {0x304050, "c-504030"},
          {0x304051, "c-514030-2"},
          {0x405062, "c-615040"},  // takes the identifier the unnamed one after it wants
          {0x405061, ""},
          {0x405060, "x.y{z}"},
          {0x506070, "$dollar"},
          {0x607080, "500"}};
}

TEST(PaletteRoundTrip, ColoursNamesAndTheirOrderComeBack) {
  const std::vector<Favourite> colours = NamedColours();
  const std::string title = Utf8(u8"品牌 Brand ✓");
  for (const FormatCase& c : kFormats) {
    const ExportedPalette out = ExportPaletteFile(c.format, colours, title, c.options);
    EXPECT_EQ(out.leftOut, 0u) << Describe(c);
    const PaletteImport in = ImportPaletteFile(out.bytes, c.fileName);
    ASSERT_EQ(in.error, PaletteFileError::kNone) << Describe(c);
    EXPECT_EQ(in.format, c.format) << Describe(c);
    ASSERT_EQ(in.palettes.size(), 1u) << Describe(c);
    EXPECT_EQ(in.converted, 0u) << Describe(c);
    EXPECT_EQ(in.badEntries, 0u) << Describe(c);
    std::vector<Favourite> expected = colours;
    if (!InfoOf(c.format).keepsNames) {
      for (Favourite& colour : expected) colour.name.clear();
    }
    EXPECT_EQ(in.palettes[0].colours, expected) << Describe(c) << "\n" << out.bytes;
    const bool keepsTitle =
        c.format != PaletteFileFormat::kAco && c.format != PaletteFileFormat::kPaintNet;
    EXPECT_EQ(in.palettes[0].name, keepsTitle ? title : "x") << Describe(c);
  }
}

// 8-bit channels through 16-bit words (v * 257, read back as round(v / 257)),
// float32 (v / 255, read back as round(v * 255)), JSON numbers and oklch().
TEST(PaletteRoundTrip, EveryChannelValueSurvives) {
  std::vector<Favourite> colours;
  for (int v = 0; v < 256; ++v) {
    colours.push_back({PackRgb(v, 255 - v, (v * 7 + 3) % 256), ""});
    colours.push_back({PackRgb((v * 11) % 256, v, 0), ""});
    colours.push_back({PackRgb(0, (v * 13 + 5) % 256, v), ""});
  }
  for (const FormatCase& c : kFormats) {
    if (c.format == PaletteFileFormat::kPaintNet) continue;  // 96 colours at most
    const PaletteImport in =
        ImportPaletteFile(ExportPaletteFile(c.format, colours, "t", c.options).bytes, c.fileName);
    ASSERT_EQ(in.error, PaletteFileError::kNone) << Describe(c);
    ASSERT_EQ(in.palettes.size(), 1u) << Describe(c);
    EXPECT_EQ(in.palettes[0].colours, colours) << Describe(c);
  }
}

TEST(PaletteRoundTrip, PaintNetKeepsItsFirst96) {
  std::vector<Favourite> colours;
  for (int i = 0; i < 100; ++i) colours.push_back({i * 0x020301, ""});
  const ExportedPalette out = ExportPaletteFile(PaletteFileFormat::kPaintNet, colours, "t");
  EXPECT_EQ(out.leftOut, 4u);
  const PaletteImport in = ImportPaletteFile(out.bytes, "t.txt");
  colours.resize(96);
  EXPECT_EQ(in.palettes.at(0).colours, colours);
}

// A file past the settings' limits imports what they allow and counts the rest.
TEST(PaletteLimits, CountsWhatIsLeftOut) {
  std::vector<Favourite> many;
  for (int i = 0; i < 1100; ++i) many.push_back({i * 15001 % 0x1000000, ""});
  const std::string longName(300, 'n');
  many[0].name = longName;
  for (const FormatCase& c : kFormats) {
    if (c.format == PaletteFileFormat::kPaintNet) continue;
    const PaletteImport in =
        ImportPaletteFile(ExportPaletteFile(c.format, many, "t", c.options).bytes, c.fileName);
    ASSERT_EQ(in.error, PaletteFileError::kNone) << Describe(c);
    ASSERT_EQ(in.palettes.size(), 1u) << Describe(c);
    EXPECT_EQ(in.palettes[0].colours.size(), kPaletteColoursLimit) << Describe(c);
    EXPECT_EQ(in.coloursLeftOut, 1100 - kPaletteColoursLimit) << Describe(c);
    EXPECT_EQ(in.palettes[0].colours[0].name, CleanName(longName)) << Describe(c);
  }
}

TEST(PaletteLimits, DuplicatesMergeAndNamesAreShortened) {
  const std::string file =
      "$a: #010203;\n$b: #010203; // second name\n$c: #040506; // " + std::string(300, 'a') + "\n";
  const PaletteImport in = ImportPaletteFile(file, "dupes.scss");
  ASSERT_EQ(in.error, PaletteFileError::kNone);
  ASSERT_EQ(in.palettes.at(0).colours.size(), 2u);
  EXPECT_EQ(in.palettes[0].colours[0], (Favourite{PackRgb(1, 2, 3), "a"}));
  EXPECT_EQ(in.palettes[0].name, "dupes");
  EXPECT_EQ(in.palettes[0].colours[1].name.size(), kNameLimitBytes);
  EXPECT_EQ(in.shortenedNames, 1u);
  EXPECT_EQ(in.duplicates, 1u);

  std::string sheet = ":root {\n";
  for (int i = 0; i < 3; ++i) sheet += "  --a" + std::to_string(i) + ": #0C2238;\n";
  const PaletteImport css = ImportPaletteFile(sheet + "}\n", "s.css");
  EXPECT_EQ(css.duplicates, 2u);
  EXPECT_EQ(css.palettes.at(0).colours, (std::vector<Favourite>{{0x38220C, "a0"}}));
  // An unnamed first copy takes the name of a later one.
  const PaletteImport gpl = ImportPaletteFile("GIMP Palette\n1 2 3\n1 2 3 later\n", "g.gpl");
  EXPECT_EQ(gpl.palettes.at(0).colours, (std::vector<Favourite>{{PackRgb(1, 2, 3), "later"}}));
  // The GIMP reader cuts as it reads: the cut is counted all the same.
  const PaletteImport longGpl =
      ImportPaletteFile("GIMP Palette\n1 2 3\t" + std::string(300, 'x') + "\n", "l.gpl");
  EXPECT_EQ(longGpl.palettes.at(0).colours.at(0).name.size(), kNameLimitBytes);
  EXPECT_EQ(longGpl.shortenedNames, 1u);
}

}  // namespace
}  // namespace quorvel
