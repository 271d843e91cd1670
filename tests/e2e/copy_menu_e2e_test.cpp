// The copy menu and the copy notice as a user meets them: the menu reached
// across the window copies the colour the user came from, its key items act
// on the readouts, nothing is offered before a colour is shown, every copy is
// shown beside the pointer, and a clipboard held by another program is said.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/app_process.h"
#include "support/clipboard_text.h"
#include "support/desktop.h"
#include "support/host_paths.h"
#include "support/pixel_patch.h"
#include "support/user_input.h"

namespace quorvel::e2e {
namespace {

using quorvel::testing::ClipboardText;
using quorvel::testing::HtmlOf;
using quorvel::testing::PutClipboardText;

constexpr wchar_t kSentinel[] = L"left by the driver";
constexpr RECT kDarkPlace{30, 60, 190, 220};
constexpr RECT kRedPlace{30, 260, 190, 420};
// Items by their place in the menu, reached with the arrow keys (which pass
// over separators): the notations first; the two keys and the two switches last.
constexpr int kHtmlItem = 1;
constexpr int kCopyAtPointerItemFromBottom = -4;
constexpr int kHoldItemFromBottom = -2;

class CopyMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.Started());
    ASSERT_TRUE(app.Activate());
    WarmUpWinAltChords();
    PutClipboardText(kSentinel);
  }

  bool NoticeSays(const std::string& text) {
    return WaitUntil([&] { return app.NoticeText() == text; });
  }

  // Sampling at 60 a second, from a freeze with no step to go back to.
  void SampleAtSixty() {
    PressFreezeKey();
    ASSERT_TRUE(WaitUntil([&] { return app.TrackBar("滑块条1").position == 7; }));
  }

  // A patch of the colour touching the window's left edge, so that the
  // pointer goes from it straight onto the window.
  RECT BesideTheWindow() const {
    const RECT window = app.WindowRect();
    return {window.left - 120, window.top + 40, window.left, window.top + 200};
  }

  // Moves from one point to another in small steps, as a hand does, and
  // gives every HTML readout seen on the way and for a while after.
  std::set<std::string> MoveWatchingReadouts(POINT from, POINT to) {
    std::set<std::string> seen;
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
      MovePointer({from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
      PumpFor(20);
      seen.insert(app.Text("标签16"));
    }
    for (int i = 0; i < 10; ++i) {
      PumpFor(30);
      seen.insert(app.Text("标签16"));
    }
    return seen;
  }

  QuorvelProcess app;
};

// At 60 a second over a patch the user moves onto the window and right-clicks
// it: the readouts keep the patch, and the menu copies the patch's colour.
// With the hold switched off in the same menu, the window samples itself.
TEST_F(CopyMenu, MenuReachedAcrossTheWindowCopiesTheColourLeftOutside) {
  const RECT place = BesideTheWindow();
  ColourPatch patch(RGB(50, 150, 250), place);
  SampleAtSixty();
  const POINT onPatch = patch.Centre();
  MovePointer(onPatch);
  ASSERT_TRUE(app.ReadoutsShow(onPatch, "#3296FA")) << app.Text("标签16");

  // A caption label: its pixels do not change with what the readouts show.
  const RECT label = app.ScreenRect("标签17");
  const POINT onWindow{label.left + 3, label.top + 3};
  const std::set<std::string> seen = MoveWatchingReadouts(onPatch, onWindow);
  EXPECT_EQ(seen, std::set<std::string>{"#3296FA"}) << "the readouts showed the window's own";
  RightClickAt(onWindow);
  ASSERT_TRUE(WaitUntil([&] { return app.OpenMenu() != nullptr; }));
  PumpFor(200);
  EXPECT_EQ(app.Text("标签16"), "#3296FA") << "the menu was sampled";
  for (int i = 0; i < kHtmlItem; ++i) PressKey(VK_DOWN);
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return app.OpenMenu() == nullptr; }));
  EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == "#3296FA"; })) << ClipboardText();
  EXPECT_TRUE(NoticeSays("已复制 #3296FA")) << app.NoticeText();

  // The hold off: crossing onto the window samples it, as a plain picker does.
  ASSERT_TRUE(app.ChooseFromMenu(onWindow, kHoldItemFromBottom));
  MovePointer(onPatch);
  ASSERT_TRUE(app.ReadoutsShow(onPatch, "#3296FA")) << app.Text("标签16");
  MoveWatchingReadouts(onPatch, onWindow);
  const std::string own = HtmlOf(ScreenPixel(onWindow));
  EXPECT_TRUE(app.ReadoutsShow(onWindow, own)) << app.Text("标签16") << " not " << own;
}

