#include "window/hold_over.h"

#include <cwchar>

#include "window/class_names.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {
namespace {

bool HasClass(HWND window, const wchar_t* name) {
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  return std::wcscmp(className, name) == 0;
}

}  // namespace

bool HoldOverOwnWindows() { return CurrentSettings().holdOverOwnWindows; }

void SetHoldOverOwnWindows(bool on) {
  if (on != HoldOverOwnWindows()) ChangeSettings(change::SetHoldOverOwnWindows{on});
}

void ToggleHoldOverOwnWindows() { SetHoldOverOwnWindows(!HoldOverOwnWindows()); }

// The window a click there would reach. The loupe never is one (it is
// click-through and steps aside from the pointer by itself); the program's
// menus are, as windows of the system's menu class on this thread.
bool IsOwnWindowAt(POINT at) {
  HWND window = WindowFromPoint(at);
  if (window == nullptr) return false;
  DWORD process = 0;
  const DWORD thread = GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId()) return false;
  if (thread == GetCurrentThreadId() && HasClass(window, L"#32768")) return true;
  // A control's or a dialog's root owner is the top-level window it belongs to.
  HWND root = GetAncestor(window, GA_ROOTOWNER);
  if (root == nullptr) root = window;
  for (const wchar_t* name : kTopLevelClasses) {
    if (HasClass(root, name)) return true;
  }
  return false;
}

}  // namespace quorvel
