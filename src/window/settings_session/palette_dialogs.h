// History, favourites and palettes out as palette files of any format the
// program writes, and a palette file into the favourites or as new palettes,
// through the system's file dialogs.
// Each gives the text to show, wide: it names files and palettes, whose names
// may hold any character.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "colour/colour.h"
#include "settings/palette_formats.h"
#include "settings/settings_model.h"

namespace quorvel {

enum class PaletteSource { Favourites, History };
// Through the system's save dialog, its types those of PaletteFileFormats();
// the empty text when the user cancels. An extension of a format the user
// typed decides the format; otherwise the file type chosen in the dialog
// does, and its extension is added.
std::wstring ExportPalette(HWND owner, PaletteSource source);
std::wstring ExportPaletteTo(const std::wstring& path, PaletteSource source,
                             PaletteFileFormat format);
// Any list of colours so, with its title (UTF-8) and the file name suggested.
std::wstring ExportColours(HWND owner, const std::vector<Favourite>& colours,
                           std::string_view title, const std::wstring& suggested);
std::wstring ExportColoursTo(const std::wstring& path, const std::vector<Favourite>& colours,
                             std::string_view title, PaletteFileFormat format);
// Where a name typed in the save dialog is written, and how, with that file
// type chosen there.
struct ExportTarget {
  std::wstring path;
  PaletteFileFormat format = PaletteFileFormat::kGimp;
  bool operator==(const ExportTarget&) const = default;
};
ExportTarget ExportTargetFor(const std::wstring& typed, PaletteFileFormat chosen);
// A palette file's colours into the favourites, through the system's open dialog.
std::wstring ImportPalette(HWND owner);
std::wstring ImportPaletteFrom(const std::wstring& path);

// Each palette of a palette file as a new palette, named by the file or else
// by the file's name, made unique. A file that cannot be read makes none.
struct NewPaletteImport {
  std::wstring said;
  std::string id;                // the first palette made; empty for none
  std::vector<std::string> ids;  // every palette made, in the file's order
};
NewPaletteImport ImportNewPalette(HWND owner);
NewPaletteImport ImportNewPaletteFrom(const std::wstring& path);

}  // namespace quorvel
