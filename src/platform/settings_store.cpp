#include "platform/settings_store.h"

#include "platform/file_safety.h"
#include "settings/settings_json.h"

namespace quorvel {
namespace {

constexpr DWORD kLockWait = 5000;

std::wstring Environment(const wchar_t* name) {
  wchar_t value[MAX_PATH * 2];
  const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH * 2);
  if (length == 0 || length >= MAX_PATH * 2) return {};
  std::wstring text(value, length);
  while (!text.empty() && (text.back() == L'\\' || text.back() == L'/')) text.pop_back();
  return text;
}

bool SameFolderOrInside(const std::wstring& folder, const std::wstring& parent) {
  if (parent.empty() || folder.size() < parent.size()) return false;
  if (CompareStringOrdinal(folder.c_str(), static_cast<int>(parent.size()), parent.c_str(),
                           static_cast<int>(parent.size()), TRUE) != CSTR_EQUAL) {
    return false;
  }
  return folder.size() == parent.size() || folder[parent.size()] == L'\\' ||
         folder[parent.size()] == L'/';
}

// One mutex a file, so that two copies writing different files do not wait
// for each other. Named after the path, upper-cased; the name's length is fixed.
std::wstring LockName(const std::wstring& path) {
  std::wstring upper = path;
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

class SettingsLock {
 public:
  explicit SettingsLock(const std::wstring& path)
      : mutex_(CreateMutexW(nullptr, FALSE, LockName(path).c_str())) {
    // An abandoned lock was left by a copy that ended mid-write: the file is
    // read anew anyway, so it is taken like any other.
    const DWORD waited = mutex_ ? WaitForSingleObject(mutex_, kLockWait) : WAIT_FAILED;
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

WholeFile ReadSettingsText(const std::wstring& path) {
  // A scanner or an editor may hold the file for a moment.
  WholeFile read;
  for (int attempt = 0; attempt < 10; ++attempt) {
    read = ReadWholeFile(path, kSettingsSizeLimit);
    if (read.kind != WholeFile::Kind::Unreadable || read.error != ERROR_SHARING_VIOLATION) break;
    Sleep(20);
  }
  return read;
}

}  // namespace

SystemFolders SystemFoldersFromEnvironment() {
  SystemFolders folders;
  for (const wchar_t* name : {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432"}) {
    std::wstring folder = Environment(name);
    if (!folder.empty()) folders.installed.push_back(std::move(folder));
  }
  const std::wstring local = Environment(L"LOCALAPPDATA");
  if (!local.empty()) folders.installed.push_back(local + L"\\Programs");
  folders.appData = Environment(L"APPDATA");
  if (folders.appData.empty()) {
    const std::wstring profile = Environment(L"USERPROFILE");
    if (!profile.empty()) folders.appData = profile + L"\\AppData\\Roaming";
  }
  return folders;
}

SettingsPlace ChooseSettingsPlace(const std::wstring& programFolder, const SystemFolders& folders) {
  const std::wstring beside = programFolder + L"\\" + kSettingsFileName;
  if (GetFileAttributesW(beside.c_str()) != INVALID_FILE_ATTRIBUTES) return {beside, true};
  bool installed = false;
  for (const std::wstring& folder : folders.installed) {
    installed = installed || SameFolderOrInside(programFolder, folder);
  }
  if ((!installed && FolderIsWritable(programFolder)) || folders.appData.empty()) {
    return {beside, true};
  }
  return {folders.appData + L"\\Quorvel\\" + kSettingsFileName, false};
}

SettingsPlace FindSettingsPlace() {
  std::wstring program(32768, L'\0');
  const DWORD length =
      GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
  program.resize(length);
  return ChooseSettingsPlace(FolderOf(program), SystemFoldersFromEnvironment());
}

SettingsStore::SettingsStore(std::wstring path)
    : path_(std::move(path)), memoryOnly_(path_.empty()) {}

bool SettingsStore::ReadCurrent(Settings& settings, SettingsLoad& report) {
  const WholeFile read = ReadSettingsText(path_);
  switch (read.kind) {
    case WholeFile::Kind::Missing: settings = {}; return true;
    case WholeFile::Kind::Unreadable: report.problem = SettingsProblem::CannotRead; return false;
    case WholeFile::Kind::Read: {
      ParsedSettings parsed = ParseSettings(read.text);
      if (!parsed.bad) {
        settings = std::move(parsed.settings);
        report.ignored = parsed.ignored;
        return true;
      }
      break;
    }
    case WholeFile::Kind::Directory:
    case WholeFile::Kind::TooLarge: break;
  }
  // Bad: kept for the user, never overwritten, and the defaults taken.
  report.keptAs = KeepFileAside(path_);
  if (report.keptAs.empty()) {
    report.problem = SettingsProblem::CannotRead;
    return false;
  }
  report.problem = SettingsProblem::BadFileKeptAside;
  settings = {};
  return true;
}

SettingsLoad SettingsStore::Load() {
  SettingsLoad report;
  if (memoryOnly_) return report;
  // Under the lock: a copy writing in place must not be caught halfway.
  SettingsLock lock(path_);
  Settings settings;
  if (!ReadCurrent(settings, report)) {
    memoryOnly_ = true;
    return report;
  }
  memory_.Reset(std::move(settings));
  return report;
}

SettingsWrite SettingsStore::Write() {
  lastWriteProblem_ = {};
  if (!memory_.HasPending()) return SettingsWrite::Nothing;
  if (memoryOnly_) return SettingsWrite::Failed;
  SettingsLock lock(path_);
  if (!lock.Held()) return SettingsWrite::Busy;
  Settings onFile;
  if (!ReadCurrent(onFile, lastWriteProblem_)) return SettingsWrite::Busy;
  memory_.Rebase(std::move(onFile));
  const FormattedSettings formatted = FormatSettings(memory_.Current());
  if (formatted.tooLarge || !WriteFileSafely(path_, formatted.text)) return SettingsWrite::Failed;
  memory_.Written();
  return SettingsWrite::Written;
}

}  // namespace quorvel
