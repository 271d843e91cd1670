/*
 * Watches the settings file's folder on a thread of its own and opens the file in an editor.
 * SettingsWatch owns at most one FolderWatch at a time. Start creates it for the file's folder and
 * Stop drops it, and for each change notification the FolderWatch posts the given message to the
 * session's window. Follow restarts the watch after a write may have created the folder. The free
 * functions reach the form's session to route its notices to the on-screen notice, pass on folder
 * changes and open the editor.
 */
#include "window/settings_session/settings_watch.h"

#include <shellapi.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/file_safety.h"
#include "platform/on_demand_library.h"
#include "window/clipboard/notice.h"
#include "window/form.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {
namespace {

// Long enough to read a sentence about the settings file.
constexpr DWORD kSettingsNoticeMs = 4000;

void SayInNotice(const Text& message) { ShowNotice(message, std::nullopt, kSettingsNoticeMs); }

using ShellExecuteExFunction = BOOL(WINAPI*)(SHELLEXECUTEINFOW*);

bool ShellVerb(const wchar_t* verb, const wchar_t* file, const wchar_t* parameters) {
  // Loaded once, on first use; if it cannot be found, every verb fails and the next way is tried.
  static const auto shellExecute =
      OnDemandFunction<ShellExecuteExFunction>("Shell32.dll", "ShellExecuteExW");
  if (shellExecute == nullptr) return false;
  SHELLEXECUTEINFOW run{sizeof run};
  // No dialog of the shell's when nothing is registered: the next way is tried.
  run.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  run.lpVerb = verb;
  run.lpFile = file;
  run.lpParameters = parameters;
  run.nShow = SW_SHOWNORMAL;
  return shellExecute(&run) != FALSE;
}

bool ShellEditor(const std::wstring& file) {
  // Tried in order: the shell's edit verb, then open, then Notepad with the path quoted so that
  // spaces in it survive.
  if (ShellVerb(L"edit", file.c_str(), nullptr) || ShellVerb(L"open", file.c_str(), nullptr)) {
    return true;
  }
  const std::wstring quoted = L"\"" + file + L"\"";
  return ShellVerb(L"open", L"notepad.exe", quoted.c_str());
}

}  // namespace

// A folder watched on a thread of its own, which waits on the system's change
// notifications (no polling) and posts one message to the window per change.
// Its parent is watched for folders made and removed, so that a folder made
// later, or made again, is watched too.
class FolderWatch {
 public:
  FolderWatch(const std::wstring& folder, HWND window, UINT message)
      : folder_(folder), window_(window), message_(message) {
    // The parent watch sees folders made or removed, and OpenFolder may fail when the folder is
    // not there yet. Without a stop event no thread runs.
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    parent_ =
        FindFirstChangeNotificationW(FolderOf(folder).c_str(), FALSE, FILE_NOTIFY_CHANGE_DIR_NAME);
    OpenFolder();
    if (stop_ == nullptr) return;
    thread_ = std::thread([this] { Watch(); });
  }
  ~FolderWatch() {
    // The thread is stopped and joined before the handles it waits on are closed.
    if (thread_.joinable()) {
      SetEvent(stop_);
      thread_.join();
    }
    CloseFolder();
    if (parent_ != INVALID_HANDLE_VALUE) FindCloseChangeNotification(parent_);
    if (stop_ != nullptr) CloseHandle(stop_);
  }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  bool Watching() const { return watching_.load(); }

 private:
  void OpenFolder() {
    change_ = FindFirstChangeNotificationW(
        folder_.c_str(), FALSE,
        FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE);
    watching_ = change_ != INVALID_HANDLE_VALUE;
  }
  void CloseFolder() {
    if (change_ != INVALID_HANDLE_VALUE) FindCloseChangeNotification(change_);
    change_ = INVALID_HANDLE_VALUE;
    watching_ = false;
  }

