// Contracts of the control kinds that the handlers rely on, checked against
// the real native controls of the loaded window.
#include <windows.h>

#include <commctrl.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/scoped_gdi.h"
#include "support/window_test_support.h"
#include "window/message_loop.h"

namespace quorvel::testing {
namespace {

// Milliseconds from the performance counter. The counts-per-millisecond factor is read once, on
// the first call.
double NowMs() {
  static const double perMs = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / perMs;
}

// Pumps messages until `until` (a NowMs time) and returns when each expiry of
// the timer's system timer was dispatched.
std::vector<double> PumpRecordingTicks(HWND timerWindow, double until) {
  std::vector<double> ticks;
  MSG message;
  for (;;) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // WM_QUIT is dropped instead of ending the pump, so the loop always runs until `until`.
      if (message.message == WM_QUIT) continue;
      // Only this timer window's system timer is timestamped. Every message is still dispatched,
      // so the tick handler runs as usual.
      if (message.message == WM_TIMER && message.hwnd == timerWindow &&
          message.wParam == Timer::kSystemTimerId) {
        ticks.push_back(NowMs());
      }
      DispatchOne(message);
    }
    const double now = NowMs();
    if (now >= until) return ticks;
    // Waits for new input or until `until`. The + 1 stops a fractional remainder such as 0.4 from
    // truncating to a zero wait that would spin.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(until - now) + 1, QS_ALLINPUT);
  }
}

// ---------------------------------------------------------------- Timer

using TimerKind = LoadedWindowTest;

TEST_F(TimerKind, WritingTheStoredPeriodLeavesTheCountdownRunning) {
  Timer& timer = form().时钟1;
  const double start = NowMs();
  timer.SetPeriod(400);
  // Nothing may fire in the first 250 of the 400 period; otherwise the rewrite would not fall
  // inside a running countdown.
  EXPECT_TRUE(PumpRecordingTicks(timer.Handle(), start + 250).empty());
  const double rewrite = NowMs();
  timer.SetPeriod(400);
  EXPECT_EQ(timer.Period(), 400);
  // An undisturbed tick comes about 150 after the rewrite and a restarted one about 400 after it;
  // the bound of 325 lies between them.
  const std::vector<double> ticks = PumpRecordingTicks(timer.Handle(), rewrite + 1500);
  ASSERT_FALSE(ticks.empty());
  // Undisturbed, the first expiry is due 400 ms after the first write; a
  // restart would push it to 400 ms after the second one.
  EXPECT_LT(ticks.front() - rewrite, 400 - 75) << "the second write restarted the countdown";
}

TEST_F(TimerKind, NewPeriodRestartsTheCountdownFromTheWrite) {
  Timer& timer = form().时钟1;
  const double start = NowMs();
  timer.SetPeriod(400);
  EXPECT_TRUE(PumpRecordingTicks(timer.Handle(), start + 250).empty());
  const double rewrite = NowMs();
  timer.SetPeriod(300);
  EXPECT_EQ(timer.Period(), 300);
  // The bound of 250 lies between the roughly 150 the old countdown would give and the 300 a
  // restart gives.
  const std::vector<double> ticks = PumpRecordingTicks(timer.Handle(), rewrite + 1500);
  ASSERT_FALSE(ticks.empty());
  // Kept running, the old countdown would expire 150 ms after the write.
  EXPECT_GT(ticks.front() - rewrite, 300 - 50) << "the old countdown was not restarted";
}

TEST_F(TimerKind, ZeroOrNegativePeriodStopsAndReadsZero) {
  Timer& timer = form().时钟1;
  // Every value from 0 down to INT32_MIN must read back as 0 and fire nothing for 150.
  for (const std::int32_t stop : {0, -1, -16, INT32_MIN}) {
    SCOPED_TRACE(stop);
    // Each round starts from a running 20, so the stop is a real change.
    timer.SetPeriod(20);
    EXPECT_EQ(timer.Period(), 20);
    timer.SetPeriod(stop);
    EXPECT_EQ(timer.Period(), 0);
    EXPECT_TRUE(PumpRecordingTicks(timer.Handle(), NowMs() + 150).empty());
    // A stopped timer stays stopped.
    timer.SetPeriod(stop);
    EXPECT_EQ(timer.Period(), 0);
  }
}

