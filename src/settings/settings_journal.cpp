#include "settings/settings_journal.h"

#include <type_traits>
#include <unordered_map>

namespace quorvel {
namespace {

bool IsSetting(const SettingsChange& change) {
  return std::visit(
      []<typename Kind>(const Kind&) {
        return std::is_same_v<Kind, change::ClearHistory> ||
               std::is_same_v<Kind, change::SetHoldOverOwnWindows> ||
               std::is_same_v<Kind, change::SetNotationsShown> ||
               std::is_same_v<Kind, change::SetDefaultNotation> ||
               std::is_same_v<Kind, change::SetTemplates> ||
               std::is_same_v<Kind, change::SetContrastReference> ||
               std::is_same_v<Kind, change::SetSampleSize> ||
               std::is_same_v<Kind, change::SetAreaColourCount> ||
               std::is_same_v<Kind, change::SetPaletteWindow> ||
               std::is_same_v<Kind, change::SetPaletteWindowList>;
      },
      change);
}

}  // namespace

void SettingsJournal::Reset(Settings settings) {
  current_ = std::move(settings);
  pending_.clear();
}

void SettingsJournal::Make(SettingsChange change) {
  // A change turned away stays out: the user was told so, and a replay onto
  // a list with room (or a file where the name is free) must not bring it back
  // unasked. One whose palette or colour is gone has nothing to replay.
  switch (ResultOf(current_, change)) {
    case ChangeResult::Full:
    case ChangeResult::TooLarge:
    case ChangeResult::NameTaken:
    case ChangeResult::NoName:
    case ChangeResult::Gone:
    case ChangeResult::Invalid: return;
    case ChangeResult::Done:
    case ChangeResult::Named:
    case ChangeResult::AlreadyThere: break;
  }
  Apply(current_, change);
  // The same setting made again in a row: only the last one counts. Changes
  // to a list each count.
  if (!pending_.empty() && pending_.back().index() == change.index() && IsSetting(change)) {
    pending_.back() = std::move(change);
    return;
  }
  pending_.push_back(std::move(change));
}

void SettingsJournal::Rebase(Settings fromFile) {
  for (const SettingsChange& change : pending_) Apply(fromFile, change);
  current_ = std::move(fromFile);
}

MergeCounts MergeFavourites(SettingsJournal& memory, const std::vector<Favourite>& colours) {
  // Whether each favourite has a name, by colour: a palette of 458,889 colours
  // is counted in one pass, not against the whole list once a colour.
  std::unordered_map<ColorValue, bool> named;
  for (const Favourite& favourite : memory.Current().favourites) {
    named.emplace(favourite.colour, !favourite.name.empty());
  }
  MergeCounts counts;
  for (const Favourite& favourite : colours) {
    const auto found = named.find(favourite.colour & 0xFFFFFF);
    if (found != named.end()) {
      ++counts.alreadyThere;
      if (found->second || CleanName(favourite.name).empty()) continue;
      found->second = true;  // there without a name: it takes this one
    } else if (memory.Current().favourites.size() >= kFavouritesLimit) {
      ++counts.overLimit;
      continue;
    } else {
      ++counts.added;
      named.emplace(favourite.colour & 0xFFFFFF, !CleanName(favourite.name).empty());
    }
    memory.Make(change::AddFavourite{favourite});
  }
  return counts;
}

MergeCounts MergeIntoPalette(SettingsJournal& memory, const std::string& id,
                             const std::vector<Favourite>& colours) {
  MergeCounts counts;
  const Palette* palette = FindPalette(memory.Current(), id);
  if (!palette) {
    counts.overLimit = colours.size();
    return counts;
  }
  // As MergeFavourites: a colour there is counted in one look, so a file far
  // past the limit costs a pass, not a search of the palette a colour.
  std::unordered_map<ColorValue, bool> named;
  for (const Favourite& colour : palette->colours)
    named.emplace(colour.colour, !colour.name.empty());
  for (const Favourite& colour : colours) {
    const ColorValue packed = colour.colour & 0xFFFFFF;
    const auto found = named.find(packed);
    const bool hasName = !CleanName(colour.name).empty();
    if (found != named.end() && (found->second || !hasName)) {
      ++counts.alreadyThere;
      continue;
    }
    if (found == named.end() && named.size() >= kPaletteColoursLimit) {
      ++counts.overLimit;
      continue;
    }
    const change::AddToPalette add{id, colour, std::nullopt};
    switch (ResultOf(memory.Current(), add)) {
      case ChangeResult::Done: ++counts.added; break;
      case ChangeResult::Named: ++counts.alreadyThere; break;
      default: ++counts.overLimit; continue;
    }
    named[packed] = hasName;
    memory.Make(add);
  }
  return counts;
}

}  // namespace quorvel
