#include "settings/settings_journal.h"

namespace quorvel {

void SettingsJournal::Reset(Settings settings) {
  current_ = std::move(settings);
  pending_.clear();
}

void SettingsJournal::Make(SettingsChange change) {
  Apply(current_, change);
  pending_.push_back(std::move(change));
}

void SettingsJournal::Rebase(Settings fromFile) {
  for (const SettingsChange& change : pending_) Apply(fromFile, change);
  current_ = std::move(fromFile);
}

MergeCounts MergeFavourites(SettingsJournal& memory, const std::vector<Favourite>& colours) {
  MergeCounts counts;
  for (const Favourite& favourite : colours) {
    switch (AddFavouriteResult(memory.Current(), favourite)) {
      case AddResult::Added: ++counts.added; break;
      case AddResult::Named: ++counts.alreadyThere; break;
      case AddResult::AlreadyThere: ++counts.alreadyThere; continue;
      case AddResult::Full: ++counts.overLimit; continue;
    }
    memory.Make(change::AddFavourite{favourite});
  }
  return counts;
}

}  // namespace quorvel