TEST_F(TimerKind, ExpiriesRaiseTheTickUntilStopped) {
  Timer& timer = form().时钟1;
  form().标签11.SetCaption("marker");
  timer.SetPeriod(20);
  // The tick handler rewrites 标签11, so any text other than "marker" shows that a tick ran.
  EXPECT_TRUE(PumpUntil([&] { return WindowText(form().标签11.Handle()) != "marker"; }));
  timer.SetPeriod(0);
  // The 50 spent pumping drains any WM_TIMER already queued before the marker is set again.
  PumpMessagesFor(50);
  form().标签11.SetCaption("marker");
  PumpMessagesFor(150);
  EXPECT_EQ(WindowText(form().标签11.Handle()), "marker");
}

// ---------------------------------------------------------------- SliderBar

using SliderBarKind = LoadedWindowTest;

LRESULT Ask(const SliderBar& slider, UINT message) {
  return SendMessageW(slider.Handle(), message, 0, 0);
}

// Sends the same WM_HSCROLL, carrying the slider's handle, that the track bar sends its parent.
// The thumb is not moved.
void Notify(const SliderBar& slider, int code) {
  SendMessageW(GetParent(slider.Handle()), WM_HSCROLL, MAKEWPARAM(code, 0),
               reinterpret_cast<LPARAM>(slider.Handle()));
}

TEST_F(SliderBarKind, PositionWriteRaisesNoEventAndClampsTheThumb) {
  SliderBar& slider = form().滑块条1;
  struct Case {
    std::int32_t written, stored, thumb;
  };
  // 40000 is stored as 32767 and -3 as 0, while the thumb stays within 1..7, so a stored 0 puts it
  // at 1.
  for (const Case& c :
       {Case{5, 5, 5}, Case{7, 7, 7}, Case{40000, 32767, 7}, Case{-3, 0, 1}, Case{0, 0, 1}}) {
    SCOPED_TRACE(c.written);
    slider.SetPosition(c.written);
    // Gives any handler the write might have queued a chance to run before the checks.
    PumpMessagesFor(10);
    EXPECT_EQ(slider.Position(), c.stored);
    EXPECT_EQ(Ask(slider, TBM_GETPOS), c.thumb);
    // The frame-rate handler did not run: sampling is still stopped.
    EXPECT_EQ(form().时钟1.Period(), 0);
    EXPECT_EQ(WindowText(form().标签10.Handle()), "0");
  }
}

TEST_F(SliderBarKind, BandRunsFromStartToStartPlusLengthClampedIntoTheRange) {
  struct Case {
    SliderBar* slider;
    std::int32_t length, stored, selStart, selEnd;
  };
  SliderBar* rate = &form().滑块条1;     // range 1..7, start 0
  SliderBar* opacity = &form().滑块条2;  // range 155..255, start 0
  // The band end is the start plus the length, clamped into the range: opacity 200 ends at 200,
  // 300 at 255, and a start of 0 is raised to each minimum.
  const Case cases[] = {
      {rate, 0, 0, 1, 1},
      {rate, 3, 3, 1, 3},
      {rate, 7, 7, 1, 7},
      {rate, 100, 100, 1, 7},
      {rate, -5, 0, 1, 1},
      {opacity, 0, 0, 155, 155},
      {opacity, 200, 200, 155, 200},
      {opacity, 255, 255, 155, 255},
      {opacity, 300, 300, 155, 255},
      {opacity, 40000, 32767, 155, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.slider == rate ? "rate " : "opacity ") << c.length);
    c.slider->SetSelectionLength(c.length);
    EXPECT_EQ(c.slider->SelectionLength(), c.stored);
    EXPECT_EQ(Ask(*c.slider, TBM_GETSELSTART), c.selStart);
    EXPECT_EQ(Ask(*c.slider, TBM_GETSELEND), c.selEnd);
  }
}

