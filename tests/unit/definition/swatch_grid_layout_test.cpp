#include "window/definition/swatch_grid_layout.h"

#include <gtest/gtest.h>

#include <optional>

namespace quorvel {
namespace {

// The grid at 96 DPI with a 15-pixel line: cells of 84 x 94. 428 pixels wide
// holds 5 columns; 290 high shows 3 rows whole. 23 swatches make 5 rows, the
// last one short (20, 21, 22).
const SwatchGridMetrics kMetrics = SwatchGridMetricsAt(96, 15, 52);
const SwatchGridLayout kGrid(kMetrics, 428, 290, 23);

TEST(SwatchGridMetrics, ScaleWithTheDpiAndWidenForTheCode) {
  struct Case {
    int dpi, line, code;
    int margin, swatch, cellWidth, cellHeight;
  };
  const Case cases[] = {
      {96, 15, 52, 4, 48, 84, 2 * 6 + 48 + 4 + 2 * 15},
      {144, 22, 78, 6, 72, 126, 2 * 9 + 72 + 6 + 2 * 22},
      {192, 30, 104, 8, 96, 168, 2 * 12 + 96 + 8 + 2 * 30},
      {96, 15, 100, 4, 48, 112, 94},  // a wide font: the code fits whole
  };
  for (const Case& c : cases) {
    const SwatchGridMetrics m = SwatchGridMetricsAt(c.dpi, c.line, c.code);
    EXPECT_EQ(m.margin, c.margin) << c.dpi;
    EXPECT_EQ(m.swatch, c.swatch) << c.dpi;
    EXPECT_EQ(m.cellWidth, c.cellWidth) << c.dpi;
    EXPECT_EQ(m.cellHeight, c.cellHeight) << c.dpi;
  }
}

TEST(SwatchGridLayout, ColumnsRowsAndScrollRangeFollowTheClientSize) {
  struct Case {
    int width, height;
    std::size_t count;
    int columns, rows, pageRows, maxTopRow;
  };
  const Case cases[] = {
      {428, 290, 23, 5, 5, 3, 2},
      {427, 290, 23, 4, 6, 3, 3},   // a pixel short of the fifth column
      {10, 290, 23, 1, 23, 3, 20},  // narrower than a cell: still one column
      {428, 20, 23, 5, 5, 1, 4},    // lower than a row: still a page of one
      {428, 290, 15, 5, 3, 3, 0},   // all shown: no scrolling
      {428, 290, 0, 5, 0, 3, 0},    // empty
      {428, 290, 1024, 5, 205, 3, 202},
  };
  for (const Case& c : cases) {
    const SwatchGridLayout grid(kMetrics, c.width, c.height, c.count);
    EXPECT_EQ(grid.Columns(), c.columns) << c.width << "x" << c.height << " " << c.count;
    EXPECT_EQ(grid.Rows(), c.rows) << c.width << "x" << c.height << " " << c.count;
    EXPECT_EQ(grid.PageRows(), c.pageRows) << c.width << "x" << c.height << " " << c.count;
    EXPECT_EQ(grid.MaxTopRow(), c.maxTopRow) << c.width << "x" << c.height << " " << c.count;
  }
  EXPECT_EQ(kGrid.ClampTopRow(-1), 0);
  EXPECT_EQ(kGrid.ClampTopRow(9), 2);
}

// At every DPI the cells of a row sit side by side within the width, and the
// parts of a cell stay inside it.
TEST(SwatchGridLayout, CellsNeitherOverlapNorLeaveTheWidth) {
  for (const int dpi : {96, 120, 144, 192}) {
    const int line = 15 * dpi / 96;
    const SwatchGridMetrics m = SwatchGridMetricsAt(dpi, line, 52 * dpi / 96);
    const int width = 700 * dpi / 96;
    const SwatchGridLayout grid(m, width, 500 * dpi / 96, 40);
    for (std::size_t i = 0; i < 40; ++i) {
      const GridBox cell = grid.CellBox(i, 0);
      EXPECT_LE(cell.right, width - m.margin) << dpi << " " << i;
      if (i % static_cast<std::size_t>(grid.Columns()) != 0) {
        EXPECT_EQ(grid.CellBox(i - 1, 0).right, cell.left) << dpi << " " << i;
      }
      for (const GridBox part : {grid.SwatchBox(i, 0), grid.NameBox(i, 0), grid.CodeBox(i, 0)}) {
        EXPECT_GE(part.left, cell.left) << dpi << " " << i;
        EXPECT_LE(part.right, cell.right) << dpi << " " << i;
        EXPECT_GE(part.top, cell.top) << dpi << " " << i;
        EXPECT_LE(part.bottom, cell.bottom) << dpi << " " << i;
      }
      EXPECT_LE(grid.SwatchBox(i, 0).bottom, grid.NameBox(i, 0).top) << dpi;
      EXPECT_LE(grid.NameBox(i, 0).bottom, grid.CodeBox(i, 0).top) << dpi;
    }
  }
}

TEST(SwatchGridLayout, CellsAndSwatchesMoveUpWithTheTopRow) {
  EXPECT_EQ(kGrid.CellBox(0, 0), (GridBox{4, 4, 88, 98}));
  EXPECT_EQ(kGrid.CellBox(7, 0), (GridBox{172, 98, 256, 192}));
  EXPECT_EQ(kGrid.CellBox(7, 1), (GridBox{172, 4, 256, 98}));
  EXPECT_EQ(kGrid.CellBox(0, 1), (GridBox{4, -90, 88, 4}));  // scrolled above
  // The square is centred across the cell, below its padding.
  EXPECT_EQ(kGrid.SwatchBox(0, 0), (GridBox{22, 10, 70, 58}));
  EXPECT_EQ(kGrid.NameBox(0, 0), (GridBox{7, 62, 85, 77}));
  EXPECT_EQ(kGrid.CodeBox(0, 0), (GridBox{7, 77, 85, 92}));
}

TEST(SwatchGridLayout, IndexAtHonoursMarginsEdgesTheShortRowAndTheScroll) {
  struct Case {
    int x, y, topRow;
    std::optional<std::size_t> index;
  };
  const Case cases[] = {
      {4, 4, 0, 0},              // a cell's first pixel
      {87, 97, 0, 0},            // its last
      {88, 4, 0, 1},             // the next column
      {3, 50, 0, std::nullopt},  // the margin
      {50, 3, 0, std::nullopt},
      {424, 50, 0, std::nullopt},  // right of the last column
      {4, 98, 0, 5},
      {4, 4, 2, 10},                       // scrolled two rows
      {300, 4 + 2 * 94, 2, std::nullopt},  // past the short last row
      {100, 4 + 2 * 94, 2, 21},
      {-10, -10, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kGrid.IndexAt(c.x, c.y, c.topRow), c.index)
        << c.x << "," << c.y << " top " << c.topRow;
  }
}

TEST(SwatchGridLayout, VisibleRangeCoversPartlyShownRowsOnly) {
  struct Case {
    int topRow;
    std::size_t first, end;
  };
  // 286 pixels below the margin show three rows whole and a sliver of a fourth.
  const Case cases[] = {{0, 0, 20}, {1, 5, 23}, {2, 10, 23}};
  for (const Case& c : cases) {
    EXPECT_EQ(kGrid.FirstVisible(c.topRow), c.first) << c.topRow;
    EXPECT_EQ(kGrid.EndVisible(c.topRow), c.end) << c.topRow;
  }
  const SwatchGridLayout big(kMetrics, 428, 290, 1024);
  EXPECT_EQ(big.EndVisible(100) - big.FirstVisible(100), 20u);  // never the whole list
  EXPECT_EQ(SwatchGridLayout(kMetrics, 428, 0, 23).EndVisible(0), 0u);
}

TEST(SwatchGridLayout, TopRowShowingScrollsAsLittleAsItCan) {
  struct Case {
    std::size_t index;
    int topRow, shown;
  };
  const Case cases[] = {
      {7, 0, 0},              // already shown
      {17, 0, 1},             // row 3: its row becomes the last one shown
      {22, 0, 2}, {2, 2, 0},  // above: its row becomes the first
      {12, 1, 1}, {0, 7, 0},  // a top row out of range is clamped
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kGrid.TopRowShowing(c.index, c.topRow), c.shown) << c.index << " from " << c.topRow;
  }
}

TEST(SwatchGridLayout, InsertionPlacesAndWhereTheMovedSwatchLands) {
  struct Case {
    int x, y, topRow;
    std::size_t slot;
  };
  const Case cases[] = {
      {10, 50, 0, 0},      // left half of the first cell
      {60, 50, 0, 1},      // right half: after it
      {420, 50, 0, 5},     // right of the row's last cell: after it
      {0, 0, 0, 0},        // the margin
      {60, 2 + 94, 0, 1},  // just above the second row still counts for the first
      {100, 4 + 4 * 94, 0, 21},
      {300, 4 + 4 * 94, 0, 23},  // right of the short last row: the end
      {10, 1000, 0, 23},         // below everything
      {10, 50, 2, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kGrid.InsertionAt(c.x, c.y, c.topRow), c.slot) << c.x << "," << c.y;
  }
  // Moving swatch 3: before itself or just after it is no move.
  EXPECT_EQ(MoveTargetOfInsertion(3, 3), 3u);
  EXPECT_EQ(MoveTargetOfInsertion(3, 4), 3u);
  EXPECT_EQ(MoveTargetOfInsertion(3, 0), 0u);
  EXPECT_EQ(MoveTargetOfInsertion(3, 10), 9u);
  EXPECT_EQ(MoveTargetOfInsertion(3, 23), 22u);

  EXPECT_EQ(kGrid.InsertionMark(1, 0, 2), (GridBox{87, 4, 89, 98}));
  EXPECT_EQ(kGrid.InsertionMark(23, 0, 2), (GridBox{255, 380, 257, 474}));  // after 22
}

TEST(SwatchGridLayout, KeysMoveByOneByRowsAndByPagesAndStopAtTheEnds) {
  using K = GridKey;
  struct Case {
    std::size_t from;
    GridKey key;
    std::size_t to;
  };
  const Case cases[] = {
      {0, K::Left, 0},
      {4, K::Left, 3},
      {5, K::Left, 4},  // back across rows
      {22, K::Right, 22},
      {4, K::Right, 5},
      {2, K::Up, 2},
      {7, K::Up, 2},
      {7, K::Down, 12},
      {17, K::Down, 22},  // into the short row, column 2 exists
      {19, K::Down, 22},  // column 4 has nothing below: the last swatch
      {21, K::Down, 21},  // already in the last row
      {13, K::Home, 0},
      {3, K::End, 22},
      {18, K::PageUp, 3},
      {8, K::PageUp, 3},  // less than a page above: the same column in the first row
      {1, K::PageDown, 16},
      {9, K::PageDown, 22},
      {14, K::PageDown, 22},
      {7, K::PageDown, 22},
      {30, K::Left, 21},  // out of range is taken as the last
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kGrid.Navigate(c.from, c.key), c.to) << c.from << " key " << static_cast<int>(c.key);
  }
  EXPECT_EQ(SwatchGridLayout(kMetrics, 428, 290, 0).Navigate(0, K::End), 0u);
}

}  // namespace
}  // namespace quorvel
