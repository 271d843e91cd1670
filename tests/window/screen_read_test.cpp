// One screen read a tick, whatever is on, and none while stopped or held.
#include <windows.h>

#include <string>

#include "platform/screen_block.h"
#include "support/fake_screen.h"
#include "support/pixel_patch.h"
#include "support/window_test_support.h"
#include "window/definition/loupe_layout.h"
#include "window/handlers/handlers.h"
#include "window/hold_over.h"
#include "window/loupe/loupe_switch.h"

namespace quorvel::testing {
namespace {

// Counts the block copies and passes each on to the real one.
using ScreenRead = LoadedWindowTest;

TEST_F(ScreenRead, EachTickCopiesTheScreenOnceWhateverIsOnAndNeverWhileStoppedOrHeld) {
  ShowLoadedWindow();
  PixelPatch patch({60, 60}, 21, 21);
  SetCursorPos(patch.Centre().x, patch.Centre().y);
  FakeScreen counting;  // the desktop's pixels, counted
  UsingFakeScreen using_(form().screen, counting);
  for (const bool loupeOn : {false, true}) {
    SCOPED_TRACE(loupeOn ? "loupe on" : "loupe off");
    if (loupeOn) TurnLoupeOn();
    PumpMessagesFor(30);
    counting.copies = 0;
    for (int i = 0; i < 20; ++i) 时钟1_周期事件();
    EXPECT_EQ(counting.copies, 20);
    WaitForLoupe();
  }
  // The timer stopped: nothing reads the screen, the loupe on or not.
  form().时钟1.SetPeriod(0);
  counting.copies = 0;
  PumpMessagesFor(200);
  EXPECT_EQ(counting.copies, 0);

  // Over the program's own window the tick holds: no read at all.
  RECT window;
  GetWindowRect(form().window.Handle(), &window);
  SetCursorPos((window.left + window.right) / 2, window.bottom - 5);
  for (int i = 0; i < 5; ++i) 时钟1_周期事件();
  EXPECT_EQ(counting.copies, 0);
  TurnLoupeOff();
}

// Over the program's own window the readouts keep the last colour taken
// outside; with the hold off the window samples itself like anything else.
TEST_F(ScreenRead, TheHoldKeepsTheReadoutsOverTheWindowAndOffItSamplesTheWindow) {
  ShowLoadedWindow();
  struct Restore {
    ~Restore() { SetHoldOverOwnWindows(true); }
  } restore;
  ASSERT_TRUE(HoldOverOwnWindows());
  PixelPatch patch({60, 60}, 21, 21);
  SetCursorPos(patch.Centre().x, patch.Centre().y);
  时钟1_周期事件();
  const std::string outside = WindowText(form().标签16.Handle());
  ASSERT_EQ(outside, HtmlOf(patch.ColourAtScreen(patch.Centre())));

  RECT label;
  GetWindowRect(form().标签1.Handle(), &label);
  const POINT over{label.left + 2, label.top + 2};
  SetCursorPos(over.x, over.y);
  PumpMessagesFor(30);
  时钟1_周期事件();
  EXPECT_EQ(WindowText(form().标签16.Handle()), outside);
  EXPECT_EQ(WindowText(form().标签11.Handle()), std::to_string(patch.Centre().x));

  SetHoldOverOwnWindows(false);
  时钟1_周期事件();
  EXPECT_EQ(WindowText(form().标签11.Handle()), std::to_string(over.x));
  EXPECT_EQ(WindowText(form().标签16.Handle()), HtmlOf(ScreenPixel(over)));
}

TEST(ScreenReader, PixelsOffEveryMonitorAreWhiteAndMarkedSoAndOnlyTheRestIsCopied) {
  FakeScreen black;
  black.Fill(RGB(0, 0, 0));
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  struct Case {
    const char* name;
    POINT centre;
    int side;
  };
  const Case cases[] = {
      {"top-left corner", {left + 2, top + 2}, 11},
      {"bottom-right corner", {right - 1, bottom - 1}, 9},
      {"wholly off", {left - 100, top - 100}, 11},
      {"one pixel off", {right, top + 5}, 1},
      {"one pixel on", {left, top}, 1},
  };
  ScreenReader reader;
  reader.UseSource(&black);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenBlock block;
    EXPECT_TRUE(reader.Read(c.centre, c.side, block));
    ASSERT_EQ(block.side, c.side);
    for (int row = 0; row < c.side; ++row) {
      for (int column = 0; column < c.side; ++column) {
        const int x = c.centre.x - c.side / 2 + column;
        const int y = c.centre.y - c.side / 2 + row;
        const bool on = x >= left && x < right && y >= top && y < bottom;
        EXPECT_EQ(block.OnScreen(column, row), on) << column << ", " << row;
        EXPECT_EQ(block.Pixel(column, row), on ? 0u : ScreenBlock::kWhite) << column << ", " << row;
      }
    }
  }
}

TEST(ScreenReader, TheSideIsOddAndAtMostTheLoupesAndAFailedReadIsWhite) {
  ScreenReader reader;
  ScreenBlock block;
  for (const auto& [asked, given] : {std::pair{0, 1}, {1, 1}, {4, 5}, {7, 7}, {11, 11}, {99, 11}}) {
    reader.Read({50, 50}, asked, block);
    EXPECT_EQ(block.side, given) << asked;
  }
  FakeScreen failing;
  failing.fails = true;
  reader.UseSource(&failing);
  EXPECT_FALSE(reader.Read({50, 50}, 3, block));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(block.pixels[i], ScreenBlock::kWhite);
  const Sample sample = ReadSample(reader, {50, 50}, 1);
  EXPECT_EQ(sample.colour.red, 255);
  EXPECT_EQ(sample.colour.green, 255);
  EXPECT_EQ(sample.colour.blue, 255);
}

}  // namespace
}  // namespace quorvel::testing
