// The settings session: the colours the program remembers (history and
// favourites) and the user's other lasting choices, kept in the settings
// file. One object, owned by the main form; the thin functions below reach it
// there for the menu, the copy paths and the tick.
//
// The window only ever touches the settings in memory: the file is read,
// merged and written by a worker thread, one job at a time, and each result
// comes back as a message. A change is written a second after it is made (a
// burst is one write); a busy file is tried again with a growing pause; a
// file that does not read is never written over: the last good settings and
// the changes made meanwhile are kept, and merged as soon as it reads again.
// Each action returns the short text to show the user, in code page 936.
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

class FileSystem;
class SettingsWorker;
struct SettingsJobResult;
struct SettingsLoad;
struct SettingsFileRead;

// What the session has to say about its file. With a sink set, each goes
// straight to it; before that they wait for TakeNotice.
using NoticeSink = void (*)(const Text& message);

class SettingsSession {
 public:
  SettingsSession();
  ~SettingsSession();
  SettingsSession(const SettingsSession&) = delete;
  SettingsSession& operator=(const SettingsSession&) = delete;

  // Start-up: the file of the program's place is found and read on the
  // worker while the window shows and answers; the main window is marked
  // (kSettingsLoadedProperty) once the settings are in.
  void StartLoading(HWND mainWindow);
  // The file of the given path (empty: memory only) read here and now, for
  // tests and benchmarks.
  void Load(const std::wstring& path);
  bool Loaded() const { return loaded_; }
  // Writes what is pending here and now (the end of the session).
  void SaveNow();
  // The exit: what is pending written (a file that still does not read is
  // kept aside first, so that neither it nor the program's settings are
  // lost); then the session works in memory only.
  void Unload();
  // The settings file in use; empty when working in memory only.
  std::wstring File() const;
  // Makes the settings file now when it is not there yet (to open it in an
  // editor). False when working in memory only or the file cannot be made.
  bool EnsureFile();

  const Settings& Current() const { return journal_.Current(); }
  void Change(const SettingsChange& change);
  // Told after anything may have changed what Current() gives: a change made
  // here, the file read or written (another copy's changes merged).
  using ChangeListener = void (*)();
  void SetChangeListener(ChangeListener listener) { listener_ = listener; }
  MergeCounts KeepAsFavourites(const std::vector<Favourite>& colours);

  // Notices go to the sink from now on, and the file's folder is watched.
  void Connect(NoticeSink sink);
  void Disconnect();
  void SetNoticeSink(NoticeSink sink) { sink_ = sink; }
  Text TakeNotice();

  SettingsWatch& Watch() { return watch_; }
  // The folder watch saw a change: the file is read again once an editor's
  // burst of writes is over.
  void FolderChanged();
  // Tests give a file system that fails.
  void SetFileSystemForTesting(FileSystem* files);

  // The session's own message-only window: the worker's results, the
  // watch's changes and the timers.
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  bool MemoryOnly() const { return path_.empty() && !loading_; }
  void Say(Text message);
  void SayLoadProblem(const SettingsLoad& report);
  bool EnsureWorker();
  void Rebuild();
  void ScheduleWrite(UINT delay);
  void RetryWrite();
  void StartWrite();
  void StartReload();
  void NextJob();
  void TakeResults();
  void Apply(SettingsJobResult& result);
  void ApplyLoad(SettingsJobResult& result);
  void ApplyWrite(SettingsJobResult& result, bool retry);
  void ApplyReload(SettingsFileRead& read);
  void FinishJobInHand();
  void WriteHere(bool atExit);
  void WatchIfConnected();

  std::wstring path_;
  bool loading_ = false;
  bool loaded_ = false;
  HWND mainWindow_ = nullptr;
  // What the window shows: base_ with pending_ on top.
  SettingsJournal journal_;
  // The file's settings as last read or written: what a missing file is made from.
  Settings base_;
  // Changes not yet in the file, in the order made; the first sent_ are with the worker.
  std::vector<SettingsChange> pending_;
  std::size_t sent_ = 0;
  bool wantWrite_ = false;
  bool wantReload_ = false;
  bool writeTimer_ = false;
  UINT retryDelay_ = 0;
  // The file did not read when last met; said once until it reads again.
  bool fileBad_ = false;
  bool toldTooLarge_ = false;
  bool toldCannotWrite_ = false;

  NoticeSink sink_ = nullptr;
  ChangeListener listener_ = nullptr;
  std::vector<Text> notices_;
  bool connected_ = false;

  HWND messages_ = nullptr;
  std::unique_ptr<SettingsWorker> worker_;
  FileSystem* files_ = nullptr;
  SettingsWatch watch_;
};

// Set on the main window once the settings are loaded, for whoever waits
// for that from outside.
inline constexpr wchar_t kSettingsLoadedProperty[] = L"Quorvel.SettingsLoaded";

// The session of the loaded form. LoadColourMemory starts loading the
// program's own file; the From form reads the given one at once (tests and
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
