// Getting the colour out as a user does: the context menu by right click and
// keyboard, the copy key over another program, the freeze key, a taken key.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/app_process.h"
#include "support/clipboard_text.h"
#include "support/desktop.h"
#include "support/host_paths.h"
#include "support/user_input.h"

namespace quorvel::e2e {
namespace {

using quorvel::testing::ClipboardText;
using quorvel::testing::PutClipboardText;

constexpr wchar_t kSentinel[] = L"left by the driver";
constexpr RECT kDarkPlace{30, 60, 190, 220};
constexpr RECT kRedPlace{30, 260, 190, 420};

class ColourCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.Started());
    ASSERT_TRUE(app.Activate());
    WarmUpWinAltChords();
    PutClipboardText(kSentinel);
  }

  bool RateShows(int position, const char* text) {
    return WaitUntil(
        [&] { return app.TrackBar("滑块条1").position == position && app.Text("标签10") == text; });
  }

  // A point of the window's own background, above the swatch.
  POINT Background() const {
    POINT at{3, 3};
    ClientToScreen(app.Main(), &at);
    return at;
  }

  // Opens the menu with a right click there and chooses the n-th item (from 1)
  // with the arrow keys and Enter.
  void ChooseFromMenu(POINT at, int item, bool screenshot = false) {
    RightClickAt(at);
    ASSERT_TRUE(WaitUntil([&] { return app.OpenMenu() != nullptr; })) << "no menu opened";
    PumpFor(100);
    if (screenshot) SaveScreenshot(ScenarioName());
    for (int i = 0; i < item; ++i) PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return app.OpenMenu() == nullptr; })) << "the menu stayed open";
  }

  QuorvelProcess app;
};

TEST_F(ColourCopy, MenuChosenWithTheKeyboardCopiesThatNotation) {
  ColourPatch dark(RGB(12, 34, 56), kDarkPlace);
  const POINT at = dark.Centre();
  MovePointer(at);
  // The copy key samples once; the menu then shows that sample.
  PressCopyKey();
  ASSERT_TRUE(app.ReadoutsShow(at, "#0C2238")) << app.Text("标签16");

  struct Case {
    POINT clickAt;
    int item;
    std::string copied;
  };
  const Case cases[] = {
      {app.CentreOf("颜色选择器2"), 4, "hsl(210, 65%, 13%)"},
      {app.CentreOf("标签16"), 1, "#0C2238"},
      {app.CentreOf("标签1"), 2, "12, 34, 56"},
      {Background(), 3, "rgb(12, 34, 56)"},
      {app.CentreOf("标签18"), 5, "hsv(210, 79%, 22%)"},
      {app.CentreOf("标签12"), 6, "3678732"},
      {app.CentreOf("按钮1"), 7, std::to_string(at.x) + ", " + std::to_string(at.y)},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copied);
    PutClipboardText(kSentinel);
    ChooseFromMenu(c.clickAt, c.item, first);
    first = false;
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == c.copied; })) << ClipboardText();
  }
  // Leaving the menu with Esc copies nothing and leaves the window open.
  PutClipboardText(kSentinel);
  RightClickAt(app.CentreOf("标签12"));
  ASSERT_TRUE(WaitUntil([&] { return app.OpenMenu() != nullptr; }));
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(WaitUntil([&] { return app.OpenMenu() == nullptr; }));
  PumpFor(100);
  EXPECT_TRUE(app.Running());
  EXPECT_EQ(ClipboardText(), Utf8FromWide(kSentinel));
}

TEST_F(ColourCopy, SamplingGoesOnBehindTheMenuWhichCopiesWhatItOpenedWith) {
  ColourPatch red(RGB(255, 0, 0), kRedPlace);
  PressFreezeKey();  // stopped with no step to go back to: the fastest
  ASSERT_TRUE(RateShows(7, "60")) << app.TrackBar("滑块条1").position << " " << app.Text("标签10");
  // A caption label: its pixels do not change with what the readouts show.
  const RECT label = app.ScreenRect("标签17");
  const POINT onLabel{label.left + 2, label.top + 2};
  // Over the window the readouts hold what was sampled outside it.
  ColourPatch dark(RGB(12, 34, 56), kDarkPlace);
  MovePointer(dark.Centre());
  ASSERT_TRUE(app.ReadoutsShow(dark.Centre(), "#0C2238")) << app.Text("标签16");
  MovePointer(onLabel);
  PumpFor(150);
  const std::string opened = app.Text("标签16");
  EXPECT_EQ(opened, "#0C2238");

  RightClickAt(onLabel);
  ASSERT_TRUE(WaitUntil([&] { return app.OpenMenu() != nullptr; }));
  MovePointer(red.Centre());
  EXPECT_TRUE(app.ReadoutsShow(red.Centre(), "#FF0000")) << app.Text("标签16");
  SaveScreenshot(ScenarioName());
  PressKey(VK_DOWN);
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return app.OpenMenu() == nullptr; }));
  EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == opened; }))
      << ClipboardText() << " not " << opened;
  EXPECT_NE(opened, "#FF0000");
}

