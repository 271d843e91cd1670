// Where the drop-down's entries lie and how its arrow keys move between them:
// plain arithmetic on the palette's shape, apart from any window. Portable.
#pragma once

#include "window/definition/palette.h"

namespace quorvel {

// Entries of the drop-down: the cells 0..31, then the button.
inline constexpr int kMoreColoursEntry = kPaletteCellCount;
inline constexpr int kNoEntry = -1;

struct PaletteBox {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The pop-up's client area carries a raised edge, with a margin of the same
// width inside it; the cells come next in rows, then a gap and the button.
struct PaletteGeometry {
  int origin = 0;  // from the client's left and top to the first cell
  int gap = 0;     // between the last row of cells and the button
  int buttonHeight = 0;
  int cell = kPaletteCellSize;  // a cell's side

  PaletteBox CellBox(int index) const;
  PaletteBox ButtonBox() const;
  PaletteBox EntryBox(int entry) const {
    return entry == kMoreColoursEntry ? ButtonBox() : CellBox(entry);
  }
  // The client size: the button's far corner plus the margin.
  int Width() const { return ButtonBox().right + origin; }
  int Height() const { return ButtonBox().bottom + origin; }
  // The entry under a client point, or kNoEntry (the margin, or outside).
  int EntryAt(int x, int y) const;
};

enum class PaletteKey { Left, Right, Up, Down };

// The entry an arrow key moves to from an entry. Left and right run through
// the cells and the button in a ring; up and down go by columns, through the
// button, which remembers the column it was reached from (buttonColumn) so
// that the way back lands there.
int PaletteMove(int from, PaletteKey key, int& buttonColumn);

}  // namespace quorvel
