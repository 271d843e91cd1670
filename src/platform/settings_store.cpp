/*
 * Finds, loads, reloads and writes the settings file, each read or write under a per-file named
 * mutex. ReadSettings is the one reader: it sorts the file into Good, Missing, Bad, Busy,
 * Unreadable or Unchanged and keeps a memo, a hash of the bytes this process last read or wrote.
 * LoadSettingsFile, ReloadSettingsFile and WriteSettingsFile wrap it with different handling of
 * busy and bad files. A write reads the file anew, merges onto it through a callback and records
 * the written bytes in the memo. SettingsStore runs these on the caller's thread, while
 * SettingsWorker runs one job at a time on its own thread and posts a message when the result is
 * ready.
 */
#include "platform/settings_store.h"

#include <utility>

#include "settings/settings_json.h"

namespace quorvel {
namespace {

// Long enough for another copy's write; the worker tries again after it.
constexpr DWORD kLockWait = 1000;

std::wstring Environment(const wchar_t* name) {
  wchar_t value[MAX_PATH * 2];
  const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH * 2);
  // Zero means the variable is missing; a length at or past the buffer is the size it would need,
  // so a value too long counts as missing too.
  if (length == 0 || length >= MAX_PATH * 2) return {};
  std::wstring text(value, length);
  while (!text.empty() && (text.back() == L'\\' || text.back() == L'/')) text.pop_back();
  return text;
}

bool SameFolderOrInside(const std::wstring& folder, const std::wstring& parent) {
  // The first parent.size() characters are compared ordinally, ignoring case.
  if (parent.empty() || folder.size() < parent.size()) return false;
  if (CompareStringOrdinal(folder.c_str(), static_cast<int>(parent.size()), parent.c_str(),
                           static_cast<int>(parent.size()), TRUE) != CSTR_EQUAL) {
    return false;
  }
  // The match must end at a separator, so "C:\Program Files (x86)" is not inside "C:\Program
  // Files": the character after the prefix is a space.
  return folder.size() == parent.size() || folder[parent.size()] == L'\\' ||
         folder[parent.size()] == L'/';
}

// One mutex a file, so that two copies writing different files do not wait
// for each other. Named after the path, upper-cased; the name's length is fixed.
std::wstring LockName(const std::wstring& path) {
  std::wstring upper = path;
  // Upper-casing first makes paths that differ only in case share one mutex.
  CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
  std::uint64_t hash = 14695981039346656037ull;
  for (wchar_t c : upper) {
    hash = (hash ^ static_cast<std::uint16_t>(c)) * 1099511628211ull;
  }
  wchar_t name[64];
  wsprintfW(name, L"Local\\Quorvel.settings.%08lx%08lx", static_cast<unsigned long>(hash >> 32),
            static_cast<unsigned long>(hash));
  return name;
}

// Takes the named mutex for its lifetime and releases it on destruction, but only if it was taken.
class SettingsLock {
 public:
  explicit SettingsLock(const std::wstring& path)
      : mutex_(CreateMutexW(nullptr, FALSE, LockName(path).c_str())) {
    // An abandoned lock was left by a copy that ended mid-write: the file is
    // read anew anyway, so it is taken like any other.
    const DWORD waited = mutex_ ? WaitForSingleObject(mutex_, kLockWait) : WAIT_FAILED;
    // A timeout or a failed CreateMutexW leaves held_ false. Reload and Write then answer Busy.
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  }
  ~SettingsLock() {
    if (held_) ReleaseMutex(mutex_);
    if (mutex_) CloseHandle(mutex_);
  }
  SettingsLock(const SettingsLock&) = delete;
  SettingsLock& operator=(const SettingsLock&) = delete;
  bool Held() const { return held_; }

