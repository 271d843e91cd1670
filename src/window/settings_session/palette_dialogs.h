// History and favourites out as palette files, and a GIMP palette into the
// favourites, through the system's file dialogs. Each gives the text to show.
#pragma once

#include <windows.h>

#include <string>

#include "colour/colour.h"

namespace quorvel {

enum class PaletteSource { Favourites, History };
enum class PaletteFormat { Gimp, Css };
// Through the system's save dialog (.gpl and .css); the empty text when the
// user cancels.
Text ExportPalette(HWND owner, PaletteSource source);
Text ExportPaletteTo(const std::wstring& path, PaletteSource source, PaletteFormat format);
// A GIMP palette into the favourites, through the system's open dialog.
Text ImportPalette(HWND owner);
Text ImportPaletteFrom(const std::wstring& path);

}  // namespace quorvel
