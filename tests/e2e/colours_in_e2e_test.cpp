// Colours coming in as a user brings them: the keys still reach the window
// after a file dialog, and a walk of the pointer into the window keeps the
// colour where it rested, with real input and the real timer.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <string>

#include "support/app_process.h"
#include "support/clipboard_text.h"
#include "support/desktop.h"
#include "support/pixel_patch.h"
#include "support/user_input.h"

namespace quorvel::e2e {
namespace {

using quorvel::testing::ClipboardText;
using quorvel::testing::HtmlOf;
using quorvel::testing::PutClipboardText;

constexpr wchar_t kSentinel[] = L"left by the driver";
// The menu's favourites submenu (from the top, separators passed over) and,
// within it, keep and export.
constexpr int kFavouritesItem = 11;
constexpr int kKeepFavourite = 1;
constexpr int kExportFavourites = 4;

class ColoursInE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    PutClipboardText(kSentinel);
    ASSERT_TRUE(app.Started());
    ASSERT_TRUE(app.Activate());
    WarmUpWinAltChords();
  }

  void OpenMenu(POINT at) {
    RightClickAt(at);
    ASSERT_TRUE(WaitUntil([&] { return app.OpenMenu() != nullptr; }));
    PumpFor(150);
  }
  // Down to the item, Right into its submenu, Down within it, Enter.
  void Choose(int item, int inSubmenu = 0) {
    OpenMenu(app.CentreOf("标签17"));
    for (int i = 0; i < item; ++i) PressKey(VK_DOWN);
    if (inSubmenu > 0) {
      PressKey(VK_RIGHT);
      ASSERT_TRUE(WaitUntil([&] { return app.OpenMenus().size() == 2; }));
      PumpFor(100);
      for (int i = 1; i < inSubmenu; ++i) PressKey(VK_DOWN);
    }
    PumpFor(100);
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return app.OpenMenu() == nullptr; }));
  }

  QuorvelProcess app;
};

// The export dialog disables the window, which loses the focus: after it,
// the control that had it has it again, so Ctrl+V pastes a colour instead of
// typing into the first edit box.
TEST_F(ColoursInE2e, CtrlVPastesAColourAfterTheExportDialog) {
  ColourPatch dark(RGB(12, 34, 56), {30, 60, 150, 180});
  MovePointer(dark.Centre());
  PressCopyKey();
  ASSERT_TRUE(WaitUntil([&] { return app.NoticeText() == "已复制 #0C2238"; })) << app.NoticeText();
  Choose(kFavouritesItem, kKeepFavourite);
  ASSERT_TRUE(WaitUntil([&] { return app.NoticeText() == "已收藏 #0C2238"; })) << app.NoticeText();

  for (int i = 0; i < 12 && app.FocusName().rfind("编辑框", 0) == 0; ++i) PressKey(VK_TAB);
  const std::string before = app.FocusName();
  ASSERT_EQ(before.rfind("编辑框", 0), std::string::npos) << before;

  Choose(kFavouritesItem, kExportFavourites);
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        dialog = FindWindowW(L"#32770", nullptr);
        return dialog != nullptr && IsWindowVisible(dialog) &&
               GetWindowThreadProcessId(dialog, nullptr) == app.ThreadId();
      },
      10000));
  PumpFor(300);
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 10000));
  ASSERT_TRUE(WaitUntil([&] { return app.FocusName() == before; })) << app.FocusName();

  PutClipboardText(L"rgb(200 30 40)");
  PressKey('V', {VK_CONTROL});
  EXPECT_TRUE(WaitUntil([&] { return app.Text("标签16") == "#C81E28"; })) << app.Text("标签16");
  SaveScreenshot(ScenarioName());
}

// Three patches in a row up to the window, the real timer at 60 a second:
// the pointer rests on the first, then walks in 30 steps across the other two
// into the window, quickly or slowly; the menu's first item copies the colour
// where it rested, never the last one crossed.
TEST_F(ColoursInE2e, WalkIntoTheWindowKeepsTheColourWhereThePointerRested) {
  // The window at a known place, the patches left of it, touching it.
  ASSERT_TRUE(SetWindowPos(app.Main(), nullptr, 480, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  ASSERT_TRUE(WaitUntil([&] { return app.WindowRect().left == 480; }));
  const RECT window = app.WindowRect();
  const int y = (window.top + window.bottom) / 2;
  const COLORREF colours[] = {RGB(200, 30, 40), RGB(20, 180, 60), RGB(40, 70, 220)};
  ColourPatch first(colours[0], {0, y - 60, 160, y + 60});
  ColourPatch second(colours[1], {160, y - 60, 320, y + 60});
  ColourPatch third(colours[2], {320, y - 60, 480, y + 60});

  // Sampling at 60 a second: the rate track's End.
  const RECT thumb = app.ThumbRect("滑块条1");
  ClickAt({thumb.right + 60, (thumb.top + thumb.bottom) / 2});
  ASSERT_TRUE(WaitUntil([&] { return app.TrackBar("滑块条1").position == 2; }));
  PressKey(VK_END);
  ASSERT_TRUE(WaitUntil([&] { return app.Text("标签10") == "60"; })) << app.Text("标签10");

  const POINT inside = app.CentreOf("标签17");
  // Milliseconds between the walk's steps: about 0.1 s to 1.2 s for the walk.
  for (const DWORD pause : {3u, 15u, 40u}) {
    SCOPED_TRACE(pause);
    const POINT from = first.Centre();
    // A walk is only the walk meant when this process kept its pace: on a busy
    // machine a step can come late enough to be a rest of its own, and the
    // program is right to take that colour. Such a walk is walked again.
    ULONGLONG longestStep = 0;
    for (int attempt = 0; attempt < 5 && (attempt == 0 || longestStep >= 200); ++attempt) {
      MovePointer(from);
      ASSERT_TRUE(WaitUntil([&] { return app.Text("标签16") == HtmlOf(colours[0]); }));
      PumpFor(400);  // a look
      longestStep = 0;
      ULONGLONG last = GetTickCount64();
      for (int i = 1; i <= 30; ++i) {
        MovePointer({from.x + (inside.x - from.x) * i / 30, from.y + (inside.y - from.y) * i / 30});
        PumpFor(pause);
        const ULONGLONG now = GetTickCount64();
        longestStep = std::max(longestStep, now - last);
        last = now;
      }
    }
    ASSERT_LT(longestStep, 200u) << "the machine never let the walk keep its pace";
    PumpFor(100);
    EXPECT_EQ(app.Text("标签16"), HtmlOf(colours[0]));
    PutClipboardText(kSentinel);
    OpenMenu(inside);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return app.OpenMenu() == nullptr; }));
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == HtmlOf(colours[0]); }))
        << ClipboardText();
  }
  SaveScreenshot(ScenarioName());

  // A stop on the third patch on the way: that is the colour now.
  MovePointer(third.Centre());
  PumpFor(400);
  MovePointer(inside);
  PumpFor(200);
  EXPECT_EQ(app.Text("标签16"), HtmlOf(colours[2]));
}

}  // namespace
}  // namespace quorvel::e2e
