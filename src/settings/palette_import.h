// What a palette file's reader gives, before the settings' limits are applied:
// the palettes it holds with their colours in the file's order, or why the
// file cannot be read. Shared by the readers of each format.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "colour/colour_space.h"
#include "settings/settings_model.h"

namespace quorvel {

// Why a file gives no palette. A file that fails gives nothing at all, not
// the palettes read before the fault.
enum class PaletteFileError {
  kNone,
  kEmpty,           // no bytes, or only white space
  kTooLarge,        // past kPaletteFileSizeLimit
  kUnknownFormat,   // none of the formats
  kTruncated,       // a block, count or name runs past the end of the file
  kBadLength,       // a block's stated length disagrees with what it holds
  kBadName,         // a UTF-16 name of odd length, an unpaired surrogate or no terminating NUL
  kBadNumber,       // a NaN or infinite channel
  kBadColourSpace,  // a colour model this reader does not know
  kBadJson,         // not JSON, or JSON of the wrong shape
  kTooDeep,         // JSON nested past kPaletteJsonDepthLimit
  kNotUtf8,         // a text format in UTF-16 or another encoding
  kNoColours,       // a file of the format, but without a colour in it
};

// Larger files are taken for broken ones: all the palettes the settings file
// can hold fit several times over in any format.
inline constexpr std::size_t kPaletteFileSizeLimit = 8u << 20;
inline constexpr int kPaletteJsonDepthLimit = 32;
// Members of one JSON object or array: far above a palette's colours.
inline constexpr std::size_t kPaletteJsonMembersLimit = 8192;

struct PaletteFromFile {
  std::string name;                // UTF-8 as the file gave it; empty for none
  std::vector<Favourite> colours;  // in the file's order, names as the file gave them
};

struct FormatRead {
  PaletteFileError error = PaletteFileError::kNone;
  std::vector<PaletteFromFile> palettes;
  std::size_t converted = 0;       // colours given in another space (CMYK, Lab, grey, HSB, P3...)
  std::size_t badEntries = 0;      // lines or entries that were not colours, skipped
  std::size_t shortenedNames = 0;  // names the reader itself already cut to kNameLimitBytes
};

inline FormatRead Failure(PaletteFileError error) {
  FormatRead read;
  read.error = error;
  return read;
}

// The nearest 8-bit colour of sRGB channels from 0 to 1: rounded half up as
// the colour parser rounds; outside sRGB, brought in by OKLCH chroma
// reduction as the parser does.
ColorValue ColourOfSrgb(const Triple& srgb);
// CIE Lab relative to D50 (L from 0 to 100), as the CSS lab() form reads it.
ColorValue ColourOfLabD50(const Triple& lab);
// A naive CMYK without a profile, inks from 0 to 1: each channel is
// (1 - ink) * (1 - black). Printers' profiles differ; this is what screen
// programs without one show.
ColorValue ColourOfCmyk(double c, double m, double y, double k);

}  // namespace quorvel
