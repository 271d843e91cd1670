#include "window/definition/palette_layout.h"

namespace quorvel {

PaletteBox PaletteGeometry::CellBox(int index) const {
  const int left = origin + (index % kPaletteColumns) * cell;
  const int top = origin + (index / kPaletteColumns) * cell;
  return {left, top, left + cell, top + cell};
}

PaletteBox PaletteGeometry::ButtonBox() const {
  const int top = origin + kPaletteRows * cell + gap;
  return {origin, top, origin + kPaletteColumns * cell, top + buttonHeight};
}

int PaletteGeometry::EntryAt(int x, int y) const {
  auto inside = [x, y](const PaletteBox& box) {
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
  };
  for (int i = 0; i < kPaletteCellCount; ++i) {
    if (inside(CellBox(i))) return i;
  }
  return inside(ButtonBox()) ? kMoreColoursEntry : kNoEntry;
}

int PaletteMove(int from, PaletteKey key, int& buttonColumn) {
  const int lastRowStart = (kPaletteRows - 1) * kPaletteColumns;
  switch (key) {
    case PaletteKey::Left: return from == 0 ? kMoreColoursEntry : from - 1;
    case PaletteKey::Right: return from == kMoreColoursEntry ? 0 : from + 1;
    case PaletteKey::Up:
      if (from == kMoreColoursEntry) {
        const int to = lastRowStart + buttonColumn;
        // The last row is short: its missing columns come from the row above.
        return to >= kPaletteCellCount ? to - kPaletteColumns : to;
      }
      if (from < kPaletteColumns) {
        buttonColumn = from;
        return kMoreColoursEntry;
      }
      return from - kPaletteColumns;
    case PaletteKey::Down:
      if (from == kMoreColoursEntry) return buttonColumn;
      if (from + kPaletteColumns >= kPaletteCellCount) {
        buttonColumn = from % kPaletteColumns;
        return kMoreColoursEntry;
      }
      return from + kPaletteColumns;
  }
  return from;
}

}  // namespace quorvel
