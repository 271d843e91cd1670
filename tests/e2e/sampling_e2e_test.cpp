// Sampling as the user drives it: the frame-rate slider by mouse and keys,
// the readouts over windows of known colours, opacity and always-on-top.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/app_process.h"
#include "support/desktop.h"
#include "support/user_input.h"

namespace quorvel::e2e {
namespace {

// At alpha 251 a compositing desktop lets up to 4/255 of what lies behind
// into the window's pixels; Xvfb has no compositor and shows them exact.
constexpr int kAlphaBlend = 4;

class Sampling : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.Started());
    ASSERT_TRUE(app.Activate());
  }

  // A click on the frame-rate track right of the thumb: one step up, and the
  // slider takes the keyboard focus.
  void ClickRateTrack() {
    const RECT thumb = app.ThumbRect("滑块条1");
    ASSERT_LT(thumb.left, thumb.right);
    ClickAt({thumb.right + 60, (thumb.top + thumb.bottom) / 2});
    ASSERT_TRUE(WaitUntil([this] { return app.TrackBar("滑块条1").position == 2; }));
    ASSERT_EQ(app.FocusName(), "滑块条1");
  }

  bool RateShows(int position, const char* text) {
    return WaitUntil(
        [&] { return app.TrackBar("滑块条1").position == position && app.Text("标签10") == text; });
  }

  QuorvelProcess app;
};

struct Sample {
  COLORREF colour;
  RECT place;
  const char* red;
  const char* green;
  const char* blue;
  const char* decimal;
  const char* html;
};

// Left of the centred window, one below the other.
const Sample kSamples[] = {
    {RGB(255, 0, 0), {30, 60, 190, 220}, "255", "0", "0", "255", "#FF0000"},
    {RGB(18, 52, 86), {30, 260, 190, 420}, "18", "52", "86", "5649426", "#123456"},
    {RGB(12, 34, 56), {30, 460, 190, 620}, "12", "34", "56", "3678732", "#0C2238"},
};

