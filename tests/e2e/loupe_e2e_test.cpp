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

// Text of another program (the program's own window holds the readouts while
// the pointer is over it, so the driver shows the caption here).
TEST_F(Loupe, OverText) {
  DriverWindow host(RECT{10, 600, 250, 700});
  HWND text = CreateWindowExW(0, L"STATIC", L"\x8272\x503C Quorvel 0C2238", WS_CHILD | WS_VISIBLE,
                              10, 10, 200, 14, host.Handle(), nullptr, nullptr, nullptr);
  ASSERT_NE(text, nullptr);
  SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  PumpFor(200);
  TurnOnWithSampling();
  // The first dark pixel of the glyphs, along the middle of the text: the
  // anti-aliased edge a user would aim at.
  RECT label;
  GetWindowRect(text, &label);
  POINT at{label.left, (label.top + label.bottom) / 2};
  auto dark = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 160; };
  while (at.x < label.right && !dark(ScreenPixel(at))) ++at.x;
  ASSERT_LT(at.x, label.right) << "no glyph on the text's middle row";
  ASSERT_TRUE(SampleAt(at));
  PumpFor(100);
  EXPECT_TRUE(CentreShows(app.Text("标签16"))) << app.Text("标签16");
  SaveScreenshot("Loupe_OverText");
}