 private:
  HANDLE mutex_;
  bool held_ = false;
};

// FNV-1a: enough to know our own bytes again.
std::uint64_t HashOf(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// The file under the lock. A file held open without sharing is Busy.
SettingsFileRead ReadSettings(const std::wstring& path, SettingsFileMemo& memo,
                              bool unchangedWhenKnown) {
  SettingsFileRead found;
  const WholeFile read = ReadWholeFile(path, kSettingsSizeLimit);
  // Whatever is there now is not what was known: a file mended back to
  // those bytes is news again.
  if (read.kind != WholeFile::Kind::Read && read.kind != WholeFile::Kind::Unreadable) memo = {};
  switch (read.kind) {
    case WholeFile::Kind::Missing: found.kind = SettingsFileRead::Kind::Missing; return found;
    case WholeFile::Kind::Unreadable:
      // Another program holding the file gives Busy, which callers retry. Every other error is
      // Unreadable.
      found.kind = read.error == ERROR_SHARING_VIOLATION || read.error == ERROR_LOCK_VIOLATION
                       ? SettingsFileRead::Kind::Busy
                       : SettingsFileRead::Kind::Unreadable;
      return found;
    case WholeFile::Kind::Directory: found.kind = SettingsFileRead::Kind::Bad; return found;
    case WholeFile::Kind::TooLarge:
      found.kind = SettingsFileRead::Kind::Bad;
      found.tooLarge = true;
      return found;
    case WholeFile::Kind::Read: break;
  }
  const std::uint64_t hash = HashOf(read.text);
  // Unchanged is given only when the caller asks for it (a reload) and the bytes hash to the memo,
  // so this process's own write seen again is neither parsed nor applied.
  if (unchangedWhenKnown && memo.known && memo.hash == hash) {
    found.kind = SettingsFileRead::Kind::Unchanged;
    return found;
  }
  ParsedSettings parsed = ParseSettings(read.text);
  if (parsed.bad) {
    // A bad parse clears the memo.
    memo = {};
    found.kind = SettingsFileRead::Kind::Bad;
    found.errorLine = parsed.errorLine;
    found.errorColumn = parsed.errorColumn;
    found.notUtf8 = parsed.notUtf8;
    found.tooLarge = parsed.tooLarge;
    return found;
  }
  memo = {hash, true};
  found.kind = SettingsFileRead::Kind::Good;
  found.settings = std::move(parsed.settings);
  found.ignored = parsed.ignored;
  return found;
}

bool IsBusyError(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

}  // namespace

SystemFolders SystemFoldersFromEnvironment() {
  SystemFolders folders;
  // These can name the same folder twice, which the any-match loop in ChooseSettingsPlace
  // tolerates.
  for (const wchar_t* name : {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432"}) {
    std::wstring folder = Environment(name);
    if (!folder.empty()) folders.installed.push_back(std::move(folder));
  }
  const std::wstring local = Environment(L"LOCALAPPDATA");
  if (!local.empty()) folders.installed.push_back(local + L"\\Programs");
  folders.appData = Environment(L"APPDATA");
  if (folders.appData.empty()) {
    // Without APPDATA, the roaming folder is built from the profile.
    const std::wstring profile = Environment(L"USERPROFILE");
    if (!profile.empty()) folders.appData = profile + L"\\AppData\\Roaming";
  }
  return folders;
}

SettingsPlace ChooseSettingsPlace(const std::wstring& programFolder, const SystemFolders& folders) {
  const std::wstring beside = programFolder + L"\\" + kSettingsFileName;
  // An existing file beside the program wins, even inside an installer's folder.
  if (GetFileAttributesW(beside.c_str()) != INVALID_FILE_ATTRIBUTES) return {beside, true};
  bool installed = false;
  for (const std::wstring& folder : folders.installed) {
    installed = installed || SameFolderOrInside(programFolder, folder);
  }
  // With no roaming folder to fall back to, the file goes beside the program even when it is
  // installed or read-only.
  if ((!installed && FolderIsWritable(programFolder)) || folders.appData.empty()) {
    return {beside, true};
  }
  return {folders.appData + L"\\Quorvel\\" + kSettingsFileName, false};
}

SettingsPlace FindSettingsPlace() {
  // 32768 wide characters is the longest path Windows allows. The string is then cut to the length
  // returned.
  std::wstring program(32768, L'\0');
  const DWORD length =
      GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
  program.resize(length);
  return ChooseSettingsPlace(FolderOf(program), SystemFoldersFromEnvironment());
}

SettingsLoad LoadSettingsFile(const std::wstring& path, Settings& settings,
                              SettingsFileMemo& memo) {
  SettingsLoad report;
  // Reset first, so every outcome but Good leaves the defaults.
  settings = {};
  // Under the lock: a copy writing in place must not be caught halfway.
  SettingsLock lock(path);
  // A load always parses, even bytes the memo knows. The lock is not checked here.
  SettingsFileRead found = ReadSettings(path, memo, false);
  // A scanner or an editor may hold the file for a moment.
  for (int attempt = 0; attempt < 10 && found.kind == SettingsFileRead::Kind::Busy; ++attempt) {
    Sleep(20);
    found = ReadSettings(path, memo, false);
  }
  switch (found.kind) {
    case SettingsFileRead::Kind::Good:
      settings = std::move(found.settings);
      report.ignored = found.ignored;
      return report;
    case SettingsFileRead::Kind::Missing:
    // Unchanged cannot come here, as it was not asked for. A missing file simply leaves the
    // defaults.
    case SettingsFileRead::Kind::Unchanged: return report;
    case SettingsFileRead::Kind::Busy:
    case SettingsFileRead::Kind::Unreadable:
      report.problem = SettingsProblem::CannotRead;
      return report;
    case SettingsFileRead::Kind::Bad: break;
  }
  // Bad at start: kept for the user, never overwritten, and the defaults taken.
  report.keptAs = KeepFileAside(path);
  // If the file could not be moved aside, CannotRead is reported, and SettingsStore::Load then
  // stays in memory only.
  report.problem =
      report.keptAs.empty() ? SettingsProblem::CannotRead : SettingsProblem::BadFileKeptAside;
  return report;
}

SettingsFileRead ReloadSettingsFile(const std::wstring& path, SettingsFileMemo& memo) {
  SettingsLock lock(path);
  if (!lock.Held()) return {SettingsFileRead::Kind::Busy};
  return ReadSettings(path, memo, true);
}

SettingsFileWrite WriteSettingsFile(const std::wstring& path, const MergeWithFile& merge,
                                    SettingsFileMemo& memo, BadFile bad, FileSystem& files) {
  SettingsFileWrite result;
  SettingsLock lock(path);
  if (!lock.Held()) {
    result.outcome = SettingsWrite::Busy;
    return result;
  }
  // What a write killed halfway left: no write but this one is under way.
  RemoveLeftoverTemporaries(path);
  // The memo holds what the session has taken. Good bytes read here but not
  // written over are news the session never saw: the memo goes back to what
  // it was, or a reload of those bytes would say Unchanged and the mend they
  // bring would never be taken.
  const SettingsFileMemo taken = memo;
  const auto notTaken = [&] {
    if (result.found.kind == SettingsFileRead::Kind::Good) memo = taken;
  };
  // The write always parses the file, so the merge sees another copy's changes even when the bytes
  // match the memo.
  result.found = ReadSettings(path, memo, false);
  const Settings* onFile = nullptr;
  switch (result.found.kind) {
    case SettingsFileRead::Kind::Good: onFile = &result.found.settings; break;
    case SettingsFileRead::Kind::Missing:
    case SettingsFileRead::Kind::Unchanged: break;
    case SettingsFileRead::Kind::Busy: result.outcome = SettingsWrite::Busy; return result;
    case SettingsFileRead::Kind::Unreadable: result.outcome = SettingsWrite::Failed; return result;
    case SettingsFileRead::Kind::Bad:
      if (bad == BadFile::Leave) {
        result.outcome = SettingsWrite::FileBad;
        return result;
      }
      // With KeepAside the bad file is moved away and the merge runs on no file (onFile stays
      // null).
      result.keptAs = KeepFileAside(path);
      if (result.keptAs.empty()) {
        result.outcome = SettingsWrite::FileBad;
        return result;
      }
      break;
  }
  // onFile is null for Missing and for a bad file that was kept aside.
  Settings next = merge(onFile);
  const FormattedSettings text = FormatSettings(next);
  if (text.tooLarge) {
    notTaken();
    result.outcome = SettingsWrite::TooLarge;
    return result;
  }
  if (!WriteFileSafely(path, text.text, files)) {
    // GetLastError is read at once, before anything else can change it. Sharing and lock
    // violations mean Busy, which can be retried.
    result.outcome = IsBusyError(GetLastError()) ? SettingsWrite::Busy : SettingsWrite::Failed;
    notTaken();
    return result;
  }
  // The memo takes the written bytes, so the folder watch's reload of them says Unchanged.
  memo = {HashOf(text.text), true};
  result.outcome = SettingsWrite::Written;
  result.written = std::move(next);
  return result;
}

SettingsStore::SettingsStore(std::wstring path)
    : path_(std::move(path)), memoryOnly_(path_.empty()) {}

SettingsLoad SettingsStore::Load() {
  if (memoryOnly_) return {};
  Settings settings;
  const SettingsLoad report = LoadSettingsFile(path_, settings, memo_);
  // A file that neither reads nor moves aside turns this store into memory only, and every later
  // Write returns Failed.
  if (report.problem == SettingsProblem::CannotRead) {
    memoryOnly_ = true;
    return report;
  }
  memory_.Reset(std::move(settings));
  return report;
}

SettingsWrite SettingsStore::Write() {
  // Cleared first, so LastWriteFound describes this call only, even when it returns early.
  lastFound_ = {};
  if (!memory_.HasPending()) return SettingsWrite::Nothing;
  if (memoryOnly_) return SettingsWrite::Failed;
  SettingsFileWrite result = WriteSettingsFile(
      path_,
      [this](const Settings* onFile) {
        // The journal is rebased on the file's settings before its current settings are taken, so
        // another copy's values are the base.
        if (onFile != nullptr) memory_.Rebase(*onFile);
        return memory_.Current();
      },
      memo_);
  lastFound_ = std::move(result.found);
  // The journal is told of the write only when the outcome is Written.
  if (result.outcome == SettingsWrite::Written) memory_.Written();
  return result.outcome;
}

SettingsJobResult RunSettingsJob(const SettingsJob& job, SettingsFileMemo& memo,
                                 FileSystem& files) {
  SettingsJobResult result;
  result.kind = job.kind;
  result.path = job.path;
  switch (job.kind) {
    case SettingsJob::Kind::Load:
      // An empty path means the program's own place, and result.path reports the one chosen.
      if (result.path.empty()) result.path = FindSettingsPlace().file;
      result.load = LoadSettingsFile(result.path, result.read.settings, memo);
      // A load always reports Good here. Its problems travel in result.load.
      result.read.kind = SettingsFileRead::Kind::Good;
      result.read.ignored = result.load.ignored;
      break;
    case SettingsJob::Kind::Reload: result.read = ReloadSettingsFile(job.path, memo); break;
    case SettingsJob::Kind::Write:
    case SettingsJob::Kind::WriteAtExit: {
      const auto merge = [&job](const Settings* onFile) {
        // The changes are replayed in order, onto the file's settings or onto lastGood when the
        // merge has no file.
        Settings next = onFile != nullptr ? *onFile : job.lastGood;
        for (const SettingsChange& change : job.changes) Apply(next, change);
        return next;
      };
      result.write = WriteSettingsFile(
          job.path, merge, memo,
          job.kind == SettingsJob::Kind::WriteAtExit ? BadFile::KeepAside : BadFile::Leave, files);
      result.changesWritten =
          result.write.outcome == SettingsWrite::Written ? job.changes.size() : 0;
      break;
    }
  }
  return result;
}

SettingsWorker::SettingsWorker(HWND window, UINT message)
    : window_(window), message_(message), thread_([this] { Run(); }) {}

SettingsWorker::~SettingsWorker() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Run checks stop_ before taking a job, so a queued job that has not started is dropped. The
    // join waits for a running one.
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SettingsWorker::Run() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    wake_.wait(hold, [this] { return stop_ || job_.has_value(); });
    if (stop_) return;
    // The job is moved out and the lock released while it runs, so Start, TakeResult and Busy
    // never wait on the disk.
    const SettingsJob job = std::move(*job_);
    job_.reset();
    running_ = true;
    hold.unlock();
    SettingsJobResult result = RunSettingsJob(job, memo_, *files_);
    hold.lock();
    running_ = false;
    result_ = std::move(result);
    // This wakes WaitIdle. The posted message tells the window thread to call TakeResult.
    wake_.notify_all();
    PostMessageW(window_, message_, 0, 0);
  }
}

void SettingsWorker::Start(SettingsJob job) {
  // busy_ is read and written only on the window's thread, so it needs no lock.
  busy_ = true;
  {
    std::lock_guard<std::mutex> hold(lock_);
    job_ = std::move(job);
  }
  wake_.notify_all();
}

std::optional<SettingsJobResult> SettingsWorker::TakeResult() {
  std::lock_guard<std::mutex> hold(lock_);
  if (!result_) return std::nullopt;
  // The worker counts as busy until its result is taken, not merely until the job ends.
  busy_ = false;
  return std::exchange(result_, std::nullopt);
}

void SettingsWorker::WaitIdle() {
  std::unique_lock<std::mutex> hold(lock_);
  // This returns once nothing is queued or running, whether or not a result is waiting.
  wake_.wait(hold, [this] { return !job_ && !running_; });
}

SettingsJobResult SettingsWorker::RunHere(const SettingsJob& job) {
  WaitIdle();
  // The job runs on the calling thread with the worker's memo, which the worker leaves alone while
  // idle.
  return RunSettingsJob(job, memo_, *files_);
}

}  // namespace quorvel
