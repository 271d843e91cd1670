// The settings session: the colours the program remembers (history and
// favourites) and the user's other lasting choices, kept in the settings
// file: loaded at start, written a second after a change (never inside a
// tick) and at exit, and taken again when the file changes outside. One
// object, owned by the main form; the thin functions below reach it there for
// the menu, the copy paths and the tick. Each action returns the short text to
// show the user, in code page 936.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "colour/colour.h"
#include "settings/settings_journal.h"
#include "settings/settings_model.h"
#include "window/settings_session/settings_watch.h"

namespace quorvel {

class SettingsStore;
struct SettingsLoad;

// What went wrong with the file and has not been said: a bad file kept
// aside, a file that cannot be read or written. With a sink set, each goes
// straight to it; before that they wait for TakeNotice.
using NoticeSink = void (*)(const Text& message);

class SettingsSession {
 public:
  SettingsSession();
  ~SettingsSession();
  SettingsSession(const SettingsSession&) = delete;
  SettingsSession& operator=(const SettingsSession&) = delete;

  // Reads the settings file of the given path (empty: memory only).
  void Load(const std::wstring& path);
  // Writes what is pending, now.
  void SaveNow();
  // Writes what is pending and lets go of the file; after it the session
  // works in memory only until loaded again.
  void Unload();
  // The settings file in use; empty when working in memory only.
  std::wstring File() const;
  // Makes the settings file now when it is not there yet (to open it in an
  // editor). False when working in memory only or the file cannot be made.
  bool EnsureFile();
  // Takes the file as it is now, with this process's changes not yet written
  // on top. Gives what to say, or the empty text when nothing changed.
  Text Reload();

  const Settings& Current() const;
  void Change(const SettingsChange& change);
  MergeCounts KeepAsFavourites(const std::vector<Favourite>& colours);

  void SetNoticeSink(NoticeSink sink) { sink_ = sink; }
  Text TakeNotice();

  // The folder watch and the editor (settings_watch.h).
  SettingsWatch& Watch() { return watch_; }

  // Due from the write timer.
  void WriteDue();

 private:
  void Say(Text message);
  void SayLoadProblem(const SettingsLoad& report);
  void Write();
  void ScheduleWrite();
  void KillWriteTimer();

  std::unique_ptr<SettingsStore> store_;
  UINT_PTR writeTimer_ = 0;
  NoticeSink sink_ = nullptr;
  std::vector<Text> notices_;
  bool toldCannotWrite_ = false;
  SettingsWatch watch_;
};

// The session of the loaded form. Reads it from its place (beside the program
// or in %APPDATA%\Quorvel); the From form from a given file (tests and
// benchmarks). Without a loaded form these do nothing.
void LoadColourMemory();
void LoadColourMemoryFrom(const std::wstring& path);
void SaveColourMemoryNow();
void UnloadColourMemory();
std::wstring ColourMemoryFile();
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
// Each colour of the list kept as a favourite, in order (a palette imported).
MergeCounts KeepAsFavourites(const std::vector<Favourite>& colours);

// The whole settings, for what later reads them (notations, templates,
// contrast, sample size, the hold switch), and a change to them, kept like
// the others. Without a loaded form, the defaults, and a change goes nowhere.
const Settings& CurrentSettings();
void ChangeSettings(const SettingsChange& change);

}  // namespace quorvel