TEST_F(ColourCopy, CopyKeySamplesAtThePointerWhileAnotherProgramIsActive) {
  ColourPatch dark(RGB(12, 34, 56), kDarkPlace);
  DriverWindow other({300, 40, 700, 300});
  SetForegroundWindow(other.Handle());
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other.Handle(); }));
  const POINT at = dark.Centre();
  MovePointer(at);
  PressCopyKey();
  EXPECT_TRUE(app.ReadoutsShow(at, "#0C2238")) << app.Text("标签16");
  EXPECT_EQ(app.Text("标签12"), "12");
  EXPECT_EQ(app.Text("标签13"), "34");
  EXPECT_EQ(app.Text("标签14"), "56");
  EXPECT_EQ(app.Text("标签18"), "3678732");
  EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == "#0C2238"; })) << ClipboardText();
  // One sample only: sampling stays stopped and the other program stays active.
  EXPECT_EQ(app.Text("标签10"), "0");
  EXPECT_EQ(GetForegroundWindow(), other.Handle());
  SaveScreenshot(ScenarioName());
}

TEST_F(ColourCopy, FreezeKeyHoldsTheReadoutsAndResumesAtTheStepItLeft) {
  ColourPatch dark(RGB(12, 34, 56), kDarkPlace);
  ColourPatch red(RGB(255, 0, 0), kRedPlace);
  // The user picks 30 a second on the slider: a click on the track, then two steps.
  const RECT thumb = app.ThumbRect("滑块条1");
  ClickAt({thumb.right + 60, (thumb.top + thumb.bottom) / 2});
  PressKey(VK_RIGHT);
  PressKey(VK_RIGHT);
  ASSERT_TRUE(RateShows(4, "30"));

  MovePointer(dark.Centre());
  ASSERT_TRUE(app.ReadoutsShow(dark.Centre(), "#0C2238"));
  PressFreezeKey();
  EXPECT_TRUE(RateShows(1, "0"));
  EXPECT_EQ(app.TrackBar("滑块条1").selectionEnd, 1);
  MovePointer(red.Centre());
  PumpFor(400);
  EXPECT_EQ(app.Text("标签16"), "#0C2238");
  EXPECT_EQ(app.Text("标签11"), std::to_string(dark.Centre().x));
  SaveScreenshot(ScenarioName());

  PressFreezeKey();
  EXPECT_TRUE(RateShows(4, "30"));
  EXPECT_EQ(app.TrackBar("滑块条1").selectionEnd, 4);
  EXPECT_TRUE(app.ReadoutsShow(red.Centre(), "#FF0000")) << app.Text("标签16");
}

int g_heldKeyPresses = 0;
LRESULT CALLBACK CountHotKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HOTKEY) ++g_heldKeyPresses;
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(ColourCopyTakenKey, ShowsAsTakenAndTheProgramRunsWithoutIt) {
  g_heldKeyPresses = 0;
  DriverWindow holder({600, 400, 800, 500});
  SetWindowLongPtrW(holder.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountHotKeys));
  ASSERT_TRUE(RegisterHotKey(holder.Handle(), 1, MOD_WIN | MOD_ALT | MOD_NOREPEAT, 'X'));
  {
    QuorvelProcess app;
    ASSERT_TRUE(app.Started());
    ASSERT_TRUE(app.Activate());
    WarmUpWinAltChords();
    RightClickAt(app.CentreOf("标签16"));
    ASSERT_TRUE(WaitUntil([&] { return app.OpenMenu() != nullptr; }));
    PumpFor(100);
    SaveScreenshot(ScenarioName());
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return app.OpenMenu() == nullptr; }));

    // The key reaches the program that holds it; the window's sampling stays as it was.
    PressFreezeKey();
    EXPECT_TRUE(WaitUntil([&] { return g_heldKeyPresses == 1; })) << g_heldKeyPresses;
    PumpFor(200);
    EXPECT_EQ(app.Text("标签10"), "0");
    EXPECT_EQ(app.TrackBar("滑块条1").position, 1);
    // The other key is the program's.
    PressCopyKey();
    EXPECT_TRUE(WaitUntil([&] { return app.Text("标签16") != "0"; }));
    app.PostClose();
    EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
  }
  UnregisterHotKey(holder.Handle(), 1);
}

}  // namespace
}  // namespace quorvel::e2e
