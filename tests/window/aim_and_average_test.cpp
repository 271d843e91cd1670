// The averaged sample and the aim keys against the real window: the mean of a
// square read in the tick's one screen read, and the pointer moved a physical
// pixel at a time while the loupe is on.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "colour/colour.h"
#include "platform/screen_block.h"
#include "support/fake_screen.h"
#include "support/pixel_patch.h"
#include "support/window_test_support.h"
#include "window/handlers/handlers.h"
#include "window/keys/aim_keys.h"
#include "window/loupe/loupe_switch.h"
#include "window/sample_side.h"

namespace quorvel::testing {
namespace {

struct RestoreSampleSide {
  ~RestoreSampleSide() { SetSampleSide(1); }
};

// The mean of the patch's pixels in the square of that side around a point,
// each channel rounded half up, as the readouts should show it.
std::string MeanHtml(const PixelPatch& patch, POINT centre, int side) {
  int sum[3] = {};
  for (int dy = -side / 2; dy <= side / 2; ++dy) {
    for (int dx = -side / 2; dx <= side / 2; ++dx) {
      const COLORREF c = patch.ColourAtScreen({centre.x + dx, centre.y + dy});
      sum[0] += GetRValue(c);
      sum[1] += GetGValue(c);
      sum[2] += GetBValue(c);
    }
  }
  const int n = side * side;
  const auto mean = [n](int total) { return (2 * total + n) / (2 * n); };
  return HtmlOf(RGB(mean(sum[0]), mean(sum[1]), mean(sum[2])));
}

using AveragedSample = LoadedWindowTest;

TEST_F(AveragedSample, ReadoutsShowTheMeanOfTheChosenSquareWithTheLoupeOffAndOn) {
  ShowLoadedWindow();
  RestoreSampleSide restore;
  // Every pixel of the patch differs from its neighbours in every channel.
  PixelPatch patch({60, 60}, 31, 31);
  const POINT centre = patch.Centre();
  SetCursorPos(centre.x, centre.y);
  for (const bool loupeOn : {false, true}) {
    SCOPED_TRACE(loupeOn ? "loupe on" : "loupe off");
    if (loupeOn) TurnLoupeOn();
    for (const int side : {1, 3, 5, 9}) {
      SCOPED_TRACE(side);
      SetSampleSide(side);
      时钟1_周期事件();
      EXPECT_EQ(WindowText(form().标签16.Handle()), MeanHtml(patch, centre, side));
      // X and Y stay the pointer's.
      EXPECT_EQ(WindowText(form().标签11.Handle()), std::to_string(centre.x));
    }
    WaitForLoupe();
  }
  TurnLoupeOff();
}

TEST_F(AveragedSample, ACheckerboardAndASquareHalfOffTheScreenComeFromTheOneRead) {
  ShowLoadedWindow();
  RestoreSampleSide restore;
  // A checkerboard of black and white.
  FakeScreen checker;
  checker.pixel = [](int x, int y) { return (x + y) % 2 == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0); };
  UsingFakeScreen using_(form().screen, checker);
  SetSampleSide(3);
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  struct Case {
    const char* name;
    POINT at;
    const char* html;
  };
  // (x + y) even is white. Around an even point: 5 white of 9 (141.67).
  // In the screen's corner only the 2 x 2 on screen count: 2 white of 4.
  const Case cases[] = {
      {"inside", {left + 100, top + 100}, "#8E8E8E"},
      {"inside, odd", {left + 101, top + 100}, "#717171"},
      {"corner", {left, top}, "#808080"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCursorPos(c.at.x, c.at.y);
    时钟1_周期事件();
    EXPECT_EQ(WindowText(form().标签16.Handle()), c.html);
  }
}

using AimKeys = LoadedWindowTest;

bool KeyFree(UINT modifiers, UINT key) {
  if (!RegisterHotKey(nullptr, 0x4149, modifiers, key)) return false;
  UnregisterHotKey(nullptr, 0x4149);
  return true;
}

TEST_F(AimKeys, HeldOnlyWhileTheLoupeIsOnAndEachMovesThePointerAndTheSample) {
  ShowLoadedWindow();
  PixelPatch patch({60, 60}, 41, 41);
  const POINT start = patch.Centre();
  SetCursorPos(start.x, start.y);
  时钟1_周期事件();
  EXPECT_EQ(AimKeysHeld(), 0);

  TurnLoupeOn();
  // Turning the loupe on took the keys.
  EXPECT_EQ(AimKeysHeld(), 8);
  HWND window = form().window.Handle();
  // Right once, down ten times by one, then left by ten: 1 - 10 across, 10 down.
  SendMessageW(window, WM_HOTKEY, 21, 0);
  for (int i = 0; i < 10; ++i) SendMessageW(window, WM_HOTKEY, 23, 0);
  SendMessageW(window, WM_HOTKEY, 24, 0);
  POINT now;
  GetCursorPos(&now);
  EXPECT_EQ(now.x, start.x + 1 - 10);
  EXPECT_EQ(now.y, start.y + 10);
  // The sample followed at once, though the timer is stopped.
  EXPECT_EQ(WindowText(form().标签11.Handle()), std::to_string(now.x));
  EXPECT_EQ(WindowText(form().标签15.Handle()), std::to_string(now.y));
  EXPECT_EQ(WindowText(form().标签16.Handle()), HtmlOf(patch.ColourAtScreen(now)));

  // Clamped to the virtual screen.
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  SetCursorPos(left + 3, now.y);
  SendMessageW(window, WM_HOTKEY, 24, 0);
  GetCursorPos(&now);
  EXPECT_EQ(now.x, left);

  TurnLoupeOff();
  PumpMessagesFor(30);
  EXPECT_EQ(AimKeysHeld(), 0);
  EXPECT_TRUE(KeyFree(MOD_WIN | MOD_ALT, VK_LEFT));
  EXPECT_TRUE(KeyFree(MOD_WIN | MOD_ALT | MOD_SHIFT, VK_DOWN));
}

}  // namespace
}  // namespace quorvel::testing
