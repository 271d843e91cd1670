// The two ways start-up can fail: a window or control that cannot be made,
// and a window function that no library has. Each shows its message and ends
// the program with -1, leaving nothing behind.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fatal_message.h"
#include "platform/window_functions.h"
#include "support/window_test_support.h"
#include "window/startup.h"

namespace quorvel::testing {
namespace {

std::vector<std::string> g_messages;
void RecordMessage(std::string_view text) { g_messages.emplace_back(text); }

// Makes CreateWindowEx fail for the first window of the given class that this
// thread creates, through the system's own creation hook.
class FailingCreation {
 public:
  explicit FailingCreation(const wchar_t* className) {
    className_ = className;
    failed_ = false;
    hook_ = SetWindowsHookExW(WH_CBT, &FailingCreation::Hook, nullptr, GetCurrentThreadId());
  }
  ~FailingCreation() { UnhookWindowsHookEx(hook_); }
  FailingCreation(const FailingCreation&) = delete;
  FailingCreation& operator=(const FailingCreation&) = delete;
  bool Installed() const { return hook_ != nullptr; }
  static bool Failed() { return failed_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && !failed_) {
      // The class of the window being made; a versioned common control's name
      // comes with its version in front ("6.0...!Edit").
      wchar_t full[128] = {};
      GetClassNameW(reinterpret_cast<HWND>(wParam), full, 128);
      const wchar_t* bang = wcsrchr(full, L'!');
      const wchar_t* name = bang != nullptr ? bang + 1 : full;
      if (CompareStringOrdinal(name, -1, className_, -1, TRUE) == CSTR_EQUAL) {
        failed_ = true;
        return 1;
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline const wchar_t* className_ = nullptr;
  static inline bool failed_ = false;
  HHOOK hook_;
};

// Should start-up succeed after all, its loop is ended instead of waiting for ever.
void CALLBACK CloseIfRunning(HWND, UINT, UINT_PTR, DWORD) {
  if (HWND window = FindWindowW(L"QuorvelMain", nullptr)) PostMessageW(window, WM_CLOSE, 0, 0);
}

TEST(StartupFailure, AWindowOrControlThatCannotBeMadeEndsWithTheMessageAndMinusOne) {
  // Once made and gone, so that what the system makes for a thread's first
  // window (its input method window) is already there before counting.
  ASSERT_TRUE(LoadMainWindow());
  UnloadMainWindow();
  const struct {
    const wchar_t* className;
    const char* what;
  } cases[] = {
      {L"QuorvelMain", "the main window"},
      {L"QuorvelLabel", "the first control made, 标签1"},
      {L"msctls_trackbar32", "a slider"},
      {L"Edit", "an edit box"},
      {L"QuorvelTimer", "the timer's window"},
      {L"QuorvelColorPicker", "the swatch"},
      {L"Button", "a button"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_messages.clear();
    const DWORD windows = UserObjectCount();
    const DWORD gdi = GdiObjectCount();
    int exitCode = 0;
    {
      FailingCreation failing(c.className);
      ASSERT_TRUE(failing.Installed());
      const UINT_PTR rescue = SetTimer(nullptr, 0, 3000, &CloseIfRunning);
      exitCode = RunQuorvel({&RecordMessage});
      KillTimer(nullptr, rescue);
      EXPECT_TRUE(FailingCreation::Failed());
    }
    EXPECT_EQ(exitCode, -1);
    EXPECT_EQ(g_messages, std::vector<std::string>{"窗口创建失败，程序无法启动。"});
    // The window that was made is gone again, and so is what it held.
    EXPECT_FALSE(FormLoaded());
    EXPECT_EQ(FindWindowW(L"QuorvelMain", nullptr), nullptr);
    EXPECT_EQ(UserObjectCount(), windows);
    EXPECT_EQ(GdiObjectCount(), gdi);
  }
}

const char* g_missing = nullptr;

FARPROC WINAPI FindAllButTheMissing(HMODULE module, LPCSTR name) {
  return std::string_view(name) == g_missing ? nullptr : GetProcAddress(module, name);
}

// In the child that the death test runs: says whether the message named the
// function and whether the window was still hidden when it came.
void ReportMessage(std::string_view text) {
  const std::string expected = std::string("找不到系统函数 ") + g_missing + "，程序无法运行。";
  HWND window = FindWindowW(L"QuorvelMain", nullptr);
  std::fprintf(stderr, "message %s; window %s\n",
               text == expected ? "names the function" : "is wrong",
               window != nullptr && IsWindowVisible(window) ? "shown" : "hidden");
}

TEST(StartupFailure, AMissingWindowFunctionIsNamedAndEndsWithMinusOne) {
  for (const char* name : {"GetWindowLongA", "SetWindowLongA", "SetLayeredWindowAttributes"}) {
    SCOPED_TRACE(name);
    g_missing = name;
    EXPECT_EXIT(
        {
          RunQuorvel({&ReportMessage, &FindAllButTheMissing});
          std::fputs("carried on\n", stderr);
        },
        ::testing::ExitedWithCode(-1), "message names the function; window hidden");
  }
}

}  // namespace
}  // namespace quorvel::testing
