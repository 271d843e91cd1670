// The settings of this process as a journal: what it shows now, and the
// changes the user made since the last write, replayed on top of whatever the
// file holds when it is written.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "settings/settings_model.h"

namespace quorvel {

// The settings of this process: what it shows now, and the changes made since
// the last write.
class SettingsJournal {
 public:
  const Settings& Current() const { return current_; }
  // Starts over from the settings read, with nothing pending.
  void Reset(Settings settings);
  void Make(SettingsChange change);
  bool HasPending() const { return !pending_.empty(); }
  // Takes the file's settings as they are now, this process's pending changes
  // applied on top; the changes stay pending until Written.
  void Rebase(Settings fromFile);
  void Written() { pending_.clear(); }

 private:
  Settings current_;
  std::vector<SettingsChange> pending_;
};

struct MergeCounts {
  std::size_t added = 0;
  std::size_t alreadyThere = 0;  // named ones that were there without a name count here too
  std::size_t overLimit = 0;
};
// Keeps each colour of the list as a favourite, in order.
MergeCounts MergeFavourites(SettingsJournal& memory, const std::vector<Favourite>& colours);
// Adds each colour to the palette at its end, in order: a .gpl imported as a
// new palette, or a list dropped on one. Past the palette's limits (1,024
// colours, the file's bytes) a colour counts as overLimit; with no such
// palette, every colour does.
MergeCounts MergeIntoPalette(SettingsJournal& memory, const std::string& id,
                             const std::vector<Favourite>& colours);

}  // namespace quorvel
