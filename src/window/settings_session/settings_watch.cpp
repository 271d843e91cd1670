#include "window/settings_session/settings_watch.h"

#include <shellapi.h>

#include <memory>
#include <thread>

#include "platform/file_safety.h"
#include "platform/on_demand_library.h"
#include "window/extras/notice.h"
#include "window/form.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {
namespace {

// Editors write in bursts (a temporary file, a rename, the times); one read
// after the burst is enough.
constexpr UINT kSettleMs = 300;
// Long enough to read a sentence about the settings file.
constexpr DWORD kSettingsNoticeMs = 4000;

void SayInNotice(const Text& message) { ShowNotice(message, std::nullopt, kSettingsNoticeMs); }

void CALLBACK SettleDue(HWND, UINT, UINT_PTR, DWORD) {
  if (FormLoaded()) Form().session.Watch().Settled();
}

using ShellExecuteExFunction = BOOL(WINAPI*)(SHELLEXECUTEINFOW*);

bool ShellVerb(const wchar_t* verb, const wchar_t* file, const wchar_t* parameters) {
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
  if (ShellVerb(L"edit", file.c_str(), nullptr) || ShellVerb(L"open", file.c_str(), nullptr)) {
    return true;
  }
  const std::wstring quoted = L"\"" + file + L"\"";
  return ShellVerb(L"open", L"notepad.exe", quoted.c_str());
}

}  // namespace

// A folder watched on a thread of its own, which waits on the system's change
// notification (no polling) and posts one message to the window per change.
class FolderWatch {
 public:
  FolderWatch(const std::wstring& folder, HWND window) : window_(window) {
    change_ = FindFirstChangeNotificationW(
        folder.c_str(), FALSE,
        FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE);
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (change_ == INVALID_HANDLE_VALUE || stop_ == nullptr) return;
    thread_ = std::thread([this] { Watch(); });
  }
  ~FolderWatch() {
    if (thread_.joinable()) {
      SetEvent(stop_);
      thread_.join();
    }
    if (change_ != INVALID_HANDLE_VALUE) FindCloseChangeNotification(change_);
    if (stop_ != nullptr) CloseHandle(stop_);
  }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

 private:
  void Watch() {
    const HANDLE waits[] = {stop_, change_};
    while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
      PostMessageW(window_, kSettingsFolderChanged, 0, 0);
      if (!FindNextChangeNotification(change_)) break;
    }
  }

  HWND window_;
  HANDLE change_ = INVALID_HANDLE_VALUE;
  HANDLE stop_ = nullptr;
  std::thread thread_;
};

SettingsWatch::SettingsWatch() = default;
SettingsWatch::~SettingsWatch() { Stop(); }

void SettingsWatch::Start(const std::wstring& file, HWND window) {
  folder_.reset();
  if (!file.empty()) folder_ = std::make_unique<FolderWatch>(FolderOf(file), window);
}

void SettingsWatch::Stop() {
  KillSettleTimer();
  folder_.reset();
}

void SettingsWatch::KillSettleTimer() {
  if (settleTimer_ != 0) KillTimer(nullptr, settleTimer_);
  settleTimer_ = 0;
}

void SettingsWatch::Changed() {
  KillSettleTimer();
  settleTimer_ = SetTimer(nullptr, 0, kSettleMs, &SettleDue);
}

void SettingsWatch::Settled() {
  KillSettleTimer();
  const Text said = Form().session.Reload();
  if (!said.empty()) SayInNotice(said);
}

bool SettingsWatch::StartEditor(const std::wstring& file) const {
  return editor_ != nullptr ? editor_(file) : ShellEditor(file);
}

void ConnectColourMemory(HWND window) {
  if (!FormLoaded()) return;
  SettingsSession& session = Form().session;
  session.SetNoticeSink(&SayInNotice);
  const Text said = session.TakeNotice();
  if (!said.empty()) SayInNotice(said);
  session.Watch().Start(session.File(), window);
}

void DisconnectColourMemory() {
  if (!FormLoaded()) return;
  Form().session.Watch().Stop();
  Form().session.SetNoticeSink(nullptr);
}

void OnSettingsFolderChanged() {
  if (FormLoaded()) Form().session.Watch().Changed();
}

Text EditSettingsFile() {
  if (!FormLoaded()) return {};
  SettingsSession& session = Form().session;
  if (!session.EnsureFile()) return "设置文件无法写入，本次的更改只保存在内存中";
  if (!session.Watch().StartEditor(session.File())) return "无法打开编辑器";
  return "保存设置文件后，更改立即生效";
}

void SetEditorStarterForTesting(EditorStarter starter) {
  if (FormLoaded()) Form().session.Watch().SetEditorStarter(starter);
}

}  // namespace quorvel
