// The opacity slider's layered attributes and the always-on-top check box.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "support/window_test_support.h"

namespace quorvel::testing {
namespace {

using OpacityOnTop = LoadedWindowTest;

void MoveTo(const SliderBar& slider, int position, int code = TB_THUMBTRACK) {
  MoveSlider(slider, position, code);
}

bool Topmost(HWND window) { return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

TEST_F(OpacityOnTop, SliderSetsAlphaLabelBandAndLayeredStyle) {
  HWND window = form().window.Handle();
  SliderBar& slider = form().滑块条2;
  for (const int position : {155, 200, 255}) {
    SCOPED_TRACE(position);
    // The handler sets the layered bit on every event, not only the first.
    SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) & ~WS_EX_LAYERED);
    MoveTo(slider, position);
    EXPECT_EQ(WindowText(form().标签6.Handle()), std::to_string(position));
    EXPECT_NE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window, &key, &alpha, &flags));
    EXPECT_EQ(alpha, position);
    EXPECT_EQ(key, 0xFB02FCu);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));
    EXPECT_EQ(SendMessageW(slider.Handle(), TBM_GETSELSTART, 0, 0), 155);
    EXPECT_EQ(SendMessageW(slider.Handle(), TBM_GETSELEND, 0, 0), position);
  }
  // Opacity and sampling are apart.
  EXPECT_EQ(form().时钟1.Period(), 0);
  EXPECT_EQ(WindowText(form().标签10.Handle()), "0");
}

// A plain top-level window of this thread that can be activated.
class OrdinaryWindow {
 public:
  OrdinaryWindow() {
    handle_ = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 600, 500, 100, 80,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~OrdinaryWindow() { DestroyWindow(handle_); }
  HWND Handle() const { return handle_; }

 private:
  HWND handle_;
};

// True when a lies above b in the z-order of top-level windows.
bool Above(HWND a, HWND b) {
  for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == a) return true;
    if (w == b) return false;
  }
  return false;
}

// A click's notification without the button press: a real press focuses the
// check box and so activates the window before the handler runs.
void ToggleWithoutPress(HWND box) {
  const LRESULT checked = SendMessageW(box, BM_GETCHECK, 0, 0);
  SendMessageW(box, BM_SETCHECK, checked == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
  SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), BN_CLICKED),
               reinterpret_cast<LPARAM>(box));
}

TEST_F(OpacityOnTop, CheckBoxKeepsTheWindowAboveWithoutMovingOrActivatingIt) {
  ShowLoadedWindow();
  HWND window = form().window.Handle();
  HWND box = form().选择框1.Handle();
  RECT before;
  GetWindowRect(window, &before);
  OrdinaryWindow other;
  SetActiveWindow(other.Handle());
  PumpMessagesFor(20);
  ASSERT_EQ(GetActiveWindow(), other.Handle());

  ToggleWithoutPress(box);
  PumpMessagesFor(20);
  EXPECT_TRUE(Topmost(window));
  EXPECT_EQ(GetActiveWindow(), other.Handle());
  // Another window brought to the front stays below.
  SetWindowPos(other.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetActiveWindow(other.Handle());
  PumpMessagesFor(20);
  EXPECT_TRUE(Above(window, other.Handle()));

  ToggleWithoutPress(box);
  PumpMessagesFor(20);
  EXPECT_FALSE(Topmost(window));
  EXPECT_EQ(GetActiveWindow(), other.Handle());
  RECT after;
  GetWindowRect(window, &after);
  EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(OpacityOnTop, OnlyOneKeepsTheWindowOnTop) {
  HWND window = form().window.Handle();
  for (const std::int32_t value : {1, 2, -1, 0, 256, 1}) {
    SCOPED_TRACE(value);
    form().window.SetAlwaysOnTop(value);
    EXPECT_EQ(form().window.AlwaysOnTop(), value);
    EXPECT_EQ(Topmost(window), value == 1);
  }
}

TEST_F(OpacityOnTop, OpacityAndOnTopLeaveEachOtherAlone) {
  HWND window = form().window.Handle();
  SendMessageW(form().选择框1.Handle(), BM_CLICK, 0, 0);
  ASSERT_TRUE(Topmost(window));
  MoveTo(form().滑块条2, 170, TB_THUMBPOSITION);
  EXPECT_TRUE(Topmost(window));

  SendMessageW(form().选择框1.Handle(), BM_CLICK, 0, 0);
  ASSERT_FALSE(Topmost(window));
  BYTE alpha = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, nullptr));
  EXPECT_EQ(alpha, 170);
  EXPECT_EQ(WindowText(form().标签6.Handle()), "170");
}

}  // namespace
}  // namespace quorvel::testing
