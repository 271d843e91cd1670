// The settings file: where it lives, reading it at start, and writing this
// process's changes without losing another running copy's. Every read and
// write of the file happens under one named lock per file; the window hands
// them to a worker thread of their own, so that neither the lock, a busy file
// nor the disk ever holds up the window.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_safety.h"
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
  Busy,      // the lock, or the file held by another program: try again
  Failed,    // the write was refused: the changes stay pending
  FileBad,   // the file does not read: never written over; the changes stay pending
  TooLarge,  // what would be written passes the size limit: not written
};

// What the file held when it was read.
struct SettingsFileRead {
  enum class Kind { Good, Missing, Bad, Busy, Unreadable, Unchanged };
  Kind kind = Kind::Missing;
  Settings settings;        // Good
  std::size_t ignored = 0;  // Good: values left out for their type or range
  // Bad: where the first fault is (from 1; 0 when not a place in the text:
  // a folder, too large), and whether the bytes are not UTF-8 at all.
  std::size_t errorLine = 0;
  std::size_t errorColumn = 0;
  bool notUtf8 = false;
  bool tooLarge = false;
};

// The bytes this process last wrote or read, so that its own writes coming
// back through the folder watch are known for what they are.
struct SettingsFileMemo {
  std::uint64_t hash = 0;
  bool known = false;
};

// Under the lock. Load keeps a bad file aside (as at start) and takes the
// defaults; Reload leaves it as it is and says Unchanged for the bytes of the
// memo.
SettingsLoad LoadSettingsFile(const std::wstring& path, Settings& settings, SettingsFileMemo& memo);
SettingsFileRead ReloadSettingsFile(const std::wstring& path, SettingsFileMemo& memo);

// Makes what is written from what the file holds (nullptr when there is no file).
using MergeWithFile = std::function<Settings(const Settings* onFile)>;
enum class BadFile { Leave, KeepAside };
struct SettingsFileWrite {
  SettingsWrite outcome = SettingsWrite::Nothing;
  SettingsFileRead found;  // what the file held (its faults when FileBad)
  Settings written;        // Written: what the file holds now
  std::wstring keptAs;     // a bad file kept aside first (BadFile::KeepAside)
};
// Under the lock: reads the file anew, merges and writes the result. A file
// that does not read is left alone (FileBad), or with KeepAside moved aside
// as at start and the merge made on no file.
SettingsFileWrite WriteSettingsFile(const std::wstring& path, const MergeWithFile& merge,
                                    SettingsFileMemo& memo, BadFile bad = BadFile::Leave,
                                    FileSystem& files = RealFileSystem());

// The settings of this process and their file, in one object that does its
// work where it is called (tests, and processes without a window). Without a
// path it keeps everything in memory.
class SettingsStore {
 public:
  explicit SettingsStore(std::wstring path = {});
  SettingsLoad Load();
  SettingsJournal& Memory() { return memory_; }
  const std::wstring& Path() const { return path_; }
  bool MemoryOnly() const { return memoryOnly_; }
  // Under the named lock: reads the file anew, applies the pending changes on
  // top and writes the result; with no file, writes what this process has.
  SettingsWrite Write();
  // What the last write found in the file.
  const SettingsFileRead& LastWriteFound() const { return lastFound_; }

 private:
  std::wstring path_;
  SettingsJournal memory_;
  bool memoryOnly_;
  SettingsFileMemo memo_;
  SettingsFileRead lastFound_;
};

// One piece of work on the file, for the worker.
struct SettingsJob {
  enum class Kind { Load, Reload, Write, WriteAtExit };
  Kind kind = Kind::Write;
  std::wstring path;  // Load: none for the program's own place
  // Write: changes replayed on what the file holds, or on lastGood when there is none.
  Settings lastGood;
  std::vector<SettingsChange> changes;
};
struct SettingsJobResult {
  SettingsJob::Kind kind = SettingsJob::Kind::Write;
  std::wstring path;  // Load: the file chosen
  SettingsLoad load;  // Load
  SettingsFileRead read;
  SettingsFileWrite write;
  std::size_t changesWritten = 0;
};
SettingsJobResult RunSettingsJob(const SettingsJob& job, SettingsFileMemo& memo,
                                 FileSystem& files = RealFileSystem());

// One job at a time on a thread of its own; each result is announced by a
// message posted to a window, and taken on the window's thread.
class SettingsWorker {
 public:
  SettingsWorker(HWND window, UINT message);
  ~SettingsWorker();  // after the job in hand
  SettingsWorker(const SettingsWorker&) = delete;
  SettingsWorker& operator=(const SettingsWorker&) = delete;

  // A job given whose result has not been taken.
  bool Busy() const { return busy_; }
  void Start(SettingsJob job);  // only when not Busy
  std::optional<SettingsJobResult> TakeResult();
  // Waits for the job in hand (its result stays to be taken).
  void WaitIdle();
  // After WaitIdle: the job here and now (the exit, the tests).
  SettingsJobResult RunHere(const SettingsJob& job);
  // Tests give a file system that fails.
  void SetFileSystem(FileSystem* files) { files_ = files; }

 private:
  void Run();

  HWND window_;
  UINT message_;
  bool busy_ = false;  // the window's thread only
  FileSystem* files_ = &RealFileSystem();
  SettingsFileMemo memo_;  // the worker's, or the caller's of RunHere while it is idle
  std::mutex lock_;
  std::condition_variable wake_;
  std::optional<SettingsJob> job_;
  std::optional<SettingsJobResult> result_;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace quorvel
