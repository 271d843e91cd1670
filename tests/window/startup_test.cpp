// The window as loading and the created handler leave it, before it is shown.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/text_conversion.h"
#include "support/window_test_support.h"

namespace quorvel::testing {
namespace {

using Startup = LoadedWindowTest;

// Sends a trackbar query with both parameters zero and returns the raw result, so the test can
// compare it with the wrapper's own value.
LRESULT Ask(const SliderBar& slider, UINT message) {
  return SendMessageW(slider.Handle(), message, 0, 0);
}

// Focus rests on the top-level window itself, not on any control. The window is layered, and both
// its colour key and its alpha are in effect, as the flags show.
TEST_F(Startup, FocusIsOnTheWindowItselfAndItIsLayeredAt251) {
  HWND window = form().window.Handle();
  EXPECT_EQ(GetFocus(), window);
  EXPECT_NE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0);

  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  // Asserted, so that the key and alpha values are never compared after the call has failed.
  ASSERT_TRUE(GetLayeredWindowAttributes(window, &key, &alpha, &flags));
  EXPECT_EQ(key, 0xFB02FCu);
  EXPECT_EQ(alpha, 251);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));
}

// Position() is the wrapper's record and TBM_GETPOS is the native control's answer, so both must
// agree. The selection range is collapsed to 1 for the rate slider, and spans 155 to 251 for the
// opacity slider.
TEST_F(Startup, SlidersReadoutsAndModeAreInTheirFirstState) {
  SliderBar& rate = form().滑块条1;
  EXPECT_EQ(rate.Position(), 1);
  EXPECT_EQ(Ask(rate, TBM_GETPOS), 1);
  EXPECT_EQ(Ask(rate, TBM_GETSELSTART), 1);
  EXPECT_EQ(Ask(rate, TBM_GETSELEND), 1);

  SliderBar& opacity = form().滑块条2;
  EXPECT_EQ(opacity.Position(), 251);
  EXPECT_EQ(Ask(opacity, TBM_GETPOS), 251);
  EXPECT_EQ(Ask(opacity, TBM_GETSELSTART), 155);
  EXPECT_EQ(Ask(opacity, TBM_GETSELEND), 251);

  // A period of 0 leaves 时钟1 idle at startup. 标签6 shows the opacity position of 251 that the
  // slider holds.
  EXPECT_EQ(form().时钟1.Period(), 0);
  EXPECT_EQ(WindowText(form().标签10.Handle()), "0");
  EXPECT_EQ(WindowText(form().标签6.Handle()), "251");
  // Each readout in this list starts as the text "0".
  for (Label* readout : {&form().标签11, &form().标签15, &form().标签12, &form().标签13,
                         &form().标签14, &form().标签16, &form().标签18}) {
    EXPECT_EQ(WindowText(readout->Handle()), "0");
  }
  EXPECT_EQ(form().颜色选择器2.Colour(), 8421376);
  EXPECT_EQ(SendMessageW(form().选择框1.Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // The window is not topmost, which matches the unchecked 选择框1.
  EXPECT_EQ(GetWindowLongW(form().window.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_F(Startup, WindowIsHiddenUntilShownAndKeepsItsFixedFrame) {
  HWND window = form().window.Handle();
  EXPECT_FALSE(IsWindowVisible(window));

  const LONG style = GetWindowLongW(window, GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_NE(style & WS_SYSMENU, 0);
  EXPECT_NE(style & WS_MINIMIZEBOX, 0);
  EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
  EXPECT_EQ(style & WS_THICKFRAME, 0);
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
  EXPECT_EQ(WindowText(window), "Quorvelv1.0(正式版)");

  // The outer frame is centred on the primary screen. On a 1920x1080 screen, left is (1920-520)/2
  // = 700 and top is (1080-397)/2 = 341.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - 520) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - 397) / 2;
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, left);
  EXPECT_EQ(outer.top, top);
  EXPECT_EQ(outer.right - outer.left, 520);
  EXPECT_EQ(outer.bottom - outer.top, 397);

  // Showing the window must neither move nor resize it, so the same rectangle is checked again.
  ShowLoadedWindow();
  EXPECT_TRUE(IsWindowVisible(window));
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, left);
  EXPECT_EQ(outer.top, top);
  EXPECT_EQ(outer.right - outer.left, 520);
  EXPECT_EQ(outer.bottom - outer.top, 397);
}

TEST_F(Startup, ControlsAreStackedInListOrderAndAllButTheTimerShown) {
  std::vector<HWND> stacked;
  // Walks the children in z-order, from the top child through each next sibling.
  for (HWND child = GetWindow(form().window.Handle(), GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    stacked.push_back(child);
  }
  // Asserted, so that indexing form().controls below stays within range.
  ASSERT_EQ(stacked.size(), kControlCount);
  EXPECT_EQ(stacked.front(), form().标签15.Handle());
  EXPECT_EQ(stacked.back(), form().标签1.Handle());
  for (std::size_t i = 0; i < stacked.size(); ++i) {
    const Control& control = *form().controls[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(stacked[i], control.Handle());
    const bool shown = (GetWindowLongW(control.Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
    // Every control is visible except 时钟1.
    EXPECT_EQ(shown, &control != &form().时钟1);
  }
}

TEST_F(Startup, CaptionsAreTheDefinedCodePage936Texts) {
  struct Case {
    const Control* control;
    const char* text;
  };
  const Case cases[] = {
      {&form().标签1, "坐标 X："}, {&form().标签2, "坐标 Y："}, {&form().标签3, "(红)R"},
      {&form().标签5, "(绿)G"},    {&form().标签7, "(蓝)B"},    {&form().标签4, "HTML"},
      {&form().标签19, "RGB"},     {&form().标签17, "颜色值"},  {&form().标签9, "帧率"},
      {&form().标签8, "透明"},     {&form().按钮2, "主页"},     {&form().按钮1, "输入RGB"},
      {&form().选择框1, "置顶"},
  };
  for (const Case& c : cases) {
    // Labels each failure with the control's defined name.
    SCOPED_TRACE(c.control->Definition().name);
    EXPECT_EQ(WindowText(c.control->Handle()), c.text);
  }
  // An ASCII space and a full-width colon (GBK A3 BA).
  EXPECT_EQ(WindowText(form().标签1.Handle()), "\xD7\xF8\xB1\xEA X\xA3\xBA");
}

// Every control's native window against its definition, as one table: the
// style bits of its kind, its edge, its tab stop and the font it was given.
TEST_F(Startup, EveryControlsNativeStyleEdgeAndFontFollowItsDefinition) {
  // For each kind, the style bits that must be set and the bits that must be clear. Zero in both
  // leaves that kind with only the shared checks.
  struct KindStyle {
    Kind kind;
    DWORD set, clear;  // style bits that must be on, and off
  };
  const KindStyle kinds[] = {
      {Kind::Label, 0, 0},
      {Kind::EditBox, ES_AUTOHSCROLL,
       ES_MULTILINE | ES_NOHIDESEL | ES_CENTER | ES_RIGHT | ES_PASSWORD},
      {Kind::Button, BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE, BS_DEFPUSHBUTTON},
      {Kind::CheckBox, BS_AUTOCHECKBOX | BS_LEFT | BS_VCENTER | BS_MULTILINE,
       BS_PUSHLIKE | BS_LEFTTEXT},
      {Kind::SliderBar, TBS_AUTOTICKS | TBS_BOTH | TBS_ENABLESELRANGE, TBS_VERT | TBS_NOTICKS},
      {Kind::ColorPicker, 0, 0},
      {Kind::Timer, 0, 0},
  };
  for (const Control* control : form().controls) {
    const ControlDefinition& definition = control->Definition();
    SCOPED_TRACE(definition.name);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(control->Handle(), GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(control->Handle(), GWL_EXSTYLE));
    // Every control is a child window and clips its siblings.
    EXPECT_EQ(style & (WS_CHILD | WS_CLIPSIBLINGS), static_cast<DWORD>(WS_CHILD | WS_CLIPSIBLINGS));
    EXPECT_EQ((style & WS_TABSTOP) != 0, definition.tabStop);
    // The static edge appears exactly when the definition asks for kBorderShallowSunken. The
    // client edge and the modal frame never appear.
    EXPECT_EQ((exStyle & WS_EX_STATICEDGE) != 0, definition.border == kBorderShallowSunken);
    EXPECT_EQ(exStyle & (WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME), 0u);
    // A linear search of the table. A kind missing from the table gets no kind-specific check.
    for (const KindStyle& kind : kinds) {
      if (kind.kind != definition.kind) continue;
      EXPECT_EQ(style & kind.set, kind.set) << std::hex << style;
      EXPECT_EQ(style & kind.clear, 0u) << std::hex << style;
    }
    // The system's controls carry the font they were given; labels draw with theirs.
    if (definition.kind == Kind::EditBox || definition.kind == Kind::Button ||
        definition.kind == Kind::CheckBox) {
      // WM_GETFONT returns the font handle set on the control. GetObjectW fills a LOGFONTW from
      // it, and the assert stops the loop if it fills nothing. The face name is converted to GBK
      // so it compares with the definition's face.
      auto font = reinterpret_cast<HFONT>(SendMessageW(control->Handle(), WM_GETFONT, 0, 0));
      LOGFONTW face{};
      ASSERT_NE(GetObjectW(font, sizeof face, &face), 0);
      EXPECT_EQ(face.lfHeight, definition.font->height);
      EXPECT_EQ(face.lfWeight, definition.font->weight);
      EXPECT_EQ(GbkFromWide(face.lfFaceName), definition.font->face);
      EXPECT_FALSE(face.lfItalic || face.lfUnderline || face.lfStrikeOut);
    }
  }
}

// Records WM_HSCROLL sent to the window while it is being loaded.
std::vector<HWND>* g_scrolled = nullptr;
// A WH_CALLWNDPROC hook sees each message sent to a window on this thread. For a trackbar's
// WM_HSCROLL or WM_VSCROLL, lParam is the slider's handle, so that handle is recorded. The message
// is always passed on to the next hook.
LRESULT CALLBACK RecordScroll(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && g_scrolled != nullptr &&
      (sent->message == WM_HSCROLL || sent->message == WM_VSCROLL)) {
    g_scrolled->push_back(reinterpret_cast<HWND>(sent->lParam));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(Startup, NoSliderNotificationReachesTheWindowWhileLoading) {
  // The fixture has already loaded the window, so it is unloaded first, letting the load happen
  // again under the hook.
  UnloadMainWindow();
  std::vector<HWND> scrolled;
  g_scrolled = &scrolled;
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &RecordScroll, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  const bool loaded = LoadMainWindow();
  // Unhooks and clears the pointer before the assertion. A failing ASSERT returns at once, and
  // this order keeps the hook from outliving the local vector it writes into.
  UnhookWindowsHookEx(hook);
  g_scrolled = nullptr;
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(scrolled.empty());
  // Hence the opacity written at creation is the created handler's, not a
  // slider handler's from the defined position 155.
  EXPECT_EQ(WindowText(form().标签6.Handle()), "251");
}

}  // namespace
}  // namespace quorvel::testing