// Another program closes the loupe's window. The loupe is off as if the user
// had turned it off: its aim keys are given back, sampling goes on where the
// loupe stood, and its key turns it on again.
TEST_F(Loupe, ClosedByAnotherProgramItIsOffAndSamplingGoesOn) {
  PixelPatch patch({100, 100}, 200, 200);
  TurnOnWithSampling();
  ASSERT_TRUE(SampleAt({130, 130}));
  const int offset = Metrics().offset;
  ASSERT_TRUE(WaitUntil([&] { return LoupeRect().left == 130 + offset; }));
  const RECT stood = LoupeRect();
  const POINT on{(stood.left + stood.right) / 2, (stood.top + stood.bottom) / 2};

  PostMessageW(LoupeWindow(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitUntil([this] { return LoupeWindow() == nullptr; }));
  constexpr int kProbe = 0x4C56;
  EXPECT_TRUE(WaitUntil([] {
    if (RegisterHotKey(nullptr, kProbe, MOD_WIN | MOD_ALT | MOD_NOREPEAT, VK_LEFT) == FALSE) {
      return false;
    }
    UnregisterHotKey(nullptr, kProbe);
    return true;
  })) << "the aim keys stayed held";
  ASSERT_TRUE(SampleAt(on)) << "the tick still steps aside from the closed loupe";
  EXPECT_EQ(app.Text("标签16"), HtmlOf(patch.ColourAtScreen(on)));

  // Under Wine a Win+Alt chord is now and then lost on a busy machine: a second
  // press is what a user would do.
  PressLoupeKey();
  if (!WaitUntil([this] { return LoupeWindow() != nullptr; }, 2000)) PressLoupeKey();
  EXPECT_TRUE(WaitUntil([this] { return LoupeWindow() != nullptr; }));
  PressLoupeKey();
  if (!WaitUntil([this] { return LoupeWindow() == nullptr; }, 2000)) PressLoupeKey();
  EXPECT_TRUE(WaitUntil([this] { return LoupeWindow() == nullptr; }));
}

// ---- the program's own windows ----

class OwnWindows : public Loupe {
 protected:
  // Sampling at 60 a second, from the keyboard, the loupe left as it is.
  void StartSampling() {
    const RECT thumb = app.ThumbRect("滑块条1");
    ClickAt({thumb.right + 60, (thumb.top + thumb.bottom) / 2});
    ASSERT_TRUE(WaitUntil([this] { return app.TrackBar("滑块条1").position > 1; }));
    PressKey(VK_END);
    ASSERT_TRUE(WaitUntil([this] { return app.Text("标签10") == "60"; }));
  }
  void StopSampling() {
    ClickAt(CentreOfThumb());
    PressKey(VK_HOME);
    ASSERT_TRUE(WaitUntil([this] { return app.TrackBar("滑块条1").position == 1; }));
  }
  POINT CentreOfThumb() const {
    const RECT thumb = app.ThumbRect("滑块条1");
    return {(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
  }
  // The system's colour dialog, opened by the program.
  HWND ColourDialog() const {
    for (HWND w = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); w != nullptr;
         w = FindWindowExW(nullptr, w, L"#32770", nullptr)) {
      DWORD process = 0;
      GetWindowThreadProcessId(w, &process);
      if (process == app.ProcessId() && IsWindowVisible(w)) return w;
    }
    return nullptr;
  }
  static HWND VisibleOfClass(const wchar_t* name) {
    HWND window = FindWindowW(name, nullptr);
    return window != nullptr && IsWindowVisible(window) ? window : nullptr;
  }
};

// On the way to the window the pointer crosses it; the readouts keep the
// colour of the patch beside it, never the window's own, and follow again as
// soon as the pointer is out.
TEST_F(OwnWindows, ReadoutsHoldThePatchsColourWhileThePointerIsOverTheWindow) {
  StartSampling();
  const RECT window = app.WindowRect();
  ASSERT_GT(window.left, 120) << "no room left of the window for the patch";
  ColourPatch patch(RGB(18, 52, 86),
                    RECT{window.left - 120, window.top + 40, window.left, window.top + 200});
  ColourPatch other(RGB(200, 30, 30),
                    RECT{window.left - 120, window.top + 220, window.left, window.top + 300});
  const int y = window.top + 120;
  ASSERT_TRUE(SampleAt({window.left - 60, y}));
  ASSERT_EQ(app.Text("标签16"), "#123456");
  for (int x = window.left - 40; x < window.left + 300; x += 17) {
    MovePointer({x, y});
    PumpFor(40);
    EXPECT_EQ(app.Text("标签16"), "#123456") << x;
  }
  PumpFor(300);
  EXPECT_EQ(app.Text("标签16"), "#123456");
  EXPECT_LT(std::stoi(app.Text("标签11")), window.left);
  SaveScreenshot(ScenarioName());
  ASSERT_TRUE(SampleAt({window.left - 60, window.top + 260}));
  EXPECT_EQ(app.Text("标签16"), "#C81E1E");
}

// The menu, the drop-down and the colour dialog open where the pointer is,
// beside which the loupe stands: it hides while they are open.
TEST_F(OwnWindows, TheLoupeHidesWhileTheMenuAndTheDropDownAreOpen) {
  PixelPatch patch({100, 100}, loupe::kSide, loupe::kSide);
  TurnOnWithSampling();
  ASSERT_TRUE(SampleAt(patch.Centre()));

  POINT background{3, 3};
  ClientToScreen(app.Main(), &background);
  RightClickAt(background);
  ASSERT_TRUE(WaitUntil([this] { return app.OpenMenu() != nullptr; })) << "no menu";
  EXPECT_TRUE(WaitUntil([this] { return LoupeWindow() == nullptr; })) << "loupe over the menu";
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([this] { return app.OpenMenu() == nullptr; }));
  EXPECT_TRUE(WaitUntil([this] { return LoupeWindow() != nullptr; })) << "loupe not back";

  StopSampling();
  const RECT swatch = app.ScreenRect("颜色选择器2");
  ClickAt({swatch.left + 20, (swatch.top + swatch.bottom) / 2});
  ASSERT_TRUE(WaitUntil([] { return VisibleOfClass(kPalettePopupClass) != nullptr; }))
      << "no drop-down";
  EXPECT_TRUE(WaitUntil([this] { return LoupeWindow() == nullptr; })) << "loupe over the drop-down";
  SaveScreenshot(ScenarioName());
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([] { return VisibleOfClass(kPalettePopupClass) == nullptr; }));
  EXPECT_TRUE(WaitUntil([this] { return LoupeWindow() != nullptr; })) << "loupe not back";
  PressLoupeKey();
  EXPECT_TRUE(WaitUntil([this] { return LoupeWindow() == nullptr; }));
}