TEST_F(SliderBarKind, EveryMovementNotificationExceptEndTrackRaisesTheEvent) {
  SliderBar& slider = form().滑块条1;
  for (const int code : {TB_LINEUP, TB_LINEDOWN, TB_PAGEUP, TB_PAGEDOWN, TB_THUMBPOSITION,
                         TB_THUMBTRACK, TB_TOP, TB_BOTTOM}) {
    SCOPED_TRACE(code);
    form().时钟1.SetPeriod(0);
    form().标签10.SetCaption("marker");
    // TBM_SETPOS moves the thumb without a notification, so only Notify raises the event.
    SendMessageW(slider.Handle(), TBM_SETPOS, TRUE, 3);
    Notify(slider, code);
    // The position is read from the track bar before the handler runs.
    EXPECT_EQ(slider.Position(), 3);
    // Position 3 means rate 20, so the period is 1000 / 20 = 50.
    EXPECT_EQ(form().时钟1.Period(), 50);
    EXPECT_EQ(WindowText(form().标签10.Handle()), "20");
  }
  // Leaves sampling stopped.
  form().时钟1.SetPeriod(0);
}

TEST_F(SliderBarKind, EndTrackRaisesNothingAndRepeatedPositionsStillDo) {
  SliderBar& slider = form().滑块条1;
  SendMessageW(slider.Handle(), TBM_SETPOS, TRUE, 3);
  Notify(slider, TB_ENDTRACK);
  // With no event, the stored position is not refreshed from the thumb: it stays 1 while the thumb
  // sits at 3.
  EXPECT_EQ(slider.Position(), 1);
  EXPECT_EQ(form().时钟1.Period(), 0);
  EXPECT_EQ(WindowText(form().标签10.Handle()), "0");

  Notify(slider, TB_THUMBPOSITION);
  ASSERT_EQ(WindowText(form().标签10.Handle()), "20");
  // A release where the thumb already is raises the event again.
  form().标签10.SetCaption("marker");
  Notify(slider, TB_THUMBPOSITION);
  EXPECT_EQ(WindowText(form().标签10.Handle()), "20");
  form().时钟1.SetPeriod(0);
}

// ---------------------------------------------------------------- ColorPicker

using ColorPickerKind = LoadedWindowTest;

// What the swatch's own surface holds at a client point, read without pumping.
COLORREF SurfacePixel(HWND window, POINT at) {
  // Reading through the swatch's own DC gives what it drew on its surface, before the screen shows
  // its key colour.
  const ScopedGetDC dc(window);
  return GetPixel(dc.get(), at.x, at.y);
}

TEST_F(ColorPickerKind, ColourWriteRepaintsAtOnceWithoutRaisingTheEvent) {
  ShowLoadedWindow();
  ASSERT_EQ(form().时钟1.Period(), 0);  // stopped: the chosen-colour handler would act
  HWND swatch = form().颜色选择器2.Handle();
  RECT place;
  GetWindowRect(swatch, &place);
  // inside is a screen point 20 in from the swatch's left edge at half its height; insideClient is
  // the same offset taken from the window rectangle's origin.
  const POINT inside{place.left + 20, (place.top + place.bottom) / 2};
  const POINT insideClient{20, (place.bottom - place.top) / 2};
  // The last colour is checked only on the surface, because the screen check below skips it.
  for (const ColorValue colour : {0x563412, 0, 16777215, 16450300}) {
    SCOPED_TRACE(colour);
    form().颜色选择器2.SetColour(colour);
    // Drawn inside the write, not left to a later paint.
    EXPECT_EQ(SurfacePixel(swatch, insideClient), ToColorRef(colour));
    // No region is left waiting for WM_PAINT, which shows the drawing happened during the write.
    EXPECT_EQ(GetUpdateRect(swatch, nullptr, FALSE), FALSE);
    PumpMessagesFor(30);
    // The window's own key colour shows what lies behind the window instead.
    if (colour != 16450300) {
      const COLORREF shown = ScreenPixel(inside);
      const COLORREF written = ToColorRef(colour);
      // The channel differences between shown and written may add up to 24 at most.
      EXPECT_LE(std::abs(GetRValue(shown) - GetRValue(written)) +
                    std::abs(GetGValue(shown) - GetGValue(written)) +
                    std::abs(GetBValue(shown) - GetBValue(written)),
                24)
          << std::hex << shown;
    }
    EXPECT_EQ(form().颜色选择器2.Colour(), colour);
    // These readouts staying at "0" show that the chosen-colour handler did not run.
    for (Label* readout :
         {&form().标签12, &form().标签13, &form().标签14, &form().标签16, &form().标签18}) {
      EXPECT_EQ(WindowText(readout->Handle()), "0");
    }
  }
}

