// The settings file: where it lives, reading it at start, and writing this
// process's changes without losing another running copy's.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "settings/settings_journal.h"

namespace quorvel {

inline constexpr wchar_t kSettingsFileName[] = L"quorvel.json";

// Folders where an installer puts programs, and the user's roaming folder.
struct SystemFolders {
  std::vector<std::wstring> installed;  // Program Files (both), %LOCALAPPDATA%\Programs
  std::wstring appData;                 // %APPDATA%
};
SystemFolders SystemFoldersFromEnvironment();

struct SettingsPlace {
  std::wstring file;
  bool portable = false;  // beside the program
};
// Beside the program when the file is already there, or when the program is a
// portable copy (not under an installer's folder) in a folder it can write;
// otherwise %APPDATA%\Quorvel.
SettingsPlace ChooseSettingsPlace(const std::wstring& programFolder, const SystemFolders& folders);
// The place for this program.
SettingsPlace FindSettingsPlace();

enum class SettingsProblem {
  None,
  BadFileKeptAside,  // started from the defaults; the file is at keptAs
  CannotRead,        // a file that could be neither read nor moved aside: memory only
  CannotWrite,       // the folder or disk refused a write: changes stay in memory
};

struct SettingsLoad {
  SettingsProblem problem = SettingsProblem::None;
  std::wstring keptAs;
  std::size_t ignored = 0;  // values left out for their type or range
};

enum class SettingsWrite {
  Nothing,  // nothing pending
  Written,
  Busy,    // another copy held the file too long, or it could not be read: try later
  Failed,  // the write was refused: the changes stay pending
};

// The settings of this process and their file. Without a path it keeps
// everything in memory.
class SettingsStore {
 public:
  explicit SettingsStore(std::wstring path = {});
  SettingsLoad Load();
  SettingsJournal& Memory() { return memory_; }
  const std::wstring& Path() const { return path_; }
  bool MemoryOnly() const { return memoryOnly_; }
  // Under the named lock: reads the file anew, applies the pending changes on
  // top and writes the result. A bad file found then is kept aside as at load
  // and reported through Load's fields in lastProblem.
  SettingsWrite Write();
  // A bad file met by the last write, to be said as at start.
  const SettingsLoad& LastWriteProblem() const { return lastWriteProblem_; }

 private:
  // The file's settings now; false when it must not be written over.
  bool ReadCurrent(Settings& settings, SettingsLoad& report);

  std::wstring path_;
  SettingsJournal memory_;
  bool memoryOnly_;
  SettingsLoad lastWriteProblem_;
};

}  // namespace quorvel
