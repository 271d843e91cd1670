// The sampling tick: pointer, pixel and every readout, called directly and
// through the timer.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "colour/colour.h"
#include "platform/screen_block.h"
#include "platform/window_services.h"
#include "support/fake_screen.h"
#include "support/window_test_support.h"
#include "window/handlers/handlers.h"
#include "window/handlers/sampling.h"
#include "window/hold_over.h"
#include "window/picker/picker_support.h"

namespace quorvel::testing {
namespace {

using Sampling = LoadedWindowTest;

std::string Text(const Label& label) { return WindowText(label.Handle()); }

constexpr RECT kPatchPlace{40, 40, 240, 200};
constexpr RECT kOtherPatchPlace{300, 40, 500, 200};

void PointAt(const ColourPatch& patch) {
  const POINT centre = patch.Centre();
  SetCursorPos(centre.x, centre.y);
}

TEST_F(Sampling, TickShowsThePointerAndThePixelInEveryNotation) {
  struct Case {
    int red, green, blue;
    const char* html;
    const char* value;
  };
  const Case cases[] = {
      {255, 0, 0, "#FF0000", "255"},
      {18, 52, 86, "#123456", "5649426"},
      {12, 34, 56, "#0C2238", "3678732"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    ColourPatch patch(RGB(c.red, c.green, c.blue), kPatchPlace);
    PointAt(patch);
    POINT pointer;
    GetCursorPos(&pointer);

    时钟1_周期事件();

    EXPECT_EQ(Text(form().标签11), std::to_string(pointer.x));
    EXPECT_EQ(Text(form().标签15), std::to_string(pointer.y));
    EXPECT_EQ(Text(form().标签12), std::to_string(c.red));
    EXPECT_EQ(Text(form().标签13), std::to_string(c.green));
    EXPECT_EQ(Text(form().标签14), std::to_string(c.blue));
    EXPECT_EQ(Text(form().标签16), c.html);
    EXPECT_EQ(Text(form().标签18), c.value);
    EXPECT_EQ(form().颜色选择器2.Colour(), std::stoi(c.value));
  }
}

TEST_F(Sampling, FailedPixelReadShowsWhite) {
  FakeScreen failing;
  failing.fails = true;
  UsingFakeScreen using_(form().screen, failing);
  时钟1_周期事件();
  for (Label* channel : {&form().标签12, &form().标签13, &form().标签14}) {
    EXPECT_EQ(Text(*channel), "255");
  }
  EXPECT_EQ(Text(form().标签16), "#FFFFFF");
  EXPECT_EQ(Text(form().标签18), "16777215");
  EXPECT_EQ(form().颜色选择器2.Colour(), 16777215);
}

// The pointer moves on every read, and the pixel's colour tells where it was
// read (red x, green y).
struct MovingScreen {
  POINT next{};
  int blue = 7;
  FakeScreen fake;
  UsingFakeScreen using_;

  MovingScreen(ScreenReader& reader, POINT start) : next(start), using_(reader, fake) {
    fake.pointer = [this] {
      const POINT at = next;
      next.x += 1;
      next.y += 2;
      return at;
    };
    fake.pixel = [this](int x, int y) { return RGB(x & 0xFF, y & 0xFF, blue); };
  }
};

TEST_F(Sampling, OneTickReadsThePointerOnceAndShowsThePixelAtThatPosition) {
  MovingScreen screen(form().screen, {100, 50});
  时钟1_周期事件();
  EXPECT_EQ(screen.fake.pointerReads, 1);
  ASSERT_EQ(screen.fake.centres.size(), 1u);
  EXPECT_EQ(screen.fake.centres[0].x, 100);
  EXPECT_EQ(screen.fake.centres[0].y, 50);
  EXPECT_EQ(Text(form().标签11), "100");
  EXPECT_EQ(Text(form().标签15), "50");
  EXPECT_EQ(Text(form().标签12), "100");
  EXPECT_EQ(Text(form().标签13), "50");
  EXPECT_EQ(Text(form().标签14), "7");
  EXPECT_EQ(Text(form().标签16), "#643207");
  EXPECT_EQ(Text(form().标签18), std::to_string(100 + 50 * 256 + 7 * 65536));
}

// What a window's DC shows at a client point.
COLORREF Shown(HWND window, POINT at) {
  HDC dc = GetDC(window);
  const COLORREF pixel = GetPixel(dc, at.x, at.y);
  ReleaseDC(window, dc);
  return pixel;
}

// Paints a window's client area black behind its back, so that a redraw shows.
void Blacken(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(window, dc);
}

bool PaintPending(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; }

TEST_F(Sampling, UnchangedReadoutsAreNeitherSentNorRedrawnAndChangedOnesAreAtOnceInOrder) {
  ShowLoadedWindow();
  ReadoutLog log(form());
  const std::vector<Label*> readouts{&form().标签11, &form().标签15, &form().标签12, &form().标签13,
                                     &form().标签14, &form().标签16, &form().标签18};
  HWND swatch = form().颜色选择器2.Handle();
  const POINT corner{1, 1};  // inside every label, clear of its text
  const POINT swatchInside{10, 10};
  auto blackenAll = [&] {
    for (Label* label : readouts) Blacken(label->Handle());
    Blacken(swatch);
  };
  MovingScreen screen(form().screen, {100, 50});

  // Every value new: all seven written in the tick's order.
  时钟1_周期事件();
  EXPECT_EQ(log.Writes(), (std::vector<std::string>{"11", "15", "12", "13", "14", "16", "18"}));

  // The same position and colour again: nothing sent, nothing drawn, nothing left to paint.
  screen.next = {100, 50};
  blackenAll();
  log.Clear();
  时钟1_周期事件();
  EXPECT_TRUE(log.Writes().empty());
  for (Label* label : readouts) {
    SCOPED_TRACE(Text(*label));
    EXPECT_EQ(Shown(label->Handle(), corner), RGB(0, 0, 0));
    EXPECT_FALSE(PaintPending(label->Handle()));
  }
  EXPECT_EQ(Shown(swatch, swatchInside), RGB(0, 0, 0));
  EXPECT_FALSE(PaintPending(swatch));

  // Only blue changes: its label, the HTML code, the swatch and the value, in
  // that order, each redrawn at once, with no message dispatched in between.
  screen.next = {100, 50};
  screen.blue = 9;
  log.Clear();
  时钟1_周期事件();
  EXPECT_EQ(log.Writes(), (std::vector<std::string>{"14", "16", "18"}));
  EXPECT_EQ(Shown(form().标签11.Handle(), corner), RGB(0, 0, 0));
  EXPECT_EQ(Shown(form().标签12.Handle(), corner), RGB(0, 0, 0));
  for (Label* label : {&form().标签14, &form().标签16, &form().标签18}) {
    SCOPED_TRACE(Text(*label));
    EXPECT_NE(Shown(label->Handle(), corner), RGB(0, 0, 0));
  }
  EXPECT_EQ(Shown(swatch, swatchInside), RGB(100, 50, 9));
  EXPECT_EQ(form().颜色选择器2.Colour(), 100 + 50 * 256 + 9 * 65536);
}

TEST_F(Sampling, TheSwatchRedrawsOnAChangedColourOnly) {
  ShowLoadedWindow();
  ColorPicker& swatch = form().颜色选择器2;
  const POINT inside{10, 10};
  swatch.SetColour(PackRgb(1, 2, 3));
  Blacken(swatch.Handle());
  swatch.SetColour(PackRgb(1, 2, 3));
  EXPECT_EQ(Shown(swatch.Handle(), inside), RGB(0, 0, 0));
  EXPECT_FALSE(PaintPending(swatch.Handle()));
  swatch.SetColour(PackRgb(4, 5, 6));
  EXPECT_EQ(Shown(swatch.Handle(), inside), RGB(4, 5, 6));
  EXPECT_EQ(swatch.Colour(), PackRgb(4, 5, 6));
}

TEST_F(Sampling, TickWritesTheReadoutsInItsOrderAndNothingElse) {
  ShowLoadedWindow();
  ColourPatch patch(RGB(18, 52, 86), kPatchPlace);
  PointAt(patch);
  PumpMessagesFor(20);
  ReadoutLog log(form(), true);
  时钟1_周期事件();
  EXPECT_EQ(log.Writes(),
            (std::vector<std::string>{"11", "15", "12", "13", "14", "16", "swatch", "18"}));
}

TEST_F(Sampling, TheWindowsOwnKeyColourIsSampledLikeAnyOther) {
  ShowLoadedWindow();
  struct Case {
    int red, green, blue;
    const char* html;
    const char* value;
  };
  // 252, 2, 251 is the colour the window's layered key makes see-through.
  for (const Case& c :
       {Case{252, 2, 251, "#FC02FB", "16450300"}, Case{252, 2, 250, "#FC02FA", "16384764"}}) {
    SCOPED_TRACE(c.html);
    ColourPatch patch(RGB(c.red, c.green, c.blue), kPatchPlace);
    PointAt(patch);
    时钟1_周期事件();
    EXPECT_EQ(Text(form().标签12), std::to_string(c.red));
    EXPECT_EQ(Text(form().标签13), std::to_string(c.green));
    EXPECT_EQ(Text(form().标签14), std::to_string(c.blue));
    EXPECT_EQ(Text(form().标签16), c.html);
    EXPECT_EQ(Text(form().标签18), c.value);
    EXPECT_EQ(form().颜色选择器2.Colour(), std::stoi(c.value));
  }
}

TEST_F(Sampling, TickLeavesTheTypedTextsAlone) {
  SetWindowTextW(form().编辑框1.Handle(), L"12");
  SetWindowTextW(form().编辑框2.Handle(), L"ab");
  ColourPatch patch(RGB(255, 0, 0), kPatchPlace);
  PointAt(patch);
  时钟1_周期事件();
  ASSERT_EQ(Text(form().标签16), "#FF0000");
  EXPECT_EQ(form().编辑框1.Text(), "12");
  EXPECT_EQ(form().编辑框2.Text(), "ab");
  EXPECT_EQ(form().编辑框3.Text(), "");
}

TEST_F(Sampling, TimerTicksMakeTheReadoutsFollowThePointer) {
  ShowLoadedWindow();
  ColourPatch first(RGB(18, 52, 86), kPatchPlace);
  ColourPatch second(RGB(12, 34, 56), kOtherPatchPlace);
  PointAt(first);
  form().时钟1.SetPeriod(50);
  EXPECT_TRUE(PumpUntil([&] { return Text(form().标签16) == "#123456"; }));
  PointAt(second);
  EXPECT_TRUE(PumpUntil([&] { return Text(form().标签16) == "#0C2238"; }));
  EXPECT_EQ(Text(form().标签11), std::to_string(second.Centre().x));

  // Stopped, the readouts keep the last sample.
  form().时钟1.SetPeriod(0);
  PumpMessagesFor(20);
  PointAt(first);
  PumpMessagesFor(200);
  EXPECT_EQ(Text(form().标签16), "#0C2238");
  EXPECT_EQ(Text(form().标签18), "3678732");
}

// With the hold on, coming onto the window shows where the pointer last
// rested outside, not the last pixel crossed on the way in; a jump or a
// quick walk both give the rested colour, a stop on the way moves it, and
// the copy key still takes what is under the pointer.
TEST_F(Sampling, EnteringTheWindowShowsWhereThePointerLastRested) {
  ShowLoadedWindow();
  form().时钟1.SetPeriod(0);
  SetWindowPos(form().window.Handle(), nullptr, 400, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT window{};
  GetWindowRect(form().window.Handle(), &window);
  const POINT inside{window.left + 20, window.top + 60};
  ASSERT_TRUE(IsOwnWindowAt(inside));

  // Three patches side by side left of the window; the window's own pixels are white.
  POINT pointer{150, 150};
  FakeScreen fake;
  fake.pointer = [&pointer] { return pointer; };
  fake.pixel = [](int x, int) {
    return x < 200   ? RGB(255, 0, 0)
           : x < 300 ? RGB(0, 255, 0)
           : x < 400 ? RGB(0, 0, 255)
                     : RGB(255, 255, 255);
  };
  UsingFakeScreen using_(form().screen, fake);
  const auto walk = [&](POINT from, POINT to, int steps, DWORD pause) {
    for (int i = 0; i <= steps; ++i) {
      pointer = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
      时钟1_周期事件();
      if (pause > 0) Sleep(pause);
    }
  };
  const auto rest = [&](POINT at) {
    pointer = at;
    时钟1_周期事件();
    Sleep(static_cast<DWORD>(RestedSample::kTime) + 50);
    pointer = {at.x + 1, at.y - 1};  // a hand's tremor is still a rest
    时钟1_周期事件();
  };

  rest({150, 150});
  walk({150, 150}, inside, 30, 0);
  EXPECT_EQ(Text(form().标签16), "#FF0000") << "a quick walk in";
  EXPECT_EQ(Text(form().标签11), "150");
  时钟1_周期事件();
  EXPECT_EQ(Text(form().标签16), "#FF0000") << "kept while inside";

  // Slowly, but never still for long: the last rest stands.
  walk({380, 150}, {220, 150}, 30, 5);
  walk({220, 150}, inside, 30, 5);
  EXPECT_EQ(Text(form().标签16), "#FF0000") << "a slow walk in";

  rest({250, 150});
  walk({250, 150}, inside, 30, 0);
  EXPECT_EQ(Text(form().标签16), "#00FF00") << "a stop on the way in";
  pointer = {350, 150};  // a jump out and back in
  时钟1_周期事件();
  pointer = inside;
  时钟1_周期事件();
  EXPECT_EQ(Text(form().标签16), "#00FF00");

  TakeSampleNow(true);
  EXPECT_EQ(Text(form().标签16), "#FFFFFF") << "the copy key samples our own window";
}

TEST_F(Sampling, TicksContinueWhileTheWindowIsMinimised) {
  ShowLoadedWindow();
  ShowWindow(form().window.Handle(), SW_MINIMIZE);
  PumpMessagesFor(50);
  ASSERT_TRUE(IsIconic(form().window.Handle()));
  ColourPatch patch(RGB(255, 0, 0), kPatchPlace);
  PointAt(patch);
  form().时钟1.SetPeriod(20);
  EXPECT_TRUE(PumpUntil([&] { return Text(form().标签16) == "#FF0000"; }));
  form().标签11.SetCaption("marker");
  EXPECT_TRUE(PumpUntil([&] { return Text(form().标签11) != "marker"; }));
  form().时钟1.SetPeriod(0);
}

TEST_F(Sampling, ThousandsOfTicksKeepTheGdiAndUserObjectCounts) {
  ShowLoadedWindow();
  ColourPatch patch(RGB(18, 52, 86), kPatchPlace);
  PointAt(patch);

  // The counters must see an object come and go, or the check below is empty.
  const DWORD gdiBefore = GdiObjectCount();
  HBRUSH probe = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_EQ(GdiObjectCount(), gdiBefore + 1);
  DeleteObject(probe);
  ASSERT_EQ(GdiObjectCount(), gdiBefore);
  ASSERT_GT(UserObjectCount(), 0u);

  auto run = [](int ticks) {
    for (int i = 1; i <= ticks; ++i) {
      时钟1_周期事件();
      if (i % 50 == 0) PumpMessagesFor(1);
    }
    PumpMessagesFor(20);
  };
  run(100);  // warm-up: caches of fonts and brushes fill here
  const DWORD gdi = GdiObjectCount();
  const DWORD user = UserObjectCount();
  run(3000);
  ASSERT_EQ(Text(form().标签16), "#123456");
  EXPECT_EQ(GdiObjectCount(), gdi);
  EXPECT_EQ(UserObjectCount(), user);
}

}  // namespace
}  // namespace quorvel::testing