// ---------------------------------------------------------------- EditBox

using EditBoxKind = LoadedWindowTest;

TEST_F(EditBoxKind, HoldsAtMostThreeBytesOfCodePage936) {
  struct Case {
    const wchar_t* typed;
    const char* text;
  };
  // The cap is three bytes. "2559" stops at 255. After a full-width digit (two bytes) only one
  // more byte fits. Two full-width digits would need four, so the second one is refused.
  const Case cases[] = {
      {L"2559", "255"},
      {L"\xFF11"
       L"55",
       "\xA3\xB1"
       "5"},  // a full-width digit takes two bytes
      {L"\xFF11\xFF12", "\xA3\xB1"},
      {L"ab#x", "ab#"},    // no input filter, only the byte count
      {L"255\b9", "259"},  // a deletion makes room again
  };
  EditBox& box = form().编辑框1;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    // Each case starts from an empty box, so its byte count begins at 0.
    SetWindowTextW(box.Handle(), L"");
    for (const wchar_t* p = c.typed; *p != L'\0'; ++p) {
      SendMessageW(box.Handle(), WM_CHAR, *p, 1);
    }
    EXPECT_EQ(box.Text(), c.text);
    EXPECT_EQ(WindowText(box.Handle()), c.text);
  }
}

TEST_F(EditBoxKind, TypingOverASelectionCountsWhatRemains) {
  EditBox& box = form().编辑框2;
  for (const wchar_t ch : {L'2', L'5', L'5'}) SendMessageW(box.Handle(), WM_CHAR, ch, 1);
  // Typing 7 over the whole selection replaces 255, so what is counted is the remainder plus the
  // new character: 1 byte.
  SendMessageW(box.Handle(), EM_SETSEL, 0, -1);
  SendMessageW(box.Handle(), WM_CHAR, L'7', 1);
  EXPECT_EQ(box.Text(), "7");
  // Replacing the single 7 with a full-width digit leaves 2 bytes, within the limit.
  SendMessageW(box.Handle(), EM_SETSEL, 0, 1);
  SendMessageW(box.Handle(), WM_CHAR, 0xFF11, 1);
  EXPECT_EQ(box.Text(), "\xA3\xB1");
}

// ---------------------------------------------------------------- CheckBox

using CheckBoxKind = LoadedWindowTest;

bool Topmost(HWND window) { return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

TEST_F(CheckBoxKind, ClickHandlerReadsTheNewState) {
  ShowLoadedWindow();
  HWND box = form().选择框1.Handle();
  HWND window = form().window.Handle();
  ASSERT_FALSE(Topmost(window));

  SendMessageW(box, BM_CLICK, 0, 0);
  // The pump lets any work the click handler left queued finish before the state is read.
  PumpMessagesFor(20);
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(form().选择框1.Checked(), 1);
  // Both the native extended style and the form's AlwaysOnTop must follow the check box.
  EXPECT_TRUE(Topmost(window));
  EXPECT_EQ(form().window.AlwaysOnTop(), 1);

  SendMessageW(box, BM_CLICK, 0, 0);
  PumpMessagesFor(20);
  EXPECT_EQ(form().选择框1.Checked(), 0);
  EXPECT_FALSE(Topmost(window));
  EXPECT_EQ(form().window.AlwaysOnTop(), 0);
}

}  // namespace
}  // namespace quorvel::testing
