// What the program remembers between runs: the colours copied (history), the
// colours kept (favourites), the user's named palettes and the few choices the
// user makes in the menu.
// Portable and pure. Every name and template here is UTF-8, as in the file and
// in palette files; convert at the window's edge, not before, so that a name
// no code page 936 holds survives.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "colour/colour.h"
#include "colour/dominant_colours.h"

namespace quorvel {

inline constexpr std::size_t kHistoryLimit = 20;
inline constexpr std::size_t kFavouritesLimit = 256;
inline constexpr std::size_t kPalettesLimit = 64;
inline constexpr std::size_t kPaletteColoursLimit = 1024;
// What the palettes may take of the settings file, written compact (see
// PalettesBytes): 64 palettes of 1,024 unnamed colours fit; long names reach it
// sooner. The rest of the file's limit is left for the favourites and the rest.
inline constexpr std::size_t kPalettesBytesLimit = 768 * 1024;
inline constexpr std::size_t kPaletteIdLimitBytes = 64;
// Longer names are cut (at a character's edge): a menu cannot show more.
inline constexpr std::size_t kNameLimitBytes = 256;
// The sizes of the averaged square, in pixels on a side.
inline constexpr int kSampleSizes[] = {1, 3, 5, 7, 9};

struct Favourite {
  ColorValue colour = 0;
  std::string name;  // UTF-8; empty for none
  bool operator==(const Favourite&) const = default;
};

struct UserTemplate {
  std::string name;  // UTF-8
  std::string text;  // UTF-8, kept as written; its tokens are read elsewhere
  bool operator==(const UserTemplate&) const = default;
};

// A named list of colours. Changes find it by its id, not its name: a change
// made here to a palette that another running copy renamed meanwhile still
// lands in it, and one made to a palette deleted there and made anew under the
// same name does not land in the new one.
struct Palette {
  std::string id;                  // stable and unique; never shown
  std::string name;                // UTF-8, cleaned, not empty, unique as SameName compares
  std::vector<Favourite> colours;  // in the order kept, distinct colours, at most the limit
  bool operator==(const Palette&) const = default;
};

// A window's place and size on the virtual screen, in physical pixels.
struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowPlace&) const = default;
};
inline constexpr int kWindowCoordinateLimit = 32767;

struct Settings {
  std::vector<ColorValue> history;    // newest first, distinct, at most kHistoryLimit
  std::vector<Favourite> favourites;  // in the order kept, distinct colours, at most the limit
  bool holdOverOwnWindows = true;
  std::optional<std::vector<std::string>> notationsShown;  // notation keys; none: the defaults
  std::optional<std::string> defaultNotation;              // none: the HTML code
  std::vector<UserTemplate> templates;
  std::optional<ColorValue> contrastReference;
  int sampleSize = 1;
  std::vector<Palette> palettes;  // in the order kept, at most kPalettesLimit
  std::optional<WindowPlace> paletteWindow;
  // How many dominant colours the area window shows.
  int areaColourCount = kDefaultDominantColours;
  // The list the palette window showed when it was left ("history",
  // "favourites" or "palette:" and a palette's id); none: the favourites.
  std::optional<std::string> paletteWindowList;
  // Top-level keys this version does not know, each with its value's JSON
  // text token for token as read (the white space between tokens left out):
  // written back so, a newer version's settings (a 30-digit number too)
  // survive this one's write.
  std::vector<std::pair<std::string, std::string>> unknown;
  bool operator==(const Settings&) const = default;
};

bool IsSampleSize(int size);
bool IsAreaColourCount(int count);
// The length of the UTF-8 sequence at the start of the text, or 0 when it is
// not a valid one (overlong forms, surrogates and values past U+10FFFF are not).
std::size_t Utf8SequenceLength(std::string_view text);
// A name as kept: invalid UTF-8 becomes U+FFFD, control characters become
// spaces, the ends are trimmed and the length is cut to kNameLimitBytes.
std::string CleanName(std::string_view utf8);
// Whether two palette names are the same as the user sees them: compared
// cleaned, ASCII letters in either case alike and a run of spaces as one space;
// every other character by its code point (no folding beyond ASCII: "É" and
// "é" are two names, as are a full-width and an ASCII letter).
bool SameName(std::string_view a, std::string_view b);
// The name, or the name with " (2)", " (3)"... when another palette has it.
std::string UniquePaletteName(const Settings& settings, std::string_view name);
// A random id no palette has yet, for change::NewPalette.
std::string NewPaletteId(const Settings& settings);
bool IsWindowPlace(const WindowPlace& place);
const Palette* FindPalette(const Settings& settings, std::string_view id);
// The bytes the palettes take in the file written compact, the "palettes" key
// and its value: what kPalettesBytesLimit bounds.
std::size_t PalettesBytes(const Settings& settings);