TEST_F(Sampling, FrameRateFollowsTrackClicksAndKeys) {
  ClickRateTrack();
  EXPECT_EQ(app.Text("标签10"), "10");
  EXPECT_EQ(app.TrackBar("滑块条1").selectionEnd, 2);

  struct Step {
    WORD key;
    int position;
    const char* text;
  };
  const Step steps[] = {
      {VK_END, 7, "60"},  {VK_HOME, 1, "0"},   {VK_RIGHT, 2, "10"}, {VK_DOWN, 3, "20"},
      {VK_NEXT, 4, "30"}, {VK_RIGHT, 5, "40"}, {VK_RIGHT, 6, "50"}, {VK_LEFT, 5, "40"},
      {VK_UP, 4, "30"},   {VK_PRIOR, 3, "20"}, {VK_HOME, 1, "0"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    PressKey(step.key);
    EXPECT_TRUE(RateShows(step.position, step.text))
        << "at " << app.TrackBar("滑块条1").position << " showing " << app.Text("标签10");
    // The band runs from the left end of the track to the thumb.
    const TrackBarState rate = app.TrackBar("滑块条1");
    EXPECT_EQ(rate.selectionStart, 1);
    EXPECT_EQ(rate.selectionEnd, step.position);
  }
  SaveScreenshot(ScenarioName());
}

TEST_F(Sampling, DraggingTheRateThumbFromTheFirstStepToTheLastRunsAtSixty) {
  const RECT before = app.WindowRect();
  const RECT thumb = app.ThumbRect("滑块条1");
  const RECT track = app.ScreenRect("滑块条1");
  ASSERT_LT(thumb.left, thumb.right);
  const POINT grip{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
  // Past the track's right end, in small steps: the thumb tracks through every step.
  DragBy(grip, track.right - grip.x + 20, 0, 24);
  EXPECT_TRUE(RateShows(7, "60")) << "at " << app.TrackBar("滑块条1").position << ", "
                                  << app.Text("标签10");
  EXPECT_EQ(app.TrackBar("滑块条1").selectionEnd, 7);
  const RECT after = app.WindowRect();
  EXPECT_TRUE(EqualRect(&before, &after));
  // Sampling runs: the readouts follow the pointer.
  MovePointer({100, 100});
  EXPECT_TRUE(WaitUntil([this] { return app.Text("标签11") == "100"; }));
  SaveScreenshot(ScenarioName());
}

TEST_F(Sampling, ReadoutsFollowThePointerAndKeepTheLastSampleWhenStopped) {
  ColourPatch first(kSamples[0].colour, kSamples[0].place);
  ColourPatch second(kSamples[1].colour, kSamples[1].place);
  ColourPatch third(kSamples[2].colour, kSamples[2].place);
  const ColourPatch* patches[] = {&first, &second, &third};

  ClickRateTrack();
  PressKey(VK_END);
  ASSERT_TRUE(RateShows(7, "60"));

  const RECT swatch = app.ScreenRect("颜色选择器2");
  const POINT inSwatch{swatch.left + 20, (swatch.top + swatch.bottom) / 2};
  for (int i = 0; i < 3; ++i) {
    const Sample& sample = kSamples[i];
    SCOPED_TRACE(sample.html);
    const POINT at = patches[i]->Centre();
    MovePointer(at);
    const bool shown = WaitUntil([&] {
      return app.Text("标签11") == std::to_string(at.x) &&
             app.Text("标签15") == std::to_string(at.y) && app.Text("标签12") == sample.red &&
             app.Text("标签13") == sample.green && app.Text("标签14") == sample.blue &&
             app.Text("标签18") == sample.decimal && app.Text("标签16") == sample.html;
    });
    EXPECT_TRUE(shown) << "X " << app.Text("标签11") << " Y " << app.Text("标签15") << " R "
                       << app.Text("标签12") << " G " << app.Text("标签13") << " B "
                       << app.Text("标签14") << " value " << app.Text("标签18") << " HTML "
                       << app.Text("标签16");
    // The swatch shows the colour itself.
    EXPECT_TRUE(WaitUntil([&] {
      return ColoursNear(ScreenPixel(inSwatch), sample.colour, kAlphaBlend);
    })) << std::hex
        << ScreenPixel(inSwatch);
  }
  SaveScreenshot(ScenarioName());

  // Home stops sampling: the readouts keep the third patch while the pointer
  // rests on the first for many periods.
  PressKey(VK_HOME);
  ASSERT_TRUE(RateShows(1, "0"));
  const POINT last = third.Centre();
  MovePointer(first.Centre());
  PumpFor(400);
  EXPECT_EQ(app.Text("标签11"), std::to_string(last.x));
  EXPECT_EQ(app.Text("标签15"), std::to_string(last.y));
  EXPECT_EQ(app.Text("标签12"), "12");
  EXPECT_EQ(app.Text("标签13"), "34");
  EXPECT_EQ(app.Text("标签14"), "56");
  EXPECT_EQ(app.Text("标签18"), "3678732");
  EXPECT_EQ(app.Text("标签16"), "#0C2238");
  EXPECT_TRUE(ColoursNear(ScreenPixel(inSwatch), kSamples[2].colour, kAlphaBlend));
}

TEST_F(Sampling, OpacitySliderEndAndHomeSetTheWindowsAlpha) {
  // A click on the thumb takes the focus and leaves the opacity as it was.
  const RECT thumb = app.ThumbRect("滑块条2");
  ClickAt({(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2});
  ASSERT_TRUE(WaitUntil([this] { return app.FocusName() == "滑块条2"; }));
  EXPECT_EQ(app.TrackBar("滑块条2").position, 251);
  EXPECT_EQ(app.Layered().alpha, 251);

  struct Step {
    WORD key;
    int alpha;
    const char* text;
  };
  for (const Step& step : {Step{VK_END, 255, "255"}, Step{VK_HOME, 155, "155"}}) {
    SCOPED_TRACE(step.text);
    PressKey(step.key);
    EXPECT_TRUE(WaitUntil([&] { return app.Text("标签6") == step.text; })) << app.Text("标签6");
    const LayeredAttributes layered = app.Layered();
    EXPECT_EQ(layered.alpha, step.alpha);
    EXPECT_EQ(layered.key, 0xFB02FCu);
    EXPECT_EQ(layered.flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));
    const TrackBarState opacity = app.TrackBar("滑块条2");
    EXPECT_EQ(opacity.position, step.alpha);
    EXPECT_EQ(opacity.selectionStart, 155);
    EXPECT_EQ(opacity.selectionEnd, step.alpha);
    // Opacity leaves sampling and the z-order alone.
    EXPECT_EQ(app.Text("标签10"), "0");
    EXPECT_FALSE(app.Topmost());
  }
  SaveScreenshot(ScenarioName());
}

TEST_F(Sampling, CheckBoxKeepsTheWindowOnTopUntilUnchecked) {
  const RECT before = app.WindowRect();
  ClickAt(app.CentreOf("选择框1"));
  ASSERT_TRUE(WaitUntil([this] { return app.Topmost(); }));
  EXPECT_TRUE(app.Checked("选择框1"));

  {
    // Another window taking the activation does not take the window off the top.
    DriverWindow other({40, 40, 340, 240});
    SetForegroundWindow(other.Handle());
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other.Handle(); }));
    PumpFor(100);
    EXPECT_TRUE(app.Topmost());
    SaveScreenshot(ScenarioName());
  }
  ASSERT_TRUE(app.Activate());

  ClickAt(app.CentreOf("选择框1"));
  EXPECT_TRUE(WaitUntil([this] { return !app.Topmost(); }));
  EXPECT_FALSE(app.Checked("选择框1"));
  const RECT after = app.WindowRect();
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_EQ(app.Layered().alpha, 251);
}

TEST_F(Sampling, ClosingWhileSamplingEndsWithCodeZero) {
  ColourPatch patch(RGB(0, 200, 100), {30, 60, 190, 220});
  ClickRateTrack();
  PressKey(VK_END);
  ASSERT_TRUE(RateShows(7, "60"));
  MovePointer(patch.Centre());
  ASSERT_TRUE(WaitUntil([this] { return app.Text("标签16") == "#00C864"; })) << app.Text("标签16");
  SaveScreenshot(ScenarioName());
  app.PostClose();
  EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace quorvel::e2e
