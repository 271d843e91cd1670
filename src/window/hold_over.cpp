#include "window/hold_over.h"

#include <cwchar>

#include "window/class_names.h"

namespace quorvel {
namespace {

// Touched only on the interface thread.
bool g_holdOverOwnWindows = true;

bool HasClass(HWND window, const wchar_t* name) {
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  return std::wcscmp(className, name) == 0;
}

}  // namespace

bool HoldOverOwnWindows() { return g_holdOverOwnWindows; }
void SetHoldOverOwnWindows(bool on) { g_holdOverOwnWindows = on; }
void ToggleHoldOverOwnWindows() { g_holdOverOwnWindows = !g_holdOverOwnWindows; }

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
