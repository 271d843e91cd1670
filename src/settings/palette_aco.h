// Photoshop swatches (.aco): big-endian 16-bit words. A version 1 section
// (version, count, then per colour a colour space and four channel words)
// followed by a version 2 section of the same colours, each with its name
// after the channels: a 32-bit length in UTF-16 code units with the
// terminating NUL, the units and the NUL.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/palette_import.h"

namespace quorvel {

// Both sections, RGB with each channel v * 257 (0..255 onto 0..65535); an
// unnamed colour is named by its HTML code in version 2, which the reader
// takes back for no name. At most 65,535 colours: the count is one word.
std::string WriteAco(const std::vector<Favourite>& colours);

// The version 2 section when there is one, else the version 1 section. RGB
// channels are read back as round(v16 / 257); HSB, CMYK (0 is full ink),
// Lab (D50; L 0..10000, a and b signed hundredths), grey (0..10000 of black
// ink) and wide CMYK (0..10000 of ink) are converted and counted. The file
// has no palette name.
FormatRead ReadAco(std::string_view bytes);

}  // namespace quorvel
