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

// The whole table, in cell order as the user counts them.
TEST(Palette, CellsKeepTheirOrderColoursAndNames) {
  struct Cell {
    const char* name;
    ColorValue colour;
  };
  const Cell expected[] = {
      {"黑色", Rgb(0, 0, 0)},       {"藏青", Rgb(0, 0, 128)},     {"墨绿", Rgb(0, 128, 0)},
      {"深青", Rgb(0, 128, 128)},   {"红褐", Rgb(128, 0, 0)},     {"紫红", Rgb(128, 0, 128)},
      {"褐绿", Rgb(128, 128, 0)},   {"浅灰", Rgb(192, 192, 192)}, {"灰色", Rgb(128, 128, 128)},
      {"蓝色", Rgb(0, 0, 255)},     {"绿色", Rgb(0, 255, 0)},     {"艳青", Rgb(0, 255, 255)},
      {"红色", Rgb(255, 0, 0)},     {"品红", Rgb(255, 0, 255)},   {"黄色", Rgb(255, 255, 0)},
      {"白色", Rgb(255, 255, 255)}, {"蓝灰", Rgb(128, 128, 255)}, {"藏蓝", Rgb(88, 48, 224)},
      {"嫩绿", Rgb(128, 224, 0)},   {"青绿", Rgb(0, 224, 128)},   {"黄褐", Rgb(192, 96, 0)},
      {"粉红", Rgb(255, 168, 255)}, {"嫩黄", Rgb(216, 216, 0)},   {"银白", Rgb(236, 236, 236)},
      {"紫色", Rgb(144, 0, 255)},   {"天蓝", Rgb(0, 136, 255)},   {"灰绿", Rgb(128, 160, 128)},
      {"青蓝", Rgb(0, 96, 192)},    {"橙黄", Rgb(255, 128, 0)},   {"桃红", Rgb(255, 80, 128)},
      {"芙红", Rgb(255, 128, 192)}, {"深灰", Rgb(96, 96, 96)},
  };
  ASSERT_EQ(PaletteEntries().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i + 1);
    const PaletteEntry& entry = PaletteEntries()[i];
    EXPECT_EQ(entry.colour, expected[i].colour);
    EXPECT_EQ(std::string(entry.tooltip), expected[i].name) << Escaped(entry.tooltip);
  }
  // And as code page 936 bytes, at both ends.
  EXPECT_EQ(std::string(PaletteEntries().front().tooltip), "\xBA\xDA\xC9\xAB");  // 黑色
  EXPECT_EQ(std::string(PaletteEntries().back().tooltip), "\xC9\xEE\xBB\xD2");   // 深灰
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