  void Watch() {
    for (;;) {
      // Rebuilt on each pass because parent_ or change_ may have been closed. With both open, the
      // parent is at index 1 and the folder at 2; without a parent, the folder is at 1.
      HANDLE waits[3] = {stop_};
      DWORD count = 1;
      const DWORD parentAt = parent_ != INVALID_HANDLE_VALUE ? count++ : MAXDWORD;
      if (parentAt != MAXDWORD) waits[parentAt] = parent_;
      const DWORD folderAt = change_ != INVALID_HANDLE_VALUE ? count++ : MAXDWORD;
      if (folderAt != MAXDWORD) waits[folderAt] = change_;
      const DWORD woken = WaitForMultipleObjects(count, waits, FALSE, INFINITE);
      // The stop event, or a failed or out-of-range wait, ends the thread.
      if (woken == WAIT_OBJECT_0 || woken >= WAIT_OBJECT_0 + count) return;
      if (woken == WAIT_OBJECT_0 + parentAt) {
        // The folder may be new, or gone: watched anew either way.
        if (!FindNextChangeNotification(parent_)) {
          FindCloseChangeNotification(parent_);
          parent_ = INVALID_HANDLE_VALUE;
        }
        // Any change in the parent reopens the folder watch, whether the folder was made or
        // removed.
        CloseFolder();
        OpenFolder();
      } else if (!FindNextChangeNotification(change_)) {
        CloseFolder();
      }
      // Posted even after a handle closes, so the session reads the file again.
      PostMessageW(window_, message_, 0, 0);
    }
  }

  std::wstring folder_;
  HWND window_;
  UINT message_;
  HANDLE stop_ = nullptr;
  HANDLE parent_ = INVALID_HANDLE_VALUE;
  HANDLE change_ = INVALID_HANDLE_VALUE;
  std::atomic<bool> watching_ = false;
  std::thread thread_;
};

SettingsWatch::SettingsWatch() = default;
SettingsWatch::~SettingsWatch() { Stop(); }

void SettingsWatch::Start(const std::wstring& file, HWND window, UINT message) {
  file_ = file;
  window_ = window;
  message_ = message;
  // The old FolderWatch's thread is joined before a new one starts. An empty file leaves nothing
  // watched.
  folder_.reset();
  if (!file.empty()) folder_ = std::make_unique<FolderWatch>(FolderOf(file), window, message);
}

void SettingsWatch::Stop() {
  folder_.reset();
  file_.clear();
}

bool SettingsWatch::Watching() const { return folder_ && folder_->Watching(); }

void SettingsWatch::Follow() {
  // Restarts only a watch that was started for a file but is not live; a copy of file_ is passed
  // to Start.
  if (!file_.empty() && !Watching()) Start(std::wstring(file_), window_, message_);
}

bool SettingsWatch::StartEditor(const std::wstring& file) const {
  // The editor starter given by a test replaces the shell.
  return editor_ != nullptr ? editor_(file) : ShellEditor(file);
}

void ConnectColourMemory(HWND) {
  if (FormLoaded()) Form().session.Connect(&SayInNotice);
}

void DisconnectColourMemory() {
  if (FormLoaded()) Form().session.Disconnect();
}

void OnSettingsFolderChanged() {
  if (FormLoaded()) Form().session.FolderChanged();
}

Text EditSettingsFile() {
  if (!FormLoaded()) return {};
  SettingsSession& session = Form().session;
  // The file is made first when it is missing. A failure to make it, or to start an editor, gives
  // the text to show.
  if (!session.EnsureFile()) return "设置文件无法写入，本次的更改只保存在内存中";
  if (!session.Watch().StartEditor(session.File())) return "无法打开编辑器";
  return "保存设置文件后，更改立即生效";
}

void SetEditorStarterForTesting(EditorStarter starter) {
  if (FormLoaded()) Form().session.Watch().SetEditorStarter(starter);
}

}  // namespace quorvel
