#include "window/definition/palette_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvel {
namespace {

// The pop-up at 96 DPI with 2-pixel edges and a 22-pixel button.
constexpr PaletteGeometry kGeometry{.origin = 4, .gap = 2, .buttonHeight = 22, .cell = 18};

TEST(PaletteGeometry, CellsInRowsThenTheButtonAcrossAllColumns) {
  struct Case {
    int entry;
    PaletteBox box;
  };
  const Case cases[] = {
      {0, {4, 4, 22, 22}},
      {6, {112, 4, 130, 22}},  // end of the first row
      {7, {4, 22, 22, 40}},    // start of the second
      {31, {58, 76, 76, 94}},  // the short last row
      {kMoreColoursEntry, {4, 96, 130, 118}},
  };
  for (const Case& c : cases) {
    const PaletteBox box = kGeometry.EntryBox(c.entry);
    EXPECT_EQ(box.left, c.box.left) << c.entry;
    EXPECT_EQ(box.top, c.box.top) << c.entry;
    EXPECT_EQ(box.right, c.box.right) << c.entry;
    EXPECT_EQ(box.bottom, c.box.bottom) << c.entry;
  }
  EXPECT_EQ(kGeometry.Width(), 134);
  EXPECT_EQ(kGeometry.Height(), 122);
}

TEST(PaletteGeometry, EntryAtHonoursEdgesMarginsAndTheGap) {
  struct Case {
    int x, y, entry;
  };
  const Case cases[] = {
      {4, 4, 0},           // a cell's top-left pixel is in it
      {21, 21, 0},         // its last pixel too
      {22, 4, 1},          // the next column starts there
      {3, 10, kNoEntry},   // the margin
      {80, 80, kNoEntry},  // right of the short last row
      {10, 95, kNoEntry},  // the gap above the button
      {10, 96, kMoreColoursEntry},
      {129, 117, kMoreColoursEntry},
      {130, 117, kNoEntry},
      {-5, -5, kNoEntry},
  };
  for (const Case& c : cases) EXPECT_EQ(kGeometry.EntryAt(c.x, c.y), c.entry) << c.x << "," << c.y;
}

// Each case starts from an entry with the button's remembered column and
// presses keys in turn; the entries reached are listed.
TEST(PaletteMove, ArrowKeysRunInARingAndThroughTheButtonByColumn) {
  struct Case {
    const char* what;
    int from;
    std::vector<PaletteKey> keys;
    std::vector<int> reached;
  };
  using K = PaletteKey;
  const int B = kMoreColoursEntry;
  const Case cases[] = {
      {"left from the first cell wraps to the button, then to the last cell",
       0,
       {K::Left, K::Left},
       {B, 31}},
      {"right from the button wraps to the first cell", B, {K::Right}, {0}},
      {"down a column to the button and back up to it",
       3,
       {K::Down, K::Down, K::Down, K::Down, K::Down, K::Up},
       {10, 17, 24, 31, B, 31}},
      {"down past the short row from column 5 returns to column 5 of the row above",
       19,
       {K::Down, K::Down, K::Up},
       {26, B, 26}},
      {"up from the first row reaches the button; down returns to that column",
       2,
       {K::Up, K::Down},
       {B, 2}},
      {"up from the button lands on its column in the last row", 29, {K::Down, K::Up}, {B, 29}},
  };
  for (const Case& c : cases) {
    int column = 0;
    int at = c.from;
    std::vector<int> reached;
    for (PaletteKey key : c.keys) reached.push_back(at = PaletteMove(at, key, column));
    EXPECT_EQ(reached, c.reached) << c.what;
  }
}

}  // namespace
}  // namespace quorvel
