// Palettes in and out, as UTF-8 texts: the GIMP palette (.gpl), which most
// painting and drawing programs read, and CSS custom properties (.css).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_model.h"

namespace quorvel {

// "GIMP Palette", the title and the columns, then one "R G B<tab>name" line a
// colour. A colour without a name is written with its HTML code as its name,
// which other programs show and ReadGimpPalette takes for no name. A palette
// goes out as its colours with its name as the title.
std::string WriteGimpPalette(const std::vector<Favourite>& colours, std::string_view title);

struct PaletteRead {
  bool isPalette = false;  // false without the "GIMP Palette" header; nothing else is read then
  std::string name;        // the first "Name:" header's, cleaned; empty without one
  std::vector<Favourite> colours;  // in the file's order, duplicates merged, names cleaned
  std::size_t badLines = 0;        // neither blank, a comment, a header nor a colour
  std::size_t shortenedNames = 0;  // names kept cut to kNameLimitBytes
};
// Blank lines, "#" comments and the "Name:" and "Columns:" headers are skipped
// wherever they are (the first "Name:" gives the palette's name); spaces and tabs may be mixed; a
// UTF-8 byte order mark and CR LF line ends are taken. A line whose three numbers are missing, not
// whole numbers or outside 0..255 is bad. A name that is the colour's own HTML
// code or GIMP's "Untitled" is no name.
PaletteRead ReadGimpPalette(std::string_view text);

// A ":root" rule with one "--name: #RRGGBB;" a colour, named by the one
// identifier rule of palette_identifiers.h (the original name in a comment
// after it when it differs).
std::string WriteCssProperties(const std::vector<Favourite>& colours, std::string_view title);

}  // namespace quorvel
