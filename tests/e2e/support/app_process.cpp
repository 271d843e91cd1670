#include "support/app_process.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/desktop.h"
#include "support/host_paths.h"
#include "support/user_input.h"
#include "window/class_names.h"
#include "window/settings_session/settings_session.h"

namespace quorvel::e2e {
namespace {

constexpr UINT kAnswerWithin = 3000;

// The program the test command gives this run (a copy of its own, so that
// runs side by side keep their settings files apart), else the one built.
std::wstring ExecutablePath() {
  const char* given = std::getenv("QUORVEL_TEST_PROGRAM");
  return DosPath(given != nullptr && *given != '\0' ? given : QUORVEL_EXE_PATH);
}

struct ThreadWindowSearch {
  HWND found = nullptr;
};

BOOL CALLBACK TakeMainWindow(HWND window, LPARAM context) {
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (lstrcmpW(className, kMainWindowClass) != 0 || !IsWindowVisible(window)) return TRUE;
  reinterpret_cast<ThreadWindowSearch*>(context)->found = window;
  return FALSE;
}

HWND VisibleMainWindowOf(DWORD threadId) {
  ThreadWindowSearch search;
  EnumThreadWindows(threadId, &TakeMainWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerWithin, &answer);
  return static_cast<LRESULT>(answer);
}

std::size_t IndexOf(std::string_view name) {
  const auto found = std::find(kControlNames.begin(), kControlNames.end(), name);
  return static_cast<std::size_t>(found - kControlNames.begin());
}

std::wstring FolderOfProgram() {
  const std::wstring path = ExecutablePath();
  return path.substr(0, path.find_last_of(L'\\'));
}

// The settings file and what the program keeps beside it: the copy made
// before an in-place write, and bad files kept aside.
void RemoveSettingsFiles() {
  const std::wstring folder = FolderOfProgram();
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + L"\\quorvel.json*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring path = folder + L"\\" + found.cFileName;
    if (!DeleteFileW(path.c_str())) ADD_FAILURE() << "cannot remove " << Utf8FromWide(path);
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

std::wstring Environment(const wchar_t* name) {
  wchar_t value[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(value, length) : std::wstring();
}

}  // namespace

std::wstring SettingsFilePath() { return FolderOfProgram() + L"\\quorvel.json"; }

std::wstring InstalledCopy() {
  const std::wstring programs = Environment(L"LOCALAPPDATA") + L"\\Programs";
  const std::wstring folder = programs + L"\\Quorvel";
  CreateDirectoryW(programs.c_str(), nullptr);
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring copy = folder + L"\\quorvel.exe";
  if (!CopyFileW(ExecutablePath().c_str(), copy.c_str(), FALSE)) {
    ADD_FAILURE() << "cannot copy quorvel.exe to " << Utf8FromWide(copy);
  }
  return copy;
}

std::wstring InstalledSettingsFolder() { return Environment(L"APPDATA") + L"\\Quorvel"; }

QuorvelProcess::QuorvelProcess(SettingsFile settings)
    : QuorvelProcess(settings, ExecutablePath()) {}

QuorvelProcess::QuorvelProcess(SettingsFile settings, const std::wstring& executable) {
  if (settings == SettingsFile::Fresh) RemoveSettingsFiles();
  std::wstring path = executable;
  std::wstring directory = path.substr(0, path.find_last_of(L'\\'));
  std::wstring commandLine = L"\"" + path + L"\"";
  STARTUPINFOW startup{sizeof startup};
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      directory.c_str(), &startup, &process_)) {
    ADD_FAILURE() << "cannot start quorvel.exe, error " << GetLastError();
    process_ = {};
    return;
  }
  // The main window belongs to the program's first thread.
  WaitUntil(
      [this] {
        return (main_ = VisibleMainWindowOf(process_.dwThreadId)) != nullptr || !Running();
      },
      20000);
  if (main_ == nullptr) {
    ADD_FAILURE() << "quorvel.exe showed no main window";
    return;
  }
  threadId_ = GetWindowThreadProcessId(main_, &processId_);
  // The settings are read after the window shows; what a test does next may need them.
  if (!WaitUntil([this] { return GetPropW(main_, kSettingsLoadedProperty) != nullptr; }, 10000)) {
    ADD_FAILURE() << "quorvel.exe did not say that its settings were loaded";
  }
  // Let the first paint and activation settle before anyone looks.
  WaitUntil([this] { return Focus() != nullptr; }, 3000);
  PumpFor(100);
}

QuorvelProcess::~QuorvelProcess() {
  if (process_.hProcess == nullptr) return;
  if (Running()) {
    if (main_ != nullptr && IsWindow(main_)) PostClose();
    if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) {
      TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, 5000);
    }
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

std::vector<HWND> QuorvelProcess::Children() const {
  std::vector<HWND> children;
  if (main_ == nullptr) return children;
  for (HWND child = GetWindow(main_, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

HWND QuorvelProcess::Child(std::string_view name) const {
  const std::size_t index = IndexOf(name);
  const std::vector<HWND> children = Children();
  if (index >= kControlNames.size() || children.size() != kControlNames.size()) return nullptr;
  return children[index];
}

std::string QuorvelProcess::Text(std::string_view name) const {
  return TextOf(name == "window" ? main_ : Child(name));
}

std::string QuorvelProcess::TextOf(HWND window) {
  if (window == nullptr) return "<no window>";
  wchar_t buffer[256] = {};
  // WM_GETTEXT is carried across processes; the text comes back as UTF-16.
  Ask(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(buffer));
  const int length = WideCharToMultiByte(936, 0, buffer, -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  WideCharToMultiByte(936, 0, buffer, -1, text.data(), length, nullptr, nullptr);
  text.resize(text.size() - 1);
  return text;
}

RECT QuorvelProcess::ScreenRect(std::string_view name) const {
  RECT rect{};
  if (HWND window = Child(name)) GetWindowRect(window, &rect);
  return rect;
}

POINT QuorvelProcess::CentreOf(std::string_view name) const {
  const RECT rect = ScreenRect(name);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

TrackBarState QuorvelProcess::TrackBar(std::string_view name) const {
  TrackBarState state;
  HWND bar = Child(name);
  if (bar == nullptr) return state;
  state.position = static_cast<int>(Ask(bar, TBM_GETPOS));
  state.low = static_cast<int>(Ask(bar, TBM_GETRANGEMIN));
  state.high = static_cast<int>(Ask(bar, TBM_GETRANGEMAX));
  state.selectionStart = static_cast<int>(Ask(bar, TBM_GETSELSTART));
  state.selectionEnd = static_cast<int>(Ask(bar, TBM_GETSELEND));
  return state;
}

RECT QuorvelProcess::ThumbRect(std::string_view name) const {
  RECT thumb{};
  HWND bar = Child(name);
  if (bar == nullptr) return thumb;
  // TBM_GETTHUMBRECT is not carried across processes: the answer is written
  // into memory of the program and read back from there.
  void* remote = VirtualAllocEx(process_.hProcess, nullptr, sizeof(RECT), MEM_COMMIT | MEM_RESERVE,
                                PAGE_READWRITE);
  if (remote == nullptr) return thumb;
  Ask(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(remote));
  SIZE_T read = 0;
  if (!ReadProcessMemory(process_.hProcess, remote, &thumb, sizeof thumb, &read) ||
      read != sizeof thumb) {
    thumb = RECT{};
  }
  VirtualFreeEx(process_.hProcess, remote, 0, MEM_RELEASE);
  MapWindowPoints(bar, nullptr, reinterpret_cast<POINT*>(&thumb), 2);
  return thumb;
}

bool QuorvelProcess::Checked(std::string_view name) const {
  HWND box = Child(name);
  return box != nullptr && Ask(box, BM_GETCHECK) == BST_CHECKED;
}

LRESULT QuorvelProcess::HitTest(POINT at) const {
  return Ask(main_, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
}

LayeredAttributes QuorvelProcess::Layered() const {
  LayeredAttributes attributes;
  if (!GetLayeredWindowAttributes(main_, &attributes.key, &attributes.alpha, &attributes.flags)) {
    ADD_FAILURE() << "GetLayeredWindowAttributes failed, error " << GetLastError();
  }
  return attributes;
}

RECT QuorvelProcess::WindowRect() const {
  RECT rect{};
  GetWindowRect(main_, &rect);
  return rect;
}

bool QuorvelProcess::Topmost() const {
  return (GetWindowLongW(main_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

HWND QuorvelProcess::Focus() const {
  GUITHREADINFO info{sizeof info};
  if (threadId_ == 0 || !GetGUIThreadInfo(threadId_, &info)) return nullptr;
  return info.hwndFocus;
}

std::string QuorvelProcess::FocusName() const {
  HWND focus = Focus();
  if (focus == nullptr) return "";
  if (focus == main_) return "window";
  const std::vector<HWND> children = Children();
  for (std::size_t i = 0; i < children.size() && i < kControlNames.size(); ++i) {
    if (children[i] == focus || IsChild(children[i], focus)) return std::string(kControlNames[i]);
  }
  return "";
}

bool QuorvelProcess::Activate() const {
  if (main_ == nullptr) return false;
  SetForegroundWindow(main_);
  return WaitUntil([this] {
    GUITHREADINFO info{sizeof info};
    return GetForegroundWindow() == main_ && GetGUIThreadInfo(threadId_, &info) &&
           info.hwndActive == main_ && info.hwndFocus != nullptr;
  });
}

void QuorvelProcess::PostClose() const { PostMessageW(main_, WM_CLOSE, 0, 0); }

bool QuorvelProcess::Running() const {
  return process_.hProcess != nullptr && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> QuorvelProcess::WaitForExit(DWORD timeoutMilliseconds) {
  if (process_.hProcess == nullptr) return std::nullopt;
  if (!WaitUntil([this] { return !Running(); }, timeoutMilliseconds)) return std::nullopt;
  DWORD code = 0;
  if (!GetExitCodeProcess(process_.hProcess, &code)) return std::nullopt;
  return code;
}

HWND QuorvelProcess::Notice() const {
  struct Search {
    HWND found = nullptr;
  } search;
  EnumThreadWindows(
      threadId_,
      [](HWND window, LPARAM data) -> BOOL {
        wchar_t className[64] = {};
        GetClassNameW(window, className, 64);
        if (lstrcmpW(className, kNoticeClass) != 0 || !IsWindowVisible(window)) return TRUE;
        reinterpret_cast<Search*>(data)->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string QuorvelProcess::NoticeText() const {
  HWND notice = Notice();
  return notice != nullptr ? TextOf(notice) : "<no notice>";
}

std::vector<HWND> QuorvelProcess::OpenMenus() const {
  struct Search {
    DWORD thread;
    std::vector<HWND> found;
  } search{threadId_, {}};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t className[16] = {};
        GetClassNameW(window, className, 16);
        if (std::wstring(className) == L"#32768" && IsWindowVisible(window) &&
            GetWindowThreadProcessId(window, nullptr) == s->thread) {
          s->found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND QuorvelProcess::OpenMenu() const {
  const std::vector<HWND> menus = OpenMenus();
  return menus.empty() ? nullptr : menus.front();
}

bool QuorvelProcess::ReadoutsShow(POINT at, const std::string& html) const {
  return WaitUntil([&] {
    return Text("标签11") == std::to_string(at.x) && Text("标签15") == std::to_string(at.y) &&
           Text("标签16") == html;
  });
}

bool QuorvelProcess::ChooseFromMenu(POINT at, int item) const {
  RightClickAt(at);
  if (!WaitUntil([this] { return OpenMenu() != nullptr; })) return false;
  PumpFor(100);
  // With nothing highlighted, Down reaches the first item and Up the last.
  const WORD key = item > 0 ? VK_DOWN : VK_UP;
  for (int i = 0; i < (item > 0 ? item : -item); ++i) PressKey(key);
  PressKey(VK_RETURN);
  return WaitUntil([this] { return OpenMenu() == nullptr; });
}

}  // namespace quorvel::e2e
