// Adobe Swatch Exchange (.ase): "ASEF", version 1.0, a count of blocks, then
// big-endian blocks of a type, a length and the body. A group start (0xC001)
// has a name; a colour entry (0x0001) has a name, a model ("RGB ", "CMYK",
// "LAB ", "Gray"), its float32 channels and a swatch type; a group end
// (0xC002) is empty. Names are UTF-16BE, their length counted in code units
// with the terminating NUL.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/palette_import.h"

namespace quorvel {

// One group named as the palette, holding its colours as RGB float32 v / 255
// ("normal" swatches); an unnamed colour is named by its HTML code, which
// other programs show and the reader takes back for no name.
std::string WriteAse(const std::vector<Favourite>& colours, std::string_view paletteName);

// Each group becomes a palette; colours outside any group form one more,
// unnamed. RGB channels are read back as round(v * 255), clamped; grey, CMYK
// (naive, see ColourOfCmyk) and Lab (D50: L from 0 to 1, a and b as they are)
// are converted and counted. Unknown block types are skipped by their length.
FormatRead ReadAse(std::string_view bytes);

}  // namespace quorvel
