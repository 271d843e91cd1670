// Where the palette window's swatches lie: cells of one size in rows as wide
// as the grid, scrolled by whole rows; which cell a point falls in, where a
// dragged swatch would go, and where the keys move. Plain arithmetic in
// pixels, apart from any window. Portable.
#pragma once

#include <cstddef>
#include <optional>

namespace quorvel {

struct GridBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const GridBox&) const = default;
};

// A cell holds, inside its padding, the swatch (centred), a gap, then two
// lines of text: the name and the HTML code.
struct SwatchGridMetrics {
  int margin = 0;   // between the grid's edges and the cells
  int padding = 0;  // inside a cell, around what it shows
  int swatch = 1;   // the square's side
  int gap = 0;      // between the square and the text
  int lineHeight = 1;
  int cellWidth = 1;
  int cellHeight = 1;
};

// The metrics at a DPI for a font whose line is lineHeight pixels high and in
// which "#WWWWWW" is codeWidth wide: the cell grows to fit the code whole.
SwatchGridMetrics SwatchGridMetricsAt(int dpi, int lineHeight, int codeWidth);

enum class GridKey { Left, Right, Up, Down, Home, End, PageUp, PageDown };

// The grid's cells for a client area of width x height and count swatches.
// A top row is the first row shown; the first row shown starts at the margin.
class SwatchGridLayout {
 public:
  SwatchGridLayout(const SwatchGridMetrics& metrics, int width, int height, std::size_t count);

  const SwatchGridMetrics& Metrics() const { return metrics_; }
  std::size_t Count() const { return count_; }
  // At least one column, however narrow the grid.
  int Columns() const { return columns_; }
  int Rows() const;
  // Rows shown whole; at least one, however low the grid.
  int PageRows() const;
  int MaxTopRow() const;
  int ClampTopRow(int topRow) const;

  GridBox CellBox(std::size_t index, int topRow) const;
  GridBox SwatchBox(std::size_t index, int topRow) const;
  GridBox NameBox(std::size_t index, int topRow) const;
  GridBox CodeBox(std::size_t index, int topRow) const;
  // The swatch whose cell holds the point, if any.
  std::optional<std::size_t> IndexAt(int x, int y, int topRow) const;
  // The swatches whose cells meet the client area: [first, end).
  std::size_t FirstVisible(int topRow) const;
  std::size_t EndVisible(int topRow) const;
  // The top row nearest to topRow that shows the swatch whole.
  int TopRowShowing(std::size_t index, int topRow) const;

  // Where a swatch dragged to the point would be put: before the swatch of
  // that number, 0..count (count: after the last). A point in a cell's left
  // half is before it, in its right half after it.
  std::size_t InsertionAt(int x, int y, int topRow) const;
  // The bar that shows that place, markWidth wide, between two cells.
  GridBox InsertionMark(std::size_t slot, int topRow, int markWidth) const;

  // The swatch a key moves to from another: left and right by one, up and
  // down by a row, a page by the rows shown, each stopping at the ends. Down
  // into a short last row that has no swatch below goes to the last swatch.
  // With no swatches it stays.
  std::size_t Navigate(std::size_t from, GridKey key) const;

 private:
  SwatchGridMetrics metrics_;
  int height_;
  std::size_t count_;
  int columns_;
};

// A swatch at index dropped at an insertion place goes to this index, counted
// with it taken out (the place it ends up at).
std::size_t MoveTargetOfInsertion(std::size_t index, std::size_t slot);

}  // namespace quorvel