// One change, as the user made it. A write applies this process's changes on
// top of what the file holds then, so another running copy's colours are kept
// and a removal made here is not undone by its older copy of the list.
namespace change {
struct RememberCopied {
  ColorValue colour;
};
struct AddFavourite {
  Favourite favourite;
};
struct RemoveFavourite {
  ColorValue colour;
};
struct ClearHistory {};
struct SetHoldOverOwnWindows {
  bool on;
};
struct SetNotationsShown {
  std::optional<std::vector<std::string>> keys;
};
struct SetDefaultNotation {
  std::optional<std::string> key;
};
struct SetTemplates {
  std::vector<UserTemplate> templates;
};
struct SetContrastReference {
  std::optional<ColorValue> colour;
};
struct SetSampleSize {
  int size;
};
// A name cleaned to nothing takes the favourite's name away.
struct RenameFavourite {
  ColorValue colour;
  std::string name;
};
// To the place `to` in the list (counted with the colour taken out), or the
// end when that is past it.
struct MoveFavourite {
  ColorValue colour;
  std::size_t to;
};
struct NewPalette {
  std::string id;  // NewPaletteId; an undo may give back a deleted one's
  std::string name;
};
struct RenamePalette {
  std::string id;
  std::string name;
};
struct DeletePalette {
  std::string id;
};
// To the place `to` among the palettes, as MoveFavourite's: an undone delete
// puts a palette back where it stood.
struct MovePalette {
  std::string id;
  std::size_t to;
};
// A palette holds each colour once, as the favourites do: a colour is found by
// its value, so a change replayed onto a list that another copy reordered or
// added to still finds its colour, and one replayed onto a file that has it
// already does not double it. A colour dropped on a palette that has it keeps
// its place (and takes the name when it had none).
struct AddToPalette {
  std::string id;
  Favourite colour;
  std::optional<std::size_t> at;  // the place it takes; none or past the end: the end
};
struct RenameInPalette {
  std::string id;
  ColorValue colour;
  std::string name;
};
struct RemoveFromPalette {
  std::string id;
  ColorValue colour;
};
struct MoveInPalette {
  std::string id;
  ColorValue colour;
  std::size_t to;  // as MoveFavourite's
};
struct SetAreaColourCount {
  int count;  // kFewestDominantColours to kMostDominantColours
};
struct SetPaletteWindow {
  std::optional<WindowPlace> place;
};
struct SetPaletteWindowList {
  std::optional<std::string> list;
};
}  // namespace change

using SettingsChange =
    std::variant<change::RememberCopied, change::AddFavourite, change::RemoveFavourite,
                 change::ClearHistory, change::SetHoldOverOwnWindows, change::SetNotationsShown,
                 change::SetDefaultNotation, change::SetTemplates, change::SetContrastReference,
                 change::SetSampleSize, change::RenameFavourite, change::MoveFavourite,
                 change::NewPalette, change::RenamePalette, change::DeletePalette,
                 change::AddToPalette, change::RenameInPalette, change::RemoveFromPalette,
                 change::MoveInPalette, change::SetPaletteWindow, change::MovePalette,
                 change::SetAreaColourCount, change::SetPaletteWindowList>;

enum class AddResult {
  Added,
  Named,  // was there without a name and took this one
  AlreadyThere,
  Full,
};
// What AddFavourite would do to these settings.
AddResult AddFavouriteResult(const Settings& settings, const Favourite& favourite);

// What a change does to the settings, for the caller to say when it does not.
enum class ChangeResult {
  Done,
  Named,         // an addition of a colour there without a name: it took this one
  AlreadyThere,  // nothing to do: so already (added, removed, named, in place)
  Full,          // a count limit: 256 favourites, 64 palettes, 1,024 colours a palette
  TooLarge,      // the palettes would pass kPalettesBytesLimit in the file
  NameTaken,     // another palette has this name (SameName)
  NoName,        // a palette's name cleaned to nothing
  Gone,          // the palette or the colour is not there (any more)
  Invalid,       // a value out of range: a sample size of 4, a bad id or window place
};
// Done and Named change the settings; the rest leave them as they are.
bool Changes(ChangeResult result);
// What Apply would do to these settings.
ChangeResult ResultOf(const Settings& settings, const SettingsChange& change);
// Applies one change and says what it did; one that is not Done or Named
// changes nothing, with one exception for a replay onto another copy's file:
// a new palette whose name a palette made there has since taken is made under
// UniquePaletteName rather than lost (ResultOf says NameTaken for the user).
// Apply does not hold the palettes to kPalettesBytesLimit (ResultOf does, and
// the journal asks it): a replay may pass it by what two copies added at once.
ChangeResult Apply(Settings& settings, const SettingsChange& change);
bool IsFavourite(const Settings& settings, ColorValue colour);

}  // namespace quorvel
