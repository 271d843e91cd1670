#include "window/hold_over.h"

namespace quorvel {
namespace {

// Touched only on the interface thread.
bool g_holdOverOwnWindows = true;

}  // namespace

bool HoldOverOwnWindows() { return g_holdOverOwnWindows; }
void SetHoldOverOwnWindows(bool on) { g_holdOverOwnWindows = on; }
void ToggleHoldOverOwnWindows() { g_holdOverOwnWindows = !g_holdOverOwnWindows; }

bool IsOwnWindowAt(POINT at) {
  HWND window = WindowFromPoint(at);
  if (window == nullptr) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId();
}

}  // namespace quorvel
