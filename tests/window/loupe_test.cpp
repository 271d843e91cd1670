// The loupe: what it shows square by square, where it goes, and that the
// tick's colour is its centre.
#include <cstdio>
#include <string>
#include <vector>

#include "colour/colour_names.h"

#include "platform/monitor_at.h"
#include "platform/screen_block.h"
#include "platform/text_conversion.h"
#include "support/clipboard_text.h"
#include "support/fake_screen.h"
#include "support/pixel_patch.h"
#include "support/window_test_support.h"
#include "window/clipboard/colour_copy.h"
#include "window/definition/loupe_layout.h"
#include "window/definition/loupe_picture.h"
#include "window/form.h"
#include "window/handlers/handlers.h"
#include "window/keys/key_actions.h"
#include "window/loupe/loupe_switch.h"

namespace quorvel::testing {
namespace {

std::string Text(const Label& label) { return WindowText(label.Handle()); }

class Loupe : public LoadedWindowTest {
 protected:
  void SetUp() override {
    LoadedWindowTest::SetUp();
    ShowLoadedWindow();
  }

  static RECT LoupeRect() {
    RECT r{};
    GetWindowRect(LoupeWindow(), &r);
    return r;
  }

  // The loupe's sizes for the monitor under the pointer.
  static loupe::Metrics Metrics() {
    POINT pointer;
    GetCursorPos(&pointer);
    return loupe::MetricsFor(MonitorAt(pointer).dpi);
  }

  // The screen colour at the middle of the square of block pixel (column, row).
  static COLORREF Square(int column, int row) {
    const RECT r = LoupeRect();
    const loupe::Metrics m = Metrics();
    const loupe::Rect square = loupe::SquareRect(m, column, row);
    return ScreenPixel(
        {r.left + (square.left + square.right) / 2, r.top + (square.top + square.bottom) / 2});
  }

  // Every square against the screen pixels around `at` as the patch paints them.
  static void ExpectSquaresShow(const PixelPatch& patch, POINT at) {
    for (int row = 0; row < loupe::kSide; ++row) {
      for (int column = 0; column < loupe::kSide; ++column) {
        const POINT pixel{at.x - loupe::kCentre + column, at.y - loupe::kCentre + row};
        EXPECT_EQ(HtmlOf(Square(column, row)), HtmlOf(patch.ColourAtScreen(pixel)))
            << column << ", " << row;
      }
    }
  }

  void ExpectReadoutsShow(COLORREF colour) {
    EXPECT_EQ(Text(form().标签12), std::to_string(GetRValue(colour)));
    EXPECT_EQ(Text(form().标签13), std::to_string(GetGValue(colour)));
    EXPECT_EQ(Text(form().标签14), std::to_string(GetBValue(colour)));
    EXPECT_EQ(Text(form().标签16), HtmlOf(colour));
  }

  // The name line's pixels as the screen shows them, inside the frame.
  static std::vector<COLORREF> NameLineOnScreen() {
    const RECT r = LoupeRect();
    const loupe::Metrics m = Metrics();
    const loupe::Rect band = loupe::NameBand(m);
    std::vector<COLORREF> pixels;
    for (int y = band.top; y < band.bottom; ++y) {
      for (int x = band.left + m.line; x < band.right - m.line; ++x) {
        pixels.push_back(ScreenPixel({r.left + x, r.top + y}));
      }
    }
    return pixels;
  }

  // The same line drawn here as the loupe draws it: font, flags, background.
  static std::vector<COLORREF> NameLineDrawn(const std::wstring& text) {
    const loupe::Metrics m = Metrics();
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), m.width, -m.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HFONT font = CreateFontW(-m.fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, FF_SWISS | VARIABLE_PITCH, L"Tahoma");
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    const loupe::Rect band = loupe::NameBand(m);
    RECT rect{band.left, band.top, band.right, band.bottom};
    HBRUSH background = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
    FillRect(dc, &rect, background);
    DeleteObject(background);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    std::vector<COLORREF> pixels;
    for (int y = band.top; y < band.bottom; ++y) {
      for (int x = band.left + m.line; x < band.right - m.line; ++x) {
        pixels.push_back(GetPixel(dc, x, y));
      }
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
  }

