/*
 * Turns DPI-scaled cell metrics and a client size into pixel boxes for each swatch cell and its
 * parts. It also maps points back to swatch indices or insertion slots, and moves a keyboard
 * selection through the grid. SwatchGridMetricsAt computes the metrics; a SwatchGridLayout built
 * from them with the client width, height and swatch count fixes the column count once. Every box
 * and hit test takes the current top row, so scrolling is only a change of that argument, kept in
 * range by ClampTopRow, MaxTopRow and TopRowShowing. Cells run row-major: index / columns is the
 * row and index % columns the column.
 */
#include "window/definition/swatch_grid_layout.h"

#include <algorithm>

#include "window/definition/scaling.h"

namespace quorvel {
namespace {

// 96-DPI lengths of a cell.
constexpr int kMargin = 4;
constexpr int kPadding = 6;
constexpr int kSwatch = 48;
constexpr int kGap = 4;
// A floor on the cell width; SwatchGridMetricsAt widens the cell further when the swatch or the
// code text needs more room.
constexpr int kCellWidth = 84;

// Division that rounds toward minus infinity, for points above or left of
// the first cell.
int FloorDivide(int value, int divisor) {
  const int quotient = value / divisor;
  // C++ division truncates toward zero, so a negative value with a remainder comes out one too
  // high. FloorDivide(-3, 84) has quotient 0 and remainder -3 and so returns -1, while
  // FloorDivide(-84, 84) stays -1.
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

// Each length is scaled from its 96-DPI value. lineHeight is raised to at least 1 so that the cell
// height is positive.
SwatchGridMetrics SwatchGridMetricsAt(int dpi, int lineHeight, int codeWidth) {
  SwatchGridMetrics m;
  m.margin = ScaleLength(kMargin, dpi);
  m.padding = ScaleLength(kPadding, dpi);
  m.swatch = ScaleLength(kSwatch, dpi);
  m.gap = ScaleLength(kGap, dpi);
  m.lineHeight = std::max(1, lineHeight);
  // The widest of three needs wins: the scaled minimum, the swatch plus padding on both sides, and
  // the measured code plus padding. With scaled lengths 84, 48 and 6, a 70-pixel code gives
  // max(84, 60, 82) = 84 and a 90-pixel code gives 102.
  m.cellWidth =
      std::max({ScaleLength(kCellWidth, dpi), m.swatch + 2 * m.padding, codeWidth + 2 * m.padding});
  // Padding above and below, the swatch, the gap, then one line each for the name and the code.
  // With padding 6, swatch 48, gap 4 and lineHeight 20 this is 12 + 48 + 4 + 40 = 104.
  m.cellHeight = 2 * m.padding + m.swatch + m.gap + 2 * m.lineHeight;
  return m;
}

// Columns are the whole cells that fit between the side margins, never fewer than one; the cell
// width is guarded in the divisor before the stored copy is. For example, width 400, margin 4 and
// cellWidth 84 give (400 - 8) / 84 = 4.
SwatchGridLayout::SwatchGridLayout(const SwatchGridMetrics& metrics, int width, int height,
                                   std::size_t count)
    : metrics_(metrics),
      height_(height),
      count_(count),
      columns_(std::max(1, (width - 2 * metrics.margin) / std::max(1, metrics.cellWidth))) {
  // Kept at least 1 because PageRows, IndexAt, EndVisible and InsertionAt divide by these.
  metrics_.cellWidth = std::max(1, metrics_.cellWidth);
  metrics_.cellHeight = std::max(1, metrics_.cellHeight);
}

int SwatchGridLayout::Rows() const {
  const auto columns = static_cast<std::size_t>(columns_);
  // Ceiling division: 10 swatches in 4 columns make 3 rows, and no swatches make 0 rows.
  return static_cast<int>((count_ + columns - 1) / columns);
}

int SwatchGridLayout::PageRows() const {
  // Only rows that fit whole between the top and bottom margins count. Height 300, margin 4 and
  // cellHeight 104 give 292 / 104 = 2.
  return std::max(1, (height_ - 2 * metrics_.margin) / metrics_.cellHeight);
}

// Zero whenever every row fits on one page, so clamping then always yields row 0.
int SwatchGridLayout::MaxTopRow() const { return std::max(0, Rows() - PageRows()); }

int SwatchGridLayout::ClampTopRow(int topRow) const { return std::clamp(topRow, 0, MaxTopRow()); }

GridBox SwatchGridLayout::CellBox(std::size_t index, int topRow) const {
  const auto columns = static_cast<std::size_t>(columns_);
  // The row is counted from the top row and goes negative for swatches scrolled above, giving
  // their boxes negative tops.
  const int row = static_cast<int>(index / columns) - topRow;
  const int column = static_cast<int>(index % columns);
  const int left = metrics_.margin + column * metrics_.cellWidth;
  const int top = metrics_.margin + row * metrics_.cellHeight;
  return {left, top, left + metrics_.cellWidth, top + metrics_.cellHeight};
}

GridBox SwatchGridLayout::SwatchBox(std::size_t index, int topRow) const {
  const GridBox cell = CellBox(index, topRow);
  // Centred across the cell; the integer halving puts any odd leftover pixel on the right.
  const int left = cell.left + (metrics_.cellWidth - metrics_.swatch) / 2;
  const int top = cell.top + metrics_.padding;
  return {left, top, left + metrics_.swatch, top + metrics_.swatch};
}

GridBox SwatchGridLayout::NameBox(std::size_t index, int topRow) const {
  const GridBox cell = CellBox(index, topRow);
  const int top = cell.top + metrics_.padding + metrics_.swatch + metrics_.gap;
  // The text lines are inset by only half the padding at each side, so they are wider than the
  // padded swatch area.
  return {cell.left + metrics_.padding / 2, top, cell.right - metrics_.padding / 2,
          top + metrics_.lineHeight};
}

GridBox SwatchGridLayout::CodeBox(std::size_t index, int topRow) const {
  GridBox box = NameBox(index, topRow);
  // The code line sits directly below the name line, with the same width and height.
  box.top += metrics_.lineHeight;
  box.bottom += metrics_.lineHeight;
  return box;
}

std::optional<std::size_t> SwatchGridLayout::IndexAt(int x, int y, int topRow) const {
  // Points in the top or left margin miss every cell. Rejecting them here also keeps the
  // truncating divisions below from turning a small negative offset into row or column 0.
  if (x < metrics_.margin || y < metrics_.margin) return std::nullopt;
  const int column = (x - metrics_.margin) / metrics_.cellWidth;
  const int row = (y - metrics_.margin) / metrics_.cellHeight + topRow;
  // A point right of the last whole column misses, as does one that maps above row 0 when topRow
  // is negative.
  if (column >= columns_ || row < 0) return std::nullopt;
  const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                            static_cast<std::size_t>(column);
  // The last row may be short, and its cells past count_ are empty.
  if (index >= count_) return std::nullopt;
  return index;
}

std::size_t SwatchGridLayout::FirstVisible(int topRow) const {
  // A negative top row counts as 0, and the result never passes count_.
  return std::min(
      count_, static_cast<std::size_t>(std::max(0, topRow)) * static_cast<std::size_t>(columns_));
}

std::size_t SwatchGridLayout::EndVisible(int topRow) const {
  // Counts the rows that touch the client area below the top margin, a partly shown row included,
  // as the ceiling of (height - margin) / cellHeight. Height 300, margin 4 and cellHeight 104 give
  // (296 + 103) / 104 = 3, one more than PageRows.
  const int shown =
      height_ > metrics_.margin
          ? (height_ - metrics_.margin + metrics_.cellHeight - 1) / metrics_.cellHeight
          : 0;
  const auto endRow = static_cast<std::size_t>(std::max(0, topRow + shown));
  return std::min(count_, endRow * static_cast<std::size_t>(columns_));
}

// Scrolls the least distance: up to put the row at the top, down to put it at the bottom of the
// page, or keeps topRow; every result is clamped. With 2 page rows, topRow 0 and the swatch in row
// 5, the result is 5 - 2 + 1 = 4.
int SwatchGridLayout::TopRowShowing(std::size_t index, int topRow) const {
  const int row = static_cast<int>(index / static_cast<std::size_t>(columns_));
  if (row < topRow) return ClampTopRow(row);
  if (row >= topRow + PageRows()) return ClampTopRow(row - PageRows() + 1);
  return ClampTopRow(topRow);
}

std::size_t SwatchGridLayout::InsertionAt(int x, int y, int topRow) const {
  // A point in the top margin floors to the row above the top row, but never below row 0.
  const int row = std::max(0, FloorDivide(y - metrics_.margin, metrics_.cellHeight) + topRow);
  // Adding half a cell before dividing picks the nearest cell boundary. With margin 4 and
  // cellWidth 84, x = 50 gives floor(88 / 84) = 1 and x = 40 gives 0. The column may equal
  // columns_, meaning after a row's last cell.
  const int column = std::clamp(
      FloorDivide(x - metrics_.margin + metrics_.cellWidth / 2, metrics_.cellWidth), 0, columns_);
  // Column columns_ of row r is the same number as column 0 of row r + 1, which is the same place.
  // The min turns every place beyond the last swatch into count_.
  const std::size_t slot = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                           static_cast<std::size_t>(column);
  return std::min(slot, count_);
}

GridBox SwatchGridLayout::InsertionMark(std::size_t slot, int topRow, int markWidth) const {
  // After the last swatch the bar stands at its right edge; anywhere else at
  // the left edge of the swatch it goes before.
  int x;
  GridBox cell;
  // With no swatches, slot 0's cell is used; it marks the first cell's place although nothing is
  // there.
  if (slot >= count_ && count_ > 0) {
    cell = CellBox(count_ - 1, topRow);
    x = cell.right;
  } else {
    cell = CellBox(slot, topRow);
    x = cell.left;
  }
  // The bar is centred on the cell edge, so half of it lies over the neighbouring cell or the
  // margin.
  const int left = x - markWidth / 2;
  return {left, cell.top, left + markWidth, cell.bottom};
}

std::size_t SwatchGridLayout::Navigate(std::size_t from, GridKey key) const {
  if (count_ == 0) return from;
  // A start past the end is treated as the last swatch.
  from = std::min(from, count_ - 1);
  const auto columns = static_cast<std::size_t>(columns_);
  const std::size_t last = count_ - 1;
  // A page is as many swatches as the rows shown whole hold.
  const std::size_t page = columns * static_cast<std::size_t>(PageRows());
  // Rows() is at least 1 here because count_ is positive, so the subtraction doesn't wrap.
  const std::size_t lastRowStart = (static_cast<std::size_t>(Rows()) - 1) * columns;
  switch (key) {
    case GridKey::Left: return from > 0 ? from - 1 : from;
    case GridKey::Right: return from < last ? from + 1 : from;
    case GridKey::Up: return from >= columns ? from - columns : from;
    case GridKey::Down:
      // Down from a row above a short last row, where the cell below is empty, lands on the last
      // swatch; from the last row it stays. With 10 swatches in 4 columns, from 7 the cell below,
      // 11, is past 9, but 7 < 8, so the result is 9.
      if (from + columns <= last) return from + columns;
      return from < lastRowStart ? last : from;
    case GridKey::Home: return 0;
    case GridKey::End: return last;
    // Too near the top for a whole page, the selection goes to the same column in the first row.
    case GridKey::PageUp: return from >= page ? from - page : from % columns;
    case GridKey::PageDown:
      if (from + page <= last) return from + page;
      // Too near the bottom, the selection goes to the same column in the last row, or to the last
      // swatch when that row is too short.
      return std::min(lastRowStart + from % columns, last);
  }
  return from;
}

// Taking the dragged swatch out moves every later place down by one. Index 2 dropped at slot 5
// ends at 4, at slot 1 stays at 1, and at slot 2 or 3 ends at 2.
std::size_t MoveTargetOfInsertion(std::size_t index, std::size_t slot) {
  return slot > index ? slot - 1 : slot;
}

}  // namespace quorvel
