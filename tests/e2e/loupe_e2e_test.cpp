// The loupe as a user drives it: the global key turns it on beside the
// pointer, it shows the pixels there square by square, flips at the screen's
// edges, and agrees with the readouts while the pointer moves.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/app_process.h"
#include "support/desktop.h"
#include "support/pixel_patch.h"
#include "support/user_input.h"
#include "window/class_names.h"
#include "window/definition/loupe_layout.h"

namespace quorvel::e2e {
namespace {

using quorvel::testing::HtmlOf;
using quorvel::testing::PixelPatch;
using quorvel::testing::RectsMeet;

class Loupe : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.Started());
    // The key is the program's to hold: this driver cannot take it.
    const bool taken =
        RegisterHotKey(nullptr, 0x4C55, MOD_WIN | MOD_ALT | MOD_NOREPEAT, 'Z') == FALSE;
    if (!taken) UnregisterHotKey(nullptr, 0x4C55);
    ASSERT_TRUE(taken) << "quorvel.exe holds no Win+Alt+Z";
    ASSERT_TRUE(app.Activate());
    WarmUpWinAltChords();
  }

  // The loupe's window of the program (on a thread of its own), or null.
  HWND LoupeWindow() const {
    for (HWND w = FindWindowExW(nullptr, nullptr, kLoupeClass, nullptr); w != nullptr;
         w = FindWindowExW(nullptr, w, kLoupeClass, nullptr)) {
      DWORD process = 0;
      GetWindowThreadProcessId(w, &process);
      if (process == app.ProcessId() && IsWindowVisible(w)) return w;
    }
    return nullptr;
  }

  void PressLoupeKey() { PressKey('Z', {VK_LWIN, VK_MENU}); }

  void TurnOnWithSampling() {
    PressLoupeKey();
    // Under Wine the first Win+Alt chord after a start is now and then lost
    // before it reaches any hot key; a second press is what a user would do.
    if (!WaitUntil([this] { return LoupeWindow() != nullptr; }, 2000)) PressLoupeKey();
    ASSERT_TRUE(WaitUntil([this] { return LoupeWindow() != nullptr; }))
        << "Win+Alt+Z showed no loupe";
    // Sampling at 60 a second, from the keyboard.
    const RECT thumb = app.ThumbRect("滑块条1");
    ClickAt({thumb.right + 60, (thumb.top + thumb.bottom) / 2});
    ASSERT_TRUE(WaitUntil([this] { return app.TrackBar("滑块条1").position == 2; }));
    PressKey(VK_END);
    ASSERT_TRUE(WaitUntil([this] { return app.Text("标签10") == "60"; }));
  }

  RECT LoupeRect() const {
    RECT r{};
    GetWindowRect(LoupeWindow(), &r);
    return r;
  }

  // The loupe's sizes: those of the DPI its window was made for.
  loupe::Metrics Metrics() const {
    const RECT r = LoupeRect();
    for (const int dpi : {96, 120, 144, 168, 192, 240, 288, 384}) {
      const loupe::Metrics m = loupe::MetricsFor(dpi);
      if (m.width == r.right - r.left && m.height == r.bottom - r.top) return m;
    }
    return loupe::MetricsFor(96);
  }

  COLORREF Square(int column, int row) const {
    const RECT r = LoupeRect();
    const loupe::Rect square = loupe::SquareRect(Metrics(), column, row);
    return ScreenPixel(
        {r.left + (square.left + square.right) / 2, r.top + (square.top + square.bottom) / 2});
  }

  // Moves the pointer with real input and waits for a sample there.
  bool SampleAt(POINT at) {
    MovePointer(at);
    return WaitUntil([&] {
      return app.Text("标签11") == std::to_string(at.x) &&
             app.Text("标签15") == std::to_string(at.y);
    });
  }

  // The loupe's centre shows the given colour. Under Wine a click can lift
  // another window over the loupe in X's stacking; the loupe raises itself
  // again within half a second, so the screen is given that long.
  bool CentreShows(const std::string& html) const {
    return WaitUntil([&] { return HtmlOf(Square(loupe::kCentre, loupe::kCentre)) == html; }, 1500);
  }

  void ExpectSquaresShow(const PixelPatch& patch, POINT at) const {
    EXPECT_TRUE(CentreShows(HtmlOf(patch.ColourAtScreen(at))));
    for (int row = 0; row < loupe::kSide; ++row) {
      for (int column = 0; column < loupe::kSide; ++column) {
        const POINT pixel{at.x - loupe::kCentre + column, at.y - loupe::kCentre + row};
        EXPECT_EQ(HtmlOf(Square(column, row)), HtmlOf(patch.ColourAtScreen(pixel)))
            << column << ", " << row;
      }
    }
  }

  QuorvelProcess app;
};