  // Takes a tick and lets the screen catch up with what it drew.
  static void Tick() {
    时钟1_周期事件();
    WaitForLoupe();
    PumpMessagesFor(30);
  }
};

TEST_F(Loupe, IsOffAtStartAndTogglesAClickThroughToolWindowThatNeverActivates) {
  EXPECT_FALSE(LoupeOn());
  EXPECT_EQ(LoupeWindow(), nullptr);
  SetForegroundWindow(form().window.Handle());
  PumpMessagesFor(20);
  const HWND active = GetActiveWindow();

  ToggleLoupe();
  ASSERT_TRUE(LoupeOn());
  HWND window = LoupeWindow();
  ASSERT_TRUE(IsWindow(window));
  EXPECT_TRUE(IsWindowVisible(window));
  const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  const LONG_PTR flags[] = {WS_EX_TRANSPARENT, WS_EX_NOACTIVATE, WS_EX_LAYERED, WS_EX_TOOLWINDOW,
                            WS_EX_TOPMOST};
  for (const LONG_PTR flag : flags) {
    EXPECT_EQ(exStyle & flag, flag) << std::hex << flag;
  }
  EXPECT_EQ(GetActiveWindow(), active);
  const RECT r = LoupeRect();
  EXPECT_EQ(r.right - r.left, Metrics().width);
  EXPECT_EQ(r.bottom - r.top, Metrics().height);

  ToggleLoupe();
  EXPECT_FALSE(LoupeOn());
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(LoupeWindow(), nullptr);
}

TEST_F(Loupe, ShowsTheBlockAroundThePointerAndTheTickSamplesItsCentre) {
  PixelPatch patch({100, 100}, loupe::kSide, loupe::kSide);
  const POINT centre = patch.Centre();
  SetCursorPos(centre.x, centre.y);
  TurnLoupeOn();
  Tick();

  ExpectSquaresShow(patch, centre);
  EXPECT_EQ(Text(form().标签11), std::to_string(centre.x));
  EXPECT_EQ(Text(form().标签15), std::to_string(centre.y));
  ExpectReadoutsShow(patch.ColourAtScreen(centre));
  EXPECT_EQ(HtmlOf(Square(loupe::kCentre, loupe::kCentre)), Text(form().标签16));

  const RECT r = LoupeRect();
  EXPECT_FALSE(RectsMeet(r, patch.Place()));
  EXPECT_EQ(r.left, centre.x + Metrics().offset);
  EXPECT_EQ(r.top, centre.y + Metrics().offset);
}

TEST_F(Loupe, FlipsNearTheRightAndBottomEdgesOfTheWorkArea) {
  MONITORINFO monitor{sizeof monitor};
  GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT work = monitor.rcWork;
  struct Case {
    const char* name;
    POINT patchAt;
    bool flipsLeft, flipsUp;
  };
  const Case cases[] = {
      {"right edge", {work.right - 30, 200}, true, false},
      {"bottom edge", {200, work.bottom - 30}, false, true},
      {"bottom-right corner", {work.right - 11, work.bottom - 11}, true, true},
  };
  TurnLoupeOn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelPatch patch(c.patchAt, loupe::kSide, loupe::kSide);
    const POINT centre = patch.Centre();
    SetCursorPos(centre.x, centre.y);
    Tick();
    const RECT r = LoupeRect();
    EXPECT_FALSE(RectsMeet(r, patch.Place()));
    EXPECT_EQ(r.right <= centre.x, c.flipsLeft);
    EXPECT_EQ(r.bottom <= centre.y, c.flipsUp);
    EXPECT_TRUE(r.left >= work.left && r.right <= work.right && r.top >= work.top &&
                r.bottom <= work.bottom);
    ExpectSquaresShow(patch, centre);
    ExpectReadoutsShow(patch.ColourAtScreen(centre));
  }
}

TEST_F(Loupe, ReadoutsAndTheCentreAgreeWhileThePointerMovesAndStopWithSampling) {
  PixelPatch patch({100, 100}, 31, 31);
  TurnLoupeOn();
  form().时钟1.SetPeriod(16);
  POINT last{};
  for (int step = 0; step <= 20; ++step) {
    const POINT at{105 + step, 110 + step / 2};
    SetCursorPos(at.x, at.y);
    ASSERT_TRUE(PumpUntil([&] {
      return Text(form().标签11) == std::to_string(at.x) &&
             Text(form().标签15) == std::to_string(at.y);
    })) << step;
    WaitForLoupe();
    PumpMessagesFor(5);
    const COLORREF expected = patch.ColourAtScreen(at);
    EXPECT_EQ(Text(form().标签16), HtmlOf(expected)) << step;
    EXPECT_EQ(HtmlOf(Square(loupe::kCentre, loupe::kCentre)), HtmlOf(expected)) << step;
    last = at;
  }

  // Stopped, the loupe stays where it is with the last block.
  form().时钟1.SetPeriod(0);
  WaitForLoupe();
  PumpMessagesFor(30);
  const RECT kept = LoupeRect();
  SetCursorPos(600, 80);
  PumpMessagesFor(200);
  const RECT now = LoupeRect();
  EXPECT_TRUE(EqualRect(&kept, &now));
  EXPECT_EQ(HtmlOf(Square(loupe::kCentre, loupe::kCentre)), HtmlOf(patch.ColourAtScreen(last)));
  EXPECT_EQ(Text(form().标签16), HtmlOf(patch.ColourAtScreen(last)));

  // Resumed, it follows again.
  SetCursorPos(patch.Centre().x, patch.Centre().y);
  form().时钟1.SetPeriod(16);
  EXPECT_TRUE(PumpUntil([&] { return LoupeRect().left == patch.Centre().x + Metrics().offset; }));
  form().时钟1.SetPeriod(0);
}

// A quick move down and to the right lands the pointer where the loupe still
// stands from the tick before, and the screen there shows the loupe's picture
// until the patch paints again. That tick shows nothing new; the next shows
// the patch, never the loupe.
TEST_F(Loupe, AJumpOntoWhereTheLoupeStoodNeverSamplesTheLoupe) {
  PixelPatch patch({100, 100}, 200, 200);
  TurnLoupeOn();
  const int step = Metrics().offset + 6;
  for (POINT at{110, 110}; at.x < 280; at.x += step, at.y += step) {
    SetCursorPos(at.x, at.y);
    Tick();
    const POINT next{at.x + step, at.y + step};
    const RECT stood = LoupeRect();
    ASSERT_TRUE(PtInRect(&stood, next));

    SetCursorPos(next.x, next.y);
    时钟1_周期事件();
    WaitForLoupe();
    EXPECT_EQ(Text(form().标签11), std::to_string(at.x));
    EXPECT_EQ(Text(form().标签16), HtmlOf(patch.ColourAtScreen(at))) << next.x;
    const RECT aside = LoupeRect();
    EXPECT_FALSE(PtInRect(&aside, next));

    PumpMessagesFor(30);
    Tick();
    EXPECT_EQ(Text(form().标签11), std::to_string(next.x));
    EXPECT_EQ(Text(form().标签16), HtmlOf(patch.ColourAtScreen(next))) << next.x;
    EXPECT_EQ(HtmlOf(Square(loupe::kCentre, loupe::kCentre)), HtmlOf(patch.ColourAtScreen(next)))
        << next.x;
  }
}

// Stopped, the loupe stays where it was, and the pointer may then rest on it.
// The copy key still copies the screen at the pointer, not the loupe.
TEST_F(Loupe, CopyKeyOnTheStoppedLoupeCopiesTheScreenUnderIt) {
  PixelPatch patch({100, 100}, 200, 200);
  TurnLoupeOn();
  SetCursorPos(130, 130);
  Tick();
  const RECT stood = LoupeRect();
  const POINT on{(stood.left + stood.right) / 2, (stood.top + stood.bottom) / 2};
  const RECT patchPlace = patch.Place();
  ASSERT_TRUE(PtInRect(&patchPlace, on));
  SetCursorPos(on.x, on.y);
  PutClipboardText(L"sentinel");
  CopyAtPointer();
  const std::string expected = HtmlOf(patch.ColourAtScreen(on));
  EXPECT_EQ(Text(form().标签11), std::to_string(on.x));
  EXPECT_EQ(Text(form().标签16), expected);
  EXPECT_EQ(ClipboardUnicodeText(), WideFromGbk(expected));
  const RECT aside = LoupeRect();
  EXPECT_FALSE(PtInRect(&aside, on));
}

// An entered colour has no place on the screen: turned on after one, or on
// when one is entered, the loupe magnifies the screen around the pointer and
// never paints the entered colour into a square.
TEST_F(Loupe, AfterAnEnteredColourItShowsOnlyTheScreenAroundThePointer) {
  PixelPatch patch({100, 100}, 200, 200);
  constexpr COLORREF kEntered = RGB(0x12, 0x34, 0x56);
  SetCursorPos(130, 130);
  时钟1_周期事件();  // the readouts' place: (130, 130)
  for (const bool onBefore : {false, true}) {
    SCOPED_TRACE(onBefore ? "on, then entered" : "entered, then on");
    if (onBefore) TurnLoupeOn();
    const POINT pointer{onBefore ? 220 : 200, 210};
    SetCursorPos(pointer.x, pointer.y);
    ASSERT_TRUE(ShowColourAsChosen(kEntered & 0xFFFFFF));
    if (!onBefore) TurnLoupeOn();
    WaitForLoupe();
    PumpMessagesFor(30);
    ExpectReadoutsShow(kEntered);
    EXPECT_EQ(Text(form().标签11), "130") << "the readouts' place is kept";
    EXPECT_EQ(LoupeRect().left, pointer.x + Metrics().offset) << "beside the pointer";
    ExpectSquaresShow(patch, pointer);
    TurnLoupeOff();
  }
}

// The line under the code names the colour the code gives: the keyword, or
// "≈" and the nearest name. Read back by drawing the expected line the same
// way, and checked against a line it must not be.
TEST_F(Loupe, NamesTheColourUnderItsCode) {
  PixelPatch patch({100, 100}, 200, 200);
  SetCursorPos(200, 200);
  TurnLoupeOn();
  for (const COLORREF entered : {RGB(0x66, 0x33, 0x99), RGB(0x0C, 0x22, 0x38)}) {
    ASSERT_TRUE(ShowColourAsChosen(entered & 0xFFFFFF));
    WaitForLoupe();
    PumpMessagesFor(30);
    const std::string name = FormatNameGlance(NameOf(static_cast<ColorValue>(entered & 0xFFFFFF)));
    SCOPED_TRACE(name);
    const std::vector<COLORREF> shown = NameLineOnScreen();
    EXPECT_EQ(shown, NameLineDrawn(WideFromGbk(name)));
    EXPECT_NE(shown, NameLineDrawn(L"≈ Not This One"));
  }
  EXPECT_EQ("rebeccapurple", FormatNameGlance(NameOf(0x993366)));
}

// Stopped, nothing ticks, yet the loupe steps aside when the pointer comes
// onto it, and keeps showing what it showed.
TEST_F(Loupe, StoppedItStepsAsideWhenThePointerComesOntoIt) {
  PixelPatch patch({100, 100}, 200, 200);
  TurnLoupeOn();
  SetCursorPos(130, 130);
  Tick();
  form().时钟1.SetPeriod(0);
  const RECT stood = LoupeRect();
  const POINT on{(stood.left + stood.right) / 2, (stood.top + stood.bottom) / 2};
  SetCursorPos(on.x, on.y);
  ASSERT_TRUE(PumpUntil([&] {
    const RECT now = LoupeRect();
    return !PtInRect(&now, on);
  })) << "still under the pointer";
  WaitForLoupe();
  PumpMessagesFor(30);
  EXPECT_EQ(Text(form().标签11), "130") << "no sample taken";
  EXPECT_EQ(HtmlOf(Square(loupe::kCentre, loupe::kCentre)),
            HtmlOf(patch.ColourAtScreen({130, 130})));
}

// A sample that says it averages 5 x 5 shows the loupe with those squares
// outlined in black and white on the grid lines around them; the 7 x 7 ring
// and side 1 keep the plain grey lines.
TEST_F(Loupe, ASampleOfTheAverageOfFiveByFiveIsOutlinedInItsGrid) {
  TurnLoupeOn();
  Sample sample;
  sample.at = {300, 300};
  sample.block.side = loupe::kSide;
  sample.block.pixels.fill(0xE0E0E0);  // light: black outline, dark grey lines
  const loupe::Metrics m = loupe::MetricsFor(MonitorAt(sample.at).dpi);
  // The middle of the grid line above square (kCentre, row).
  auto lineAbove = [&](int row) {
    const RECT r = LoupeRect();
    const loupe::Rect square = loupe::SquareRect(m, loupe::kCentre, row);
    return ScreenPixel({r.left + (square.left + square.right) / 2, r.top + square.top - 1});
  };
  const int first = loupe::kCentre - 2;
  for (const int side : {5, 1}) {
    SCOPED_TRACE(side);
    sample.averagedSide = side;
    form().loupe.Show(sample);
    WaitForLoupe();
    PumpMessagesFor(30);
    EXPECT_EQ(HtmlOf(lineAbove(first)), side == 5 ? "#000000" : "#303030");
    EXPECT_EQ(HtmlOf(lineAbove(first - 1)), "#303030");
    EXPECT_EQ(HtmlOf(Square(first, first)), "#E0E0E0");
  }
}

TEST_F(Loupe, FailedReadShowsWhite) {
  FakeScreen failing;
  PixelPatch patch({100, 100}, loupe::kSide, loupe::kSide);
  SetCursorPos(patch.Centre().x, patch.Centre().y);
  TurnLoupeOn();
  failing.fails = true;
  UsingFakeScreen using_(form().screen, failing);
  Tick();
  ExpectReadoutsShow(RGB(255, 255, 255));
  EXPECT_EQ(Text(form().标签18), "16777215");
  for (const int square : {0, loupe::kCentre, loupe::kSide - 1}) {
    EXPECT_EQ(HtmlOf(Square(square, square)), "#FFFFFF");
  }
}

TEST_F(Loupe, PixelsOffTheScreenShowWhite) {
  SetCursorPos(0, 0);
  TurnLoupeOn();
  Tick();
  EXPECT_EQ(HtmlOf(Square(0, 0)), "#FFFFFF");
  EXPECT_EQ(HtmlOf(Square(loupe::kCentre - 1, loupe::kCentre)), "#FFFFFF");
  EXPECT_EQ(HtmlOf(Square(loupe::kCentre, loupe::kCentre)), HtmlOf(ScreenPixel({0, 0})));
  EXPECT_EQ(Text(form().标签16), HtmlOf(ScreenPixel({0, 0})));
}

TEST_F(Loupe, ThousandsOfTicksAndTogglesKeepTheGdiAndUserObjectCounts) {
  PixelPatch patch({100, 100}, 21, 21);
  const POINT centre = patch.Centre();
  const DWORD gdiOff = GdiObjectCount();
  const DWORD userOff = UserObjectCount();
  TurnLoupeOn();
  // Alternating between two pixels, every tick moves, draws and paints the loupe.
  auto run = [&](int ticks) {
    for (int i = 1; i <= ticks; ++i) {
      SetCursorPos(centre.x + (i % 2), centre.y);
      时钟1_周期事件();
      if (i % 50 == 0) PumpMessagesFor(1);
    }
    PumpMessagesFor(20);
  };
  run(100);
  const DWORD gdi = GdiObjectCount();
  const DWORD user = UserObjectCount();
  run(3000);
  EXPECT_EQ(GdiObjectCount(), gdi);
  EXPECT_EQ(UserObjectCount(), user);

  TurnLoupeOff();
  for (int i = 0; i < 50; ++i) {
    ToggleLoupe();
    Tick();
  }
  EXPECT_FALSE(LoupeOn());
  EXPECT_EQ(GdiObjectCount(), gdiOff);
  EXPECT_EQ(UserObjectCount(), userOff);
}

}  // namespace
}  // namespace quorvel::testing
