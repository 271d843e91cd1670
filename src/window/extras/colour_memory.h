// The colours the program remembers (history and favourites) and the user's
// other lasting choices, kept in the settings file: loaded at start, written
// a second after a change (never inside a tick) and at exit. Each action
// returns the short text to show the user, in code page 936.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "colour/colour.h"
#include "settings/settings_model.h"

namespace quorvel {

// Reads the settings file from its place (beside the program or in
// %APPDATA%\Quorvel) and applies the hold-over-own-windows switch.
void LoadColourMemory();
// The same from a given file (tests and benchmarks).
void LoadColourMemoryFrom(const std::wstring& path);
// Writes what is pending, now.
void SaveColourMemoryNow();
// Writes what is pending and lets go of the file; after it the memory works
// in memory only until loaded again.
void UnloadColourMemory();
// The settings file in use; empty when working in memory only.
std::wstring ColourMemoryFile();
// Makes the settings file now when it is not there yet (to open it in an
// editor). False when working in memory only or the file cannot be made.
bool EnsureColourMemoryFile();
// Takes the file as it is now, with this process's changes not yet written on
// top: for a change made outside, in an editor. A file that does not read is
// left as it is and not taken. Gives what to say, or the empty text when
// nothing changed.
Text ReloadColourMemory();

// What went wrong with the file and has not been said: a bad file kept
// aside, a file that cannot be read or written. Each is said once. With a
// sink set, later ones go straight to it; Take gives those that came first.
using NoticeSink = void (*)(const Text& message);
void SetColourMemoryNoticeSink(NoticeSink sink);
Text TakeColourMemoryNotice();

// Every copy of a colour (the menu, Ctrl+C, the global key) goes into the history.
void RememberCopiedColour(ColorValue colour);

struct RememberedColour {
  ColorValue colour;
  std::wstring name;  // empty for none; as shown
};
std::vector<ColorValue> HistoryColours();  // newest first
std::vector<RememberedColour> FavouriteColours();
bool IsFavouriteColour(ColorValue colour);

Text AddFavouriteColour(ColorValue colour);
Text RemoveFavouriteColour(ColorValue colour);
Text ClearColourHistory();

enum class PaletteSource { Favourites, History };
enum class PaletteFormat { Gimp, Css };
// Through the system's save dialog (.gpl and .css); the empty text when the
// user cancels.
Text ExportPalette(HWND owner, PaletteSource source);
Text ExportPaletteTo(const std::wstring& path, PaletteSource source, PaletteFormat format);
// A GIMP palette into the favourites, through the system's open dialog.
Text ImportPalette(HWND owner);
Text ImportPaletteFrom(const std::wstring& path);

// The hold switch is kept: call after it is switched (it is also read at exit).
void RememberHoldSwitch();

// The whole settings, for what later reads them (notations, templates,
// contrast, sample size), and a change to them, kept like the others.
const Settings& CurrentSettings();
void ChangeSettings(const SettingsChange& change);

}  // namespace quorvel