// The colour dialog, opened with the drop-down's "其它颜色..." button, hides
// the loupe until it closes.
TEST_F(OwnWindows, TheLoupeHidesWhileTheColourDialogIsOpen) {
  PixelPatch patch({100, 100}, loupe::kSide, loupe::kSide);
  TurnOnWithSampling();
  ASSERT_TRUE(SampleAt(patch.Centre()));
  StopSampling();
  ASSERT_TRUE(WaitUntil([this] { return LoupeWindow() != nullptr; }));

  const RECT swatch = app.ScreenRect("颜色选择器2");
  ClickAt({swatch.left + 20, (swatch.top + swatch.bottom) / 2});
  HWND popup = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (popup = VisibleOfClass(kPalettePopupClass)) != nullptr; }))
      << "no drop-down";
  // The button spans the drop-down's width under the cells, inside its edge.
  RECT place;
  GetWindowRect(popup, &place);
  ClickAt({(place.left + place.right) / 2, place.bottom - 2 * GetSystemMetrics(SM_CYEDGE) - 6});
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (dialog = ColourDialog()) != nullptr; }))
      << "no colour dialog";
  EXPECT_TRUE(WaitUntil([this] { return LoupeWindow() == nullptr; })) << "loupe over the dialog";
  SaveScreenshot(ScenarioName());

  PressKey(VK_ESCAPE);
  // Should the key reach another window, the dialog is cancelled as its button would.
  if (!WaitUntil([this] { return ColourDialog() == nullptr; }, 2000))
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitUntil([this] { return ColourDialog() == nullptr; })) << "the dialog stays";
  EXPECT_TRUE(WaitUntil([] { return VisibleOfClass(kPalettePopupClass) == nullptr; }));
  EXPECT_TRUE(WaitUntil([this] { return LoupeWindow() != nullptr; })) << "loupe not back";
  EXPECT_TRUE(CentreShows(HtmlOf(patch.ColourAtScreen(patch.Centre()))));
  PressLoupeKey();
  EXPECT_TRUE(WaitUntil([this] { return LoupeWindow() == nullptr; }));
}

// Turned on from anywhere while sampling is stopped, the loupe shows the
// readouts' place, not the pointer's.
TEST_F(OwnWindows, TurnedOnWhileStoppedTheLoupeShowsTheReadoutsPlace) {
  PixelPatch patch({100, 100}, 31, 31);
  StartSampling();
  const POINT at{patch.Centre().x + 2, patch.Centre().y + 1};
  ASSERT_TRUE(SampleAt(at));
  StopSampling();
  MovePointer({patch.Place().right + 150, patch.Place().bottom + 150});
  PumpFor(100);
  PressLoupeKey();
  if (!WaitUntil([this] { return LoupeWindow() != nullptr; }, 2000)) PressLoupeKey();
  ASSERT_TRUE(WaitUntil([this] { return LoupeWindow() != nullptr; })) << "no loupe";
  const int offset = Metrics().offset;
  EXPECT_TRUE(WaitUntil(
      [&] { return LoupeRect().left == at.x + offset && LoupeRect().top == at.y + offset; }));
  EXPECT_EQ(app.Text("标签11"), std::to_string(at.x));
  EXPECT_TRUE(CentreShows(app.Text("标签16")));
  EXPECT_EQ(app.Text("标签16"), HtmlOf(patch.ColourAtScreen(at)));
  ExpectSquaresShow(patch, at);
  PressLoupeKey();
  EXPECT_TRUE(WaitUntil([this] { return LoupeWindow() == nullptr; }));
}

}  // namespace
}  // namespace quorvel::e2e
