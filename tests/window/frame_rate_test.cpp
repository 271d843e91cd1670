// The frame-rate slider: each step's period, rate text and band.
#include <windows.h>

#include <commctrl.h>

#include <cstdint>

#include "support/window_test_support.h"

namespace quorvel::testing {
namespace {

using FrameRate = LoadedWindowTest;

// The default is TB_THUMBPOSITION, so a caller names a code only when it tests a different one.
void MoveTo(const SliderBar& slider, int position, int code = TB_THUMBPOSITION) {
  MoveSlider(slider, position, code);
}

struct Step {
  int position;
  std::int32_t period;
  const char* text;
};
// Positions 1 to 7 in order. Each period is 1000 divided by the rate, truncated (1000 / 30 = 33,
// 1000 / 60 = 16), and position 1 stops the timer with period 0.
constexpr Step kSteps[] = {
    {1, 0, "0"},   {2, 100, "10"}, {3, 50, "20"}, {4, 33, "30"},
    {5, 25, "40"}, {6, 20, "50"},  {7, 16, "60"},
};

TEST_F(FrameRate, EveryStepSetsPeriodTextAndBand) {
  SliderBar& slider = form().滑块条1;
  // Up the track and back down, so that each step is reached from a running
  // and from a stopped neighbour.
  for (const bool down : {false, true}) {
    for (int i = 0; i < 7; ++i) {
      // Index 6 - i walks the table backwards on the way down.
      const Step& step = kSteps[down ? 6 - i : i];
      SCOPED_TRACE(::testing::Message()
                   << "position " << step.position << (down ? " down" : " up"));
      MoveTo(slider, step.position);
      EXPECT_EQ(slider.Position(), step.position);
      EXPECT_EQ(form().时钟1.Period(), step.period);
      EXPECT_EQ(WindowText(form().标签10.Handle()), step.text);
      // The band always starts at 1 and ends at the thumb, so at position 1 it is empty.
      EXPECT_EQ(SendMessageW(slider.Handle(), TBM_GETSELSTART, 0, 0), 1);
      EXPECT_EQ(SendMessageW(slider.Handle(), TBM_GETSELEND, 0, 0), step.position);
    }
  }
}

TEST_F(FrameRate, HomeStopsAndEndRunsAtSixty) {
  SliderBar& slider = form().滑块条1;
  // TB_BOTTOM is the End-key jump to the maximum, 7, and TB_TOP is the Home-key jump to the
  // minimum, 1.
  MoveTo(slider, 7, TB_BOTTOM);
  EXPECT_EQ(form().时钟1.Period(), 16);
  EXPECT_EQ(WindowText(form().标签10.Handle()), "60");
  MoveTo(slider, 1, TB_TOP);
  EXPECT_EQ(form().时钟1.Period(), 0);
  EXPECT_EQ(WindowText(form().标签10.Handle()), "0");
  EXPECT_EQ(SendMessageW(slider.Handle(), TBM_GETSELEND, 0, 0), 1);
}

TEST_F(FrameRate, KeyboardOnTheTrackBarMovesOneStepAndRaisesTheHandler) {
  // Real key presses go through the track bar's own notifications.
  ShowLoadedWindow();
  SliderBar& slider = form().滑块条1;
  // Key messages reach the track bar's own keyboard handling only when it has the focus.
  SetFocus(slider.Handle());
  SendMessageW(slider.Handle(), WM_KEYDOWN, VK_RIGHT, 0);
  // This lParam marks a release: bit 31 is the transition, bit 30 the previous down state, and the
  // repeat count is 1.
  SendMessageW(slider.Handle(), WM_KEYUP, VK_RIGHT, 0xC0000001);
  EXPECT_EQ(slider.Position(), 2);
  EXPECT_EQ(form().时钟1.Period(), 100);
  EXPECT_EQ(WindowText(form().标签10.Handle()), "10");
  SendMessageW(slider.Handle(), WM_KEYDOWN, VK_END, 0);
  SendMessageW(slider.Handle(), WM_KEYUP, VK_END, 0xC0000001);
  EXPECT_EQ(slider.Position(), 7);
  EXPECT_EQ(WindowText(form().标签10.Handle()), "60");
  SendMessageW(slider.Handle(), WM_KEYDOWN, VK_HOME, 0);
  SendMessageW(slider.Handle(), WM_KEYUP, VK_HOME, 0xC0000001);
  EXPECT_EQ(slider.Position(), 1);
  EXPECT_EQ(form().时钟1.Period(), 0);
}

}  // namespace
}  // namespace quorvel::testing
