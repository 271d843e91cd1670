#include "window/definition/palette.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../colour/escaped.h"

namespace quorvel {
namespace {

using test::Escaped;

constexpr ColorValue Rgb(int red, int green, int blue) { return red + green * 256 + blue * 65536; }

TEST(Palette, HoldsThirtyTwoDistinctColoursInFiveRowsOfSeven) {
  EXPECT_EQ(PaletteEntries().size(), 32u);
  EXPECT_EQ(kPaletteCellSize, 18);
  EXPECT_EQ(kPaletteColumns, 7);
  EXPECT_EQ(kPaletteRows, 5);
  std::set<ColorValue> colours;
  std::set<std::string> tooltips;
  for (const PaletteEntry& entry : PaletteEntries()) {
    EXPECT_GE(entry.colour, 0);
    EXPECT_LE(entry.colour, 0xFFFFFF);
    colours.insert(entry.colour);
    tooltips.insert(entry.tooltip);
  }
  EXPECT_EQ(colours.size(), 32u);
  EXPECT_EQ(tooltips.size(), 32u);
}

// Spot checks along the table: both ends, each row's start and the odd values.
TEST(Palette, CellsKeepTheirOrderColoursAndGbkTooltips) {
  struct Case {
    int cell;  // 1-based, as the user counts them
    ColorValue colour;
    const char* tooltipBytes;
  };
  const Case cases[] = {
      {1, Rgb(0, 0, 0), "\xBA\xDA\xC9\xAB"},          // 黑色
      {4, 8421376, "\xC9\xEE\xC7\xE0"},               // 深青
      {5, Rgb(128, 0, 0), nullptr},
      {8, Rgb(192, 192, 192), nullptr},
      {13, Rgb(255, 0, 0), nullptr},
      {18, Rgb(88, 48, 224), "\xB2\xD8\xC0\xB6"},     // 藏蓝
      {22, Rgb(255, 168, 255), nullptr},
      {25, Rgb(144, 0, 255), nullptr},
      {26, Rgb(0, 136, 255), nullptr},
      {31, Rgb(255, 128, 192), "\xDC\xBD\xBA\xEC"},   // 芙红
      {32, Rgb(96, 96, 96), "\xC9\xEE\xBB\xD2"},      // 深灰
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const PaletteEntry& entry = PaletteEntries()[static_cast<std::size_t>(c.cell - 1)];
    EXPECT_EQ(entry.colour, c.colour);
    if (c.tooltipBytes != nullptr) {
      EXPECT_EQ(std::string(entry.tooltip), c.tooltipBytes) << Escaped(entry.tooltip);
    }
  }
}

TEST(Palette, EveryTooltipIsTwoGbkCharacters) {
  for (const PaletteEntry& entry : PaletteEntries()) {
    const std::string text = entry.tooltip;
    ASSERT_EQ(text.size(), 4u) << Escaped(text);
    for (std::size_t i = 0; i < text.size(); i += 2) {
      const auto lead = static_cast<unsigned char>(text[i]);
      const auto trail = static_cast<unsigned char>(text[i + 1]);
      EXPECT_TRUE(lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail != 0x7F) << Escaped(text);
    }
  }
}

TEST(Palette, MoreColoursButtonTextIsGbk) {
  EXPECT_EQ(std::string(PaletteMoreColoursText()), "\xC6\xE4\xCB\xFC\xD1\xD5\xC9\xAB...")
      << Escaped(PaletteMoreColoursText());
}

TEST(Palette, CellOfFindsTheCellOrNone) {
  EXPECT_EQ(PaletteCellOf(8421376), 3);
  EXPECT_EQ(PaletteCellOf(0), 0);
  EXPECT_EQ(PaletteCellOf(Rgb(96, 96, 96)), 31);
  EXPECT_EQ(PaletteCellOf(Rgb(1, 2, 3)), -1);
  // Only the low three bytes are a colour; a stray top byte is no match.
  EXPECT_EQ(PaletteCellOf(0x01000000), -1);
}

}  // namespace
}  // namespace quorvel
