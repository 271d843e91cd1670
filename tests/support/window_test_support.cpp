#include "support/window_test_support.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>

#include "measure/message_pump.h"
#include "measure/object_counts.h"
#include "platform/text_conversion.h"
#include "window/clipboard/notice.h"
#include "window/message_loop.h"

namespace quorvel::testing {
DWORD GdiObjectCount() {
  const long count = measure::GdiObjectCount(GetCurrentProcess());
  return count > 0 ? static_cast<DWORD>(count) : 0;
}

DWORD UserObjectCount() {
  if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)) return count;
  return static_cast<DWORD>(measure::WindowCountOfThread(GetCurrentThreadId()));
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

void PumpMessagesFor(DWORD milliseconds) { measure::PumpFor(milliseconds, &DispatchOne); }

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

std::string NoticeText() {
  HWND notice = NoticeWindow();
  return notice != nullptr ? WindowText(notice) : std::string("(no notice)");
}

void PressCtrlKey(HWND focus, WORD letter) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  BYTE held[256];
  std::copy(std::begin(keys), std::end(keys), held);
  held[VK_CONTROL] = held[VK_LCONTROL] = 0x80;
  SetKeyboardState(held);
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(letter, MAPVK_VK_TO_VSC)) << 16;
  PostMessageW(focus, WM_KEYDOWN, letter, scan | 0x00000001);
  PumpMessagesFor(20);
  SetKeyboardState(keys);
  PostMessageW(focus, WM_KEYUP, letter, scan | 0xC0000001);
  PumpMessagesFor(20);
}

void ShowKnownSample(MainForm& form) {
  form.标签11.SetCaption("250");
  form.标签15.SetCaption("70");
  form.标签12.SetCaption("12");
  form.标签13.SetCaption("34");
  form.标签14.SetCaption("56");
  form.标签16.SetCaption("#0C2238");
  form.颜色选择器2.SetColour(PackRgb(12, 34, 56));
  form.标签18.SetCaption("3678732");
}

}  // namespace quorvel::testing
