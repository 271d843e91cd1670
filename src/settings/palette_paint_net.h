// Paint.NET palettes (.txt): lines of ";" comments and colours written as
// eight hex digits AARRGGBB. The format holds no names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "settings/palette_import.h"

namespace quorvel {

// The most colours the format's own reader takes; more are left out.
inline constexpr std::size_t kPaintNetColoursLimit = 96;

// A comment with the palette's name, then the first 96 colours, opaque.
std::string WritePaintNet(const std::vector<Favourite>& colours, std::string_view paletteName);

// Any count of colours; six hex digits are taken as an opaque RRGGBB, and
// the alpha byte is ignored (the palette holds opaque colours). A line that
// is neither blank, a comment nor a colour is counted as bad and skipped.
FormatRead ReadPaintNet(std::string_view text);

// Whether every line that is not blank is a comment or a colour, with at
// least one of either: how the file is told from other text.
bool LooksLikePaintNet(std::string_view text);

}  // namespace quorvel
