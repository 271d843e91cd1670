// Palette files in and out, one entry point each way: the format is found by
// the file's content (the name is only a hint for a palette's name and for a
// tie), and the table of formats is data the file dialogs are built from.
// Every text here is UTF-8 but the dialog's names and the reasons, which are
// program texts (code page 936).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/palette_declarations.h"
#include "settings/palette_import.h"

namespace quorvel {

enum class PaletteFileFormat {
  kGimp,
  kCss,
  kAse,
  kAco,
  kDesignTokens,
  kTailwind,
  kSass,
  kLess,
  kPaintNet,
};

struct PaletteFileFormatInfo {
  PaletteFileFormat format;
  const char* displayName;  // for the file dialog's list of types
  const char* extensions;   // the dialog's pattern, first the one a saved file takes
  bool text;                // a text format: one the clipboard can carry
  bool keepsNames;          // names come back on import
};

// In the order the export dialog lists them.
std::span<const PaletteFileFormatInfo> PaletteFileFormats();
const PaletteFileFormatInfo& InfoOf(PaletteFileFormat format);

struct PaletteExportOptions {
  ThemeNotation themeNotation = ThemeNotation::kHex;  // the Tailwind theme's
};

struct ExportedPalette {
  std::string bytes;
  std::size_t leftOut = 0;  // colours the format cannot hold (Paint.NET's 96, ACO's 65,535)
};
ExportedPalette ExportPaletteFile(PaletteFileFormat format, const std::vector<Favourite>& colours,
                                  std::string_view paletteName,
                                  const PaletteExportOptions& options = {});

struct ImportedPalette {
  std::string name;                // UTF-8, cleaned; the file's name when the file gives none
  std::vector<Favourite> colours;  // distinct, names cleaned, at most kPaletteColoursLimit
  bool operator==(const ImportedPalette&) const = default;
};

struct PaletteImport {
  PaletteFileError error = PaletteFileError::kNone;  // when not kNone, nothing else is set
  PaletteFileFormat format = PaletteFileFormat::kGimp;
  std::vector<ImportedPalette> palettes;  // at most kPalettesLimit, none empty
  std::size_t converted = 0;              // colours converted from another colour space
  std::size_t shortenedNames = 0;         // names cut to kNameLimitBytes
  std::size_t duplicates = 0;             // a colour met again in the same palette, merged
  std::size_t coloursLeftOut = 0;         // past kPaletteColoursLimit in a palette
  std::size_t palettesLeftOut = 0;        // past kPalettesLimit
  std::size_t badEntries = 0;             // lines or entries that were not colours
};

// Reads a palette file of any format. A palette without a name of its own is
// named by the file's name without its folder and extension. A file without
// a colour is kNoColours. A caller adding the palettes to the settings still
// makes their names unique and meets the settings' own limits.
PaletteImport ImportPaletteFile(std::string_view bytes, std::string_view fileNameHint);

// The format the content shows, or none.
std::optional<PaletteFileFormat> DetectPaletteFormat(std::string_view bytes,
                                                     std::string_view fileNameHint);

// The reason, for the notice (code page 936).
const char* PaletteFileErrorText(PaletteFileError error);

}  // namespace quorvel