// Frozen on red, the menu's "copy at the pointer" copies the readouts; the
// menu item under the pointer is never sampled.
TEST_F(CopyMenu, CopyAtPointerItemCopiesTheReadouts) {
  ColourPatch red(RGB(255, 0, 0), kRedPlace);
  MovePointer(red.Centre());
  PressCopyKey();
  ASSERT_TRUE(app.ReadoutsShow(red.Centre(), "#FF0000")) << app.Text("标签16");
  EXPECT_TRUE(NoticeSays("已复制 #FF0000")) << app.NoticeText();
  PutClipboardText(kSentinel);

  RightClickAt(app.CentreOf("标签16"));
  ASSERT_TRUE(WaitUntil([&] { return app.OpenMenu() != nullptr; }));
  PumpFor(200);
  const std::string menuShot = SaveScreenshot("CopyMenu_OpenMenu");
  EXPECT_NE(menuShot, "");
  // With nothing highlighted, Up reaches the last item.
  for (int i = 0; i < -kCopyAtPointerItemFromBottom; ++i) PressKey(VK_UP);
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return app.OpenMenu() == nullptr; }));
  EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == "#FF0000"; })) << ClipboardText();
  EXPECT_TRUE(NoticeSays("已复制 #FF0000")) << app.NoticeText();
  EXPECT_TRUE(app.ReadoutsShow(red.Centre(), "#FF0000")) << app.Text("标签16");
  EXPECT_EQ(app.Text("标签12"), "255");
}

// Straight after start nothing has been sampled: Ctrl+C and the menu copy
// nothing, and the notice says why.
TEST_F(CopyMenu, NothingIsCopiedBeforeTheFirstColour) {
  PressKey('C', {VK_CONTROL});
  EXPECT_TRUE(NoticeSays("还没有可复制的颜色")) << app.NoticeText();
  EXPECT_EQ(ClipboardText(), Utf8FromWide(kSentinel));

  RightClickAt(app.CentreOf("标签16"));
  ASSERT_TRUE(WaitUntil([&] { return app.OpenMenu() != nullptr; }));
  PumpFor(200);
  SaveScreenshot("CopyMenu_GreyedBeforeTheFirstColour");
  PressKey(VK_DOWN);
  PressKey(VK_RETURN);
  // A greyed item cannot be chosen: the menu may stay open for another choice.
  if (!WaitUntil([&] { return app.OpenMenu() == nullptr; }, 1000)) PressKey(VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return app.OpenMenu() == nullptr; }));
  PumpFor(200);
  EXPECT_EQ(ClipboardText(), Utf8FromWide(kSentinel));
  EXPECT_EQ(app.Text("标签16"), "0");
}

// Another program holds the clipboard when Ctrl+C is pressed: let go soon,
// the copy lands; held on, the notice says so and the old text stays.
TEST_F(CopyMenu, ClipboardHeldByAnotherProgram) {
  ColourPatch dark(RGB(12, 34, 56), kDarkPlace);
  MovePointer(dark.Centre());
  PressCopyKey();
  ASSERT_TRUE(app.ReadoutsShow(dark.Centre(), "#0C2238")) << app.Text("标签16");
  ASSERT_TRUE(app.Activate());
  struct Case {
    DWORD holdFor;
    std::string notice;
    std::string clipboard;
  };
  const Case cases[] = {
      {150, "已复制 #0C2238", "#0C2238"},
      {2500, "剪贴板被占用，未复制", Utf8FromWide(kSentinel)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holdFor);
    ASSERT_TRUE(WaitUntil([&] { return app.Notice() == nullptr; }));
    PutClipboardText(kSentinel);
    ASSERT_TRUE(OpenClipboard(nullptr));
    const ULONGLONG openedAt = GetTickCount64();
    PressKey('C', {VK_CONTROL});
    bool closed = false;
    const bool said = WaitUntil([&] {
      if (!closed && GetTickCount64() - openedAt >= c.holdFor) closed = CloseClipboard() != FALSE;
      return app.NoticeText() == c.notice;
    });
    if (!closed) CloseClipboard();
    EXPECT_TRUE(said) << app.NoticeText();
    if (c.notice != "已复制 #0C2238") SaveScreenshot("CopyMenu_ClipboardHeld");
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == c.clipboard; })) << ClipboardText();
  }
}

// The copy key pressed over another program: the notice stands beside the
// pointer with the text copied, while the other program stays active.
TEST_F(CopyMenu, CopyNoticeShowsTheTextCopiedWithoutTakingTheActivation) {
  ColourPatch dark(RGB(12, 34, 56), kDarkPlace);
  DriverWindow other({300, 40, 700, 300});
  SetForegroundWindow(other.Handle());
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other.Handle(); }));
  const POINT at = dark.Centre();
  MovePointer(at);
  PressCopyKey();
  ASSERT_TRUE(NoticeSays("已复制 #0C2238")) << app.NoticeText();
  EXPECT_EQ(ClipboardText(), "#0C2238");
  HWND notice = app.Notice();
  const LONG_PTR wanted = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
  EXPECT_EQ(GetWindowLongPtrW(notice, GWL_EXSTYLE) & wanted, wanted);
  RECT place{};
  GetWindowRect(notice, &place);
  EXPECT_FALSE(PtInRect(&place, at));
  EXPECT_LT(place.left - at.x, 40);
  EXPECT_LT(place.top - at.y, 40);
  // The swatch in the notice is the colour copied.
  const COLORREF swatch = ScreenPixel({place.left + 14, (place.top + place.bottom) / 2});
  EXPECT_TRUE(ColoursNear(swatch, RGB(12, 34, 56), 0)) << std::hex << swatch;
  SaveScreenshot("CopyMenu_CopyNotice");
  EXPECT_EQ(GetForegroundWindow(), other.Handle());
  EXPECT_TRUE(WaitUntil([&] { return app.Notice() == nullptr; }));
  EXPECT_EQ(GetForegroundWindow(), other.Handle());
}

}  // namespace
}  // namespace quorvel::e2e