// The context menu's last item, "放大镜", switches the loupe too, and is
// checked while it is on.
TEST_F(Loupe, MenuItemTurnsItOnAndOff) {
  POINT background{3, 3};
  ClientToScreen(app.Main(), &background);
  ASSERT_EQ(LoupeWindow(), nullptr);
  ASSERT_TRUE(app.ChooseFromMenu(background, -1));
  EXPECT_TRUE(WaitUntil([this] { return LoupeWindow() != nullptr; }))
      << "the menu item showed no loupe";
  ASSERT_TRUE(app.ChooseFromMenu(background, -1));
  EXPECT_TRUE(WaitUntil([this] { return LoupeWindow() == nullptr; }))
      << "the menu item left the loupe on";
}

TEST_F(Loupe, KeyShowsTheBlockAroundThePointerBesideItAndTurnsItOff) {
  EXPECT_EQ(LoupeWindow(), nullptr);
  PixelPatch patch({100, 100}, loupe::kSide, loupe::kSide);
  TurnOnWithSampling();
  const POINT centre = patch.Centre();
  ASSERT_TRUE(SampleAt(centre));
  ASSERT_TRUE(WaitUntil([&] {
    const int offset = Metrics().offset;
    return LoupeRect().left == centre.x + offset && LoupeRect().top == centre.y + offset;
  }));
  PumpFor(50);

  ExpectSquaresShow(patch, centre);
  EXPECT_FALSE(RectsMeet(LoupeRect(), patch.Place()));
  EXPECT_EQ(app.Text("标签16"), HtmlOf(patch.ColourAtScreen(centre)));
  EXPECT_TRUE(CentreShows(app.Text("标签16")));
  // Never active, never in the way of the program's own activation.
  EXPECT_EQ(GetForegroundWindow(), app.Main());
  SaveScreenshot("Loupe_OverAPaintedPatch");

  PressLoupeKey();
  EXPECT_TRUE(WaitUntil([this] { return LoupeWindow() == nullptr; }));
}

TEST_F(Loupe, FlipsNearTheRightAndBottomEdgesOfTheScreen) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  TurnOnWithSampling();
  struct Case {
    const char* name;
    POINT patchAt;
    bool left, up;
  };
  const Case cases[] = {
      {"right", {width - 40, 150}, true, false},
      {"bottom", {150, height - 40}, false, true},
      {"corner", {width - 11, height - 11}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelPatch patch(c.patchAt, loupe::kSide, loupe::kSide);
    const POINT centre = patch.Centre();
    ASSERT_TRUE(SampleAt(centre));
    ASSERT_TRUE(
        WaitUntil([&] { return app.Text("标签16") == HtmlOf(patch.ColourAtScreen(centre)); }));
    PumpFor(50);
    const RECT r = LoupeRect();
    EXPECT_EQ(r.right <= centre.x, c.left);
    EXPECT_EQ(r.bottom <= centre.y, c.up);
    EXPECT_FALSE(RectsMeet(r, patch.Place()));
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height);
    ExpectSquaresShow(patch, centre);
    if (c.left && c.up) SaveScreenshot("Loupe_FlippedAtTheCorner");
  }
}

TEST_F(Loupe, ReadoutsAndTheCentreAgreeWhileThePointerMovesAcrossThePatch) {
  PixelPatch patch({100, 100}, 31, 31);
  TurnOnWithSampling();
  for (int step = 0; step <= 20; ++step) {
    const POINT at{105 + step, 120 - step / 2};
    ASSERT_TRUE(SampleAt(at)) << step;
    PumpFor(20);
    const std::string expected = HtmlOf(patch.ColourAtScreen(at));
    EXPECT_EQ(app.Text("标签16"), expected) << step;
    EXPECT_TRUE(CentreShows(expected)) << step;
  }
}

TEST_F(Loupe, OverText) {
  TurnOnWithSampling();
  // The first dark pixel of a caption's glyphs, along the middle of the
  // label: the anti-aliased edge a user would aim at.
  const RECT label = app.ScreenRect("标签1");
  POINT at{label.left, (label.top + label.bottom) / 2};
  auto dark = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 160; };
  while (at.x < label.right && !dark(ScreenPixel(at))) ++at.x;
  ASSERT_LT(at.x, label.right) << "no glyph on the label's middle row";
  ASSERT_TRUE(SampleAt(at));
  PumpFor(100);
  EXPECT_TRUE(CentreShows(app.Text("标签16"))) << app.Text("标签16");
  SaveScreenshot("Loupe_OverText");
}

}  // namespace
}  // namespace quorvel::e2e
