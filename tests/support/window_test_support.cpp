#include "support/window_test_support.h"

#include <commctrl.h>
#include <winternl.h>

#include <cstddef>
#include <cstdint>

#include "platform/text_conversion.h"
#include "window/message_loop.h"

namespace quorvel::testing {
namespace {

// One entry of Wine's shared GDI handle table, which the PEB points to.
struct GdiHandleEntry {
  std::uint64_t object;
  std::uint32_t owner;
  std::uint16_t unique;
  std::uint8_t type;
  std::uint8_t flags;
  std::uint64_t userPointer;
};
static_assert(sizeof(GdiHandleEntry) == 24);
constexpr std::size_t kGdiTableOffset = 0xF8;
constexpr std::size_t kGdiTableEntries = 0x10000;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
const char* ProcessEnvironmentBlock() {
  return reinterpret_cast<const char*>(NtCurrentTeb()->ProcessEnvironmentBlock);
}
#pragma GCC diagnostic pop

BOOL CALLBACK CountWindow(HWND, LPARAM counter) {
  ++*reinterpret_cast<DWORD*>(counter);
  return TRUE;
}

BOOL CALLBACK CountWindowAndChildren(HWND window, LPARAM counter) {
  CountWindow(window, counter);
  EnumChildWindows(window, &CountWindow, counter);
  return TRUE;
}

}  // namespace

DWORD GdiObjectCount() {
  if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return count;
  const auto* table =
      *reinterpret_cast<const GdiHandleEntry* const*>(ProcessEnvironmentBlock() + kGdiTableOffset);
  if (table == nullptr) return 0;
  DWORD count = 0;
  for (std::size_t i = 0; i < kGdiTableEntries; ++i) count += table[i].type != 0 ? 1 : 0;
  return count;
}

DWORD UserObjectCount() {
  if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)) return count;
  DWORD count = 0;
  EnumThreadWindows(GetCurrentThreadId(), &CountWindowAndChildren, reinterpret_cast<LPARAM>(&count));
  return count;
}

void LoadedWindowTest::SetUp() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  ASSERT_TRUE(LoadMainWindow());
}

void LoadedWindowTest::TearDown() {
  UnloadMainWindow();
  PumpMessagesFor(10);
}

void LoadedWindowTest::ShowLoadedWindow() {
  ShowWindow(Form().window.Handle(), SW_SHOW);
  UpdateWindow(Form().window.Handle());
  PumpMessagesFor(50);
}

void PumpMessagesFor(DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  MSG message;
  for (;;) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) continue;
      DispatchOne(message);
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
  }
}

void MoveSlider(const SliderBar& slider, int position, int code) {
  SendMessageW(slider.Handle(), TBM_SETPOS, TRUE, position);
  SendMessageW(GetParent(slider.Handle()), WM_HSCROLL, MAKEWPARAM(code, 0),
               reinterpret_cast<LPARAM>(slider.Handle()));
}

std::string WindowText(HWND window) {
  wchar_t buffer[256] = {};
  GetWindowTextW(window, buffer, 256);
  return GbkFromWide(buffer);
}

}  // namespace quorvel::testing
