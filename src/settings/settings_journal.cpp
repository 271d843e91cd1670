#include "settings/settings_journal.h"

#include <unordered_map>

namespace quorvel {

void SettingsJournal::Reset(Settings settings) {
  current_ = std::move(settings);
  pending_.clear();
}

void SettingsJournal::Make(SettingsChange change) {
  // An addition the full list turned away stays out: the user was told so,
  // and a replay onto a list with room must not bring it back unasked.
  if (const auto* add = std::get_if<change::AddFavourite>(&change)) {
    if (AddFavouriteResult(current_, add->favourite) == AddResult::Full) return;
  }
  Apply(current_, change);
  // The same setting made again in a row: only the last one counts.
  if (!pending_.empty() && pending_.back().index() == change.index() &&
      !std::holds_alternative<change::AddFavourite>(change) &&
      !std::holds_alternative<change::RemoveFavourite>(change) &&
      !std::holds_alternative<change::RememberCopied>(change)) {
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

}  // namespace quorvel
