// What the program remembers between runs: the colours copied (history), the
// colours kept (favourites) and the few choices the user makes in the menu.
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

namespace quorvel {

inline constexpr std::size_t kHistoryLimit = 20;
inline constexpr std::size_t kFavouritesLimit = 256;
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

struct Settings {
  std::vector<ColorValue> history;    // newest first, distinct, at most kHistoryLimit
  std::vector<Favourite> favourites;  // in the order kept, distinct colours, at most the limit
  bool holdOverOwnWindows = true;
  std::optional<std::vector<std::string>> notationsShown;  // notation keys; none: the defaults
  std::optional<std::string> defaultNotation;              // none: the HTML code
  std::vector<UserTemplate> templates;
  std::optional<ColorValue> contrastReference;
  int sampleSize = 1;
  // Top-level keys this version does not know, each with its value's JSON
  // text token for token as read (the white space between tokens left out):
  // written back so, a newer version's settings (a 30-digit number too)
  // survive this one's write.
  std::vector<std::pair<std::string, std::string>> unknown;
  bool operator==(const Settings&) const = default;
};

bool IsSampleSize(int size);
// The length of the UTF-8 sequence at the start of the text, or 0 when it is
// not a valid one (overlong forms, surrogates and values past U+10FFFF are not).
std::size_t Utf8SequenceLength(std::string_view text);
// A name as kept: invalid UTF-8 becomes U+FFFD, control characters become
// spaces, the ends are trimmed and the length is cut to kNameLimitBytes.
std::string CleanName(std::string_view utf8);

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
}  // namespace change

using SettingsChange =
    std::variant<change::RememberCopied, change::AddFavourite, change::RemoveFavourite,
                 change::ClearHistory, change::SetHoldOverOwnWindows, change::SetNotationsShown,
                 change::SetDefaultNotation, change::SetTemplates, change::SetContrastReference,
                 change::SetSampleSize>;

enum class AddResult {
  Added,
  Named,  // was there without a name and took this one
  AlreadyThere,
  Full,
};
// What AddFavourite would do to these settings.
AddResult AddFavouriteResult(const Settings& settings, const Favourite& favourite);
// Applies one change; a value out of range (a sample size of 4) changes nothing.
void Apply(Settings& settings, const SettingsChange& change);
bool IsFavourite(const Settings& settings, ColorValue colour);

}  // namespace quorvel
