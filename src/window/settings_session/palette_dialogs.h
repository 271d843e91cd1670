// History, favourites and palettes out as palette files, and a GIMP palette
// into the favourites or as a new palette, through the system's file dialogs.
// Each gives the text to show, wide: it names files and palettes, whose names
// may hold any character.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "colour/colour.h"
#include "settings/settings_model.h"

namespace quorvel {

enum class PaletteSource { Favourites, History };
enum class PaletteFormat { Gimp, Css };
// Through the system's save dialog (.gpl and .css); the empty text when the
// user cancels. A .gpl or .css the user typed decides the format; otherwise
// the file type chosen in the dialog does, and its extension is added.
std::wstring ExportPalette(HWND owner, PaletteSource source);
std::wstring ExportPaletteTo(const std::wstring& path, PaletteSource source, PaletteFormat format);
// Any list of colours so, with its title (UTF-8) and the file name suggested.
std::wstring ExportColours(HWND owner, const std::vector<Favourite>& colours,
                           std::string_view title, const std::wstring& suggested);
std::wstring ExportColoursTo(const std::wstring& path, const std::vector<Favourite>& colours,
                             std::string_view title, PaletteFormat format);
// Where a name typed in the save dialog is written, and how, with that file
// type chosen there.
struct ExportTarget {
  std::wstring path;
  PaletteFormat format = PaletteFormat::Gimp;
  bool operator==(const ExportTarget&) const = default;
};
ExportTarget ExportTargetFor(const std::wstring& typed, PaletteFormat chosen);
// A GIMP palette into the favourites, through the system's open dialog.
std::wstring ImportPalette(HWND owner);
std::wstring ImportPaletteFrom(const std::wstring& path);

// A GIMP palette as a new palette, named by its "Name:" line or else the
// file's name, made unique. The id is empty when no palette was made.
struct PaletteImport {
  std::wstring said;
  std::string id;
};
PaletteImport ImportNewPalette(HWND owner);
PaletteImport ImportNewPaletteFrom(const std::wstring& path);

}  // namespace quorvel
