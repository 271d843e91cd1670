// The swatch's drop-down palette as data: its colours in cell order with the
// tooltip of each, and the layout of the cells. Portable: no <windows.h>.
#pragma once

#include <array>
#include <cstdint>

#include "window/definition/window_definition.h"

namespace quorvel {

struct PaletteEntry {
  ColorValue colour;    // red + green * 256 + blue * 65536
  const char* tooltip;  // code page 936
};

inline constexpr int kPaletteCellSize = 18;  // square cells, pixels
inline constexpr int kPaletteColumns = 7;    // cells to a row
inline constexpr int kPaletteCellCount = 32;
inline constexpr int kPaletteRows = (kPaletteCellCount + kPaletteColumns - 1) / kPaletteColumns;

const std::array<PaletteEntry, kPaletteCellCount>& PaletteEntries();
// The full-width button under the cells that opens the system colour dialog.
const char* PaletteMoreColoursText();
// The cell holding the colour, or -1 when no cell does.
int PaletteCellOf(ColorValue colour);

}  // namespace quorvel
