// The main window's own handling of presses, Tab and its focus, in-process.
#include <windows.h>

#include <string>

#include "support/window_test_support.h"
#include "window/message_loop.h"
#include "window/window_input.h"

namespace quorvel::testing {
namespace {

using WindowInput = LoadedWindowTest;

// True when a drag of the window (a posted caption press) is waiting; takes it
// off the queue so that no move loop starts.
bool DragPosted(HWND main) {
  bool posted = false;
  MSG message;
  while (PeekMessageW(&message, main, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE)) {
    posted = posted || message.wParam == HTCAPTION;
  }
  return posted;
}

LPARAM CentreOf(HWND control) {
  RECT client;
  GetClientRect(control, &client);
  return MAKELPARAM(client.right / 2, client.bottom / 2);
}

TEST_F(WindowInput, APressOrADoublePressOnTheBackgroundOrALabelDrags) {
  ShowLoadedWindow();
  HWND main = form().window.Handle();
  struct Case {
    const char* what;
    HWND target;
    UINT message;
    LPARAM at;
  };
  const Case cases[] = {
      {"press on the background", main, WM_LBUTTONDOWN, MAKELPARAM(50, 181)},
      {"double press on the background", main, WM_LBUTTONDBLCLK, MAKELPARAM(50, 181)},
      {"press on a caption label", form().标签9.Handle(), WM_LBUTTONDOWN,
       CentreOf(form().标签9.Handle())},
      {"press on a readout", form().标签18.Handle(), WM_LBUTTONDOWN,
       CentreOf(form().标签18.Handle())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DragPosted(main);
    SendMessageW(c.target, c.message, MK_LBUTTON, c.at);
    EXPECT_TRUE(DragPosted(main));
  }
}

TEST_F(WindowInput, APressOnAControlThatTakesItNeverDrags) {
  ShowLoadedWindow();
  HWND main = form().window.Handle();
  const Control* controls[] = {&form().按钮1, &form().按钮2, &form().选择框1, &form().颜色选择器2,
                               &form().编辑框1};
  for (const Control* control : controls) {
    SCOPED_TRACE(control->Definition().name);
    HWND handle = control->Handle();
    DragPosted(main);
    SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, CentreOf(handle));
    PumpMessagesFor(0);
    EXPECT_FALSE(DragPosted(main));
    // Released off the control, the press clicks nothing.
    SendMessageW(handle, WM_LBUTTONUP, 0, MAKELPARAM(-40, -40));
    ReleaseCapture();
  }
  EXPECT_EQ(form().选择框1.Checked(), 0);
  EXPECT_EQ(WindowText(form().标签18.Handle()), "0");
}

// Sets or clears Shift in this thread's key state, as a held key would.
void HoldShift(bool down) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

MSG KeyDown(HWND target, WPARAM key) { return MSG{target, WM_KEYDOWN, key, 1, 0, {}}; }

TEST_F(WindowInput, TabAndShiftTabOnTheWindowItselfMoveNothing) {
  // Loaded and still hidden, the window keeps the focus itself.
  HWND main = form().window.Handle();
  ASSERT_EQ(GetFocus(), main);
  for (const bool shift : {false, true}) {
    SCOPED_TRACE(shift ? "Shift+Tab" : "Tab");
    HoldShift(shift);
    EXPECT_TRUE(TranslateWindowKeys(KeyDown(main, VK_TAB)));
    EXPECT_EQ(GetFocus(), main);
  }
  HoldShift(false);
}

TEST_F(WindowInput, FocusOnTheWindowGoesToTheRememberedControlElseTheFirstTabStop) {
  ShowLoadedWindow();
  HWND main = form().window.Handle();
  HWND elsewhere = form().编辑框3.Handle();

  // Deactivation remembers the control with the focus; the window's own focus
  // hands it back, once.
  SetFocus(form().按钮2.Handle());
  SendMessageW(main, WM_ACTIVATE, WA_INACTIVE, 0);
  SetFocus(elsewhere);
  SetFocus(main);
  EXPECT_EQ(GetFocus(), form().按钮2.Handle());

  // Nothing remembered any more: the first tab stop.
  SetFocus(elsewhere);
  SetFocus(main);
  EXPECT_EQ(GetFocus(), form().编辑框1.Handle()) << "the memory is used once";
}

}  // namespace
}  // namespace quorvel::testing
