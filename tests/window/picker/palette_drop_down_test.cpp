// The swatch's drop-down against the real pop-up: choices by mouse, keys and
// the colour dialog, the cancels, the event it raises and what it leaves behind.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/text_conversion.h"
#include "support/colour_patch.h"
#include "window/picker/picker_support.h"

namespace quorvel::testing {
namespace {

// Packed as red + green * 256 + blue * 65536, this is 128 * 256 + 128 * 65536 = 8421376, which the
// readouts show as 0, 128, 128 and #008080; the swatch holds it when a test starts, as the ASSERT
// in the re-raise test relies on.
constexpr ColorValue kDeepCyan = 8421376;  // cell 4, 深青, the definition's colour
constexpr ColorValue kRed = 255;           // cell 13
// Zero-based indexes for EntryCentre and PaletteEntries(), one less than the cell numbers in the
// comments above.
constexpr int kDeepCyanCell = 3;
constexpr int kRedCell = 12;

using Step = DropDownScript::Step;

// Tooltip texts come back wide; converted here so they compare with the narrow tooltip strings of
// PaletteEntries().
std::string WindowTextFromWide(const wchar_t* text) { return GbkFromWide(text); }

// Posts move, press and release at the entry's centre in pop-up client coordinates and reports
// done at once; the pop-up's loop handles them after this tick returns. DropDownScript starts no
// step before the pop-up is found.
Step ClickEntry(int entry) {
  return [entry] {
    PostClick(FindPalettePopup(), EntryCentre(entry));
    return true;
  };
}

// Done at once like ClickEntry: the key is only posted, and the next step waits for the next timer
// tick.
Step Key(WORD key) {
  return [key] {
    PostKey(key);
    return true;
  };
}

// Waits for the colour dialog, then presses one of its buttons.
Step AnswerDialog(int button) {
  // Returns false until the dialog exists, so the script retries on each tick; if it never appears
  // the script's deadline cancels everything and Run reports failure.
  return [button] {
    HWND dialog = FindColourDialog();
    if (dialog == nullptr) return false;
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    return true;
  };
}

// Every test starts from the loaded window shown, its swatch holding kDeepCyan and sampling
// stopped.
class DropDown : public LoadedWindowTest {
 protected:
  void SetUp() override {
    LoadedWindowTest::SetUp();
    // Keep the real pointer off the pop-up, so that only the test's own
    // messages move the highlight.
    SetCursorPos(0, 0);
    ShowLoadedWindow();
  }

  ColorValue Swatch() { return form().颜色选择器2.Colour(); }
  std::string Shown(const Label& label) { return WindowText(label.Handle()); }
  // Sets the five readouts a choice writes to a text no choice produces, so each later write
  // changes the text and reaches ReadoutLog.
  void MarkReadouts() {
    for (Label* label :
         {&form().标签18, &form().标签12, &form().标签13, &form().标签14, &form().标签16}) {
      label->SetCaption("marker");
    }
  }
  // Arguments follow the order of the form's readouts: value 标签18, then red 标签12, green 标签13, blue
  // 标签14 and HTML 标签16.
  void ExpectReadouts(const char* value, const char* r, const char* g, const char* b,
                      const char* html) {
    EXPECT_EQ(Shown(form().标签18), value);
    EXPECT_EQ(Shown(form().标签12), r);
    EXPECT_EQ(Shown(form().标签13), g);
    EXPECT_EQ(Shown(form().标签14), b);
    EXPECT_EQ(Shown(form().标签16), html);
  }
};

// The first step runs inside the pop-up's loop, so the rectangle and capture are read while it is
// open; Escape then closes it.
TEST_F(DropDown, OpensUnderTheSwatchWithTheCaptureAndClosesAfterwards) {
  RECT swatch;
  GetWindowRect(form().颜色选择器2.Handle(), &swatch);
  RECT popup{};
  bool captured = false;
  EXPECT_TRUE(DropDownScript::Run({[&] {
                                     GetWindowRect(FindPalettePopup(), &popup);
                                     captured = GetCapture() == FindPalettePopup();
                                     return true;
                                   },
                                   Key(VK_ESCAPE)}));
  EXPECT_EQ(popup.left, swatch.left);
  EXPECT_EQ(popup.top, swatch.bottom);
  // The expected size comes from the same layout the pop-up is built from, at the form's scale.
  const SIZE size = MakePaletteLayout(form().scale).Size();
  EXPECT_EQ(popup.right - popup.left, size.cx);
  EXPECT_EQ(popup.bottom - popup.top, size.cy);
  EXPECT_TRUE(captured);
  // FindWindowW rather than FindPalettePopup, so a hidden but still existing pop-up also fails.
  EXPECT_EQ(FindWindowW(kPalettePopupClass, nullptr), nullptr) << "the pop-up outlived its choice";
}

// The bounds checked are rcMonitor, the whole monitor, not its work area.
TEST_F(DropDown, StaysOnTheMonitorNearItsCorner) {
  HWND main = form().window.Handle();
  MONITORINFO monitor{sizeof monitor};
  GetMonitorInfoW(MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT work = monitor.rcMonitor;
  // Only the swatch's left part stays on the screen, near its bottom-right corner.
  SetWindowPos(main, nullptr, work.right - 60, work.bottom - 150, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Lets the move be handled before the click reads the swatch's new place.
  PumpMessagesFor(50);
  RECT popup{};
  EXPECT_TRUE(DropDownScript::Run({[&] {
                                     GetWindowRect(FindPalettePopup(), &popup);
                                     return true;
                                   },
                                   Key(VK_ESCAPE)}));
  EXPECT_GE(popup.left, work.left);
  EXPECT_GE(popup.top, work.top);
  EXPECT_LE(popup.right, work.right);
  EXPECT_LE(popup.bottom, work.bottom);
  const SIZE size = MakePaletteLayout(form().scale).Size();
  // Only the width is compared here: the pop-up must be moved onto the screen, not narrowed to
  // fit.
  EXPECT_EQ(popup.right - popup.left, size.cx);
}

// Sees the pop-up's last message from outside its own procedure.
struct LastMessageProbe {
  // The pop-up's own procedure, replaced by Proc in the test; Proc calls it first so every message
  // is handled as before and only WM_NCDESTROY is inspected afterwards. Static because a WNDPROC
  // carries no context.
  static inline WNDPROC original = nullptr;
  static inline bool seen = false;
  // Starts at -1 so that a read which never happened differs from the 0 the test expects.
  static inline LONG_PTR userDataAfter = -1;
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcW(original, window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      seen = true;
      userDataAfter = GetWindowLongPtrW(window, GWLP_USERDATA);
    }
    return result;
  }
};

TEST_F(DropDown, ItsLastMessageIsHandledOnItsOwnWindow) {
  // Subclassed from inside the loop, where the pop-up exists; the probe then sees its destruction
  // after Escape.
  EXPECT_TRUE(DropDownScript::Run({[] {
                                     LastMessageProbe::original =
                                         reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                                             FindPalettePopup(), GWLP_WNDPROC,
                                             reinterpret_cast<LONG_PTR>(&LastMessageProbe::Proc)));
                                     return true;
                                   },
                                   Key(VK_ESCAPE)}));
  EXPECT_TRUE(LastMessageProbe::seen);
  // Handled on a null handle, the window would keep pointing at the gone pop-up.
  EXPECT_EQ(LastMessageProbe::userDataAfter, 0);
}

TEST_F(DropDown, ColourDialogOpensWithTheBasicColoursOnly) {
  bool defineEnabled = false;
  // The dialog is found as a visible window of class #32770 owned by the pop-up, so the pop-up has
  // to stay alive while the dialog runs.
  EXPECT_TRUE(DropDownScript::Run({ClickEntry(kMoreColoursEntry),
                                   [&] {
                                     HWND dialog = FindColourDialog();
                                     if (dialog == nullptr) return false;
                                     // "Define custom colours" is enabled only while the dialog is
                                     // not expanded.
                                     defineEnabled =
                                         IsWindowEnabled(GetDlgItem(dialog, 719)) != FALSE;
                                     return true;
                                   },
                                   AnswerDialog(IDCANCEL)}));
  EXPECT_TRUE(defineEnabled);
}

// The tooltip window that the open pop-up owns.
HWND PopupTooltip() { return FindOwnedWindow(FindPalettePopup(), TOOLTIPS_CLASSW, false); }

// The tooltip control is taken from the pop-up while it is open; each tool's rectangle and text
// are copied out, then compared after Escape.
TEST_F(DropDown, EveryCellHasItsColoursNameAsTooltipOverIt) {
  std::vector<std::pair<RECT, std::string>> tools;
  EXPECT_TRUE(DropDownScript::Run(
      {[&] {
         HWND tooltip = PopupTooltip();
         if (tooltip == nullptr) return false;
         const int count = static_cast<int>(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
         for (int i = 0; i < count; ++i) {
           // TTM_ENUMTOOLSW writes the tool's text into this buffer through lpszText.
           wchar_t text[80] = {};
           TTTOOLINFOW tool{};
           tool.cbSize = TTTOOLINFOW_V2_SIZE;
           tool.lpszText = text;
           SendMessageW(tooltip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&tool));
           tools.push_back({tool.rect, WindowTextFromWide(text)});
         }
         return true;
       },
       Key(VK_ESCAPE)}));
  // ASSERT, so the loop below never indexes past what was read; it also requires the tools to be
  // enumerated in cell order.
  ASSERT_EQ(tools.size(), static_cast<std::size_t>(kPaletteCellCount));
  const PaletteLayout layout = MakePaletteLayout(form().scale);
  for (int cell = 0; cell < kPaletteCellCount; ++cell) {
    SCOPED_TRACE(cell + 1);
    const RECT expected = layout.Cell(cell);
    EXPECT_TRUE(EqualRect(&tools[static_cast<std::size_t>(cell)].first, &expected));
    EXPECT_EQ(tools[static_cast<std::size_t>(cell)].second,
              PaletteEntries()[static_cast<std::size_t>(cell)].tooltip);
  }
}

// Pixels of the open pop-up, taken from the screen once it has been drawn.
struct PopupPixels {
  // One sample per cell, taken two pixels in from the cell's top-left corner, where a marking
  // would show instead of the cell's colour.
  COLORREF cellFill[kPaletteCellCount];
  COLORREF buttonCorner;
};

// Free function, so it reaches the form through Form(). The counter lives in the mutable lambda:
// the first four ticks of the 30 ms script timer return false, giving the pop-up time to paint
// before the screen is read.
DropDownScript::Step Capture(PopupPixels& pixels) {
  return [&pixels, waited = 0]() mutable {
    if (++waited < 5) return false;  // let the drawing reach the screen
    HWND popup = FindPalettePopup();
    const PaletteLayout layout = MakePaletteLayout(Form().scale);
    auto screen = [popup](int x, int y) {
      POINT at{x, y};
      ClientToScreen(popup, &at);
      return ScreenPixel(at);
    };
    for (int cell = 0; cell < kPaletteCellCount; ++cell) {
      const RECT rect = layout.Cell(cell);
      pixels.cellFill[cell] =
          screen(rect.left + 2, rect.top + 2);  // between the edge and the colour
    }
    const RECT button = layout.Button();
    pixels.buttonCorner = screen(button.left, button.top);
    return true;
  };
}

// The pop-up opened on kDeepCyan gives onCell, one opened on a colour in no cell gives onNone;
// onNone's first cell serves as the unmarked look.
TEST_F(DropDown, TheCurrentCellOrElseTheButtonIsMarked) {
  PopupPixels onCell{};
  PopupPixels onNone{};
  EXPECT_TRUE(DropDownScript::Run({Capture(onCell), Key(VK_ESCAPE)}));  // 深青, cell 4
  // 12 + 34 * 256 + 56 * 65536 = 3678732, which matches no palette cell.
  form().颜色选择器2.SetColour(12 + 34 * 256 + 56 * 65536);             // in no cell
  EXPECT_TRUE(DropDownScript::Run({Capture(onNone), Key(VK_ESCAPE)}));

  const COLORREF plain = onNone.cellFill[0];
  for (int cell = 0; cell < kPaletteCellCount; ++cell) {
    SCOPED_TRACE(cell + 1);
    EXPECT_EQ(onNone.cellFill[cell], plain) << "no cell is marked";
    if (cell == kDeepCyanCell) {
      EXPECT_NE(onCell.cellFill[cell], plain) << "the current cell is marked";
    } else {
      EXPECT_EQ(onCell.cellFill[cell], plain);
    }
  }
  EXPECT_NE(onNone.buttonCorner, onCell.buttonCorner)
      << "the button is marked only when no cell matches";
}

TEST_F(DropDown, DownFromEveryColumnReachesTheButtonAndUpReturnsToThatColumn) {
  // From the first row: down four times is the last row or the button, then up
  // comes back to the column it left from, in the last row that has it.
  for (int column = 0; column < kPaletteColumns; ++column) {
    SCOPED_TRACE(column);
    // Opening on the column's first-row cell makes the keys move from there.
    form().颜色选择器2.SetColour(PaletteEntries()[static_cast<std::size_t>(column)].colour);
    std::vector<Step> steps;
    // The right side counts the cells in the last row. For example, column 0: five downs go
    // through the four lower rows and onto the button, and up returns to entry 0 + 4 *
    // kPaletteColumns. A column with no last-row cell reaches the button after four downs.
    const int downs = column < kPaletteCellCount - (kPaletteRows - 1) * kPaletteColumns ? 5 : 4;
    for (int i = 0; i < downs; ++i) steps.push_back(Key(VK_DOWN));
    steps.push_back(Key(VK_UP));
    steps.push_back(Key(VK_RETURN));
    EXPECT_TRUE(DropDownScript::Run(steps));
    // The 4 here stands for the same count of last-row cells as the expression above; both have to
    // change together.
    const int lastRowWithColumn = column + (column < 4 ? 4 : 3) * kPaletteColumns;
    EXPECT_EQ(Swatch(), PaletteEntries()[static_cast<std::size_t>(lastRowWithColumn)].colour);
  }
}

TEST_F(DropDown, ClickOnACellChoosesItAndFillsTheReadoutsOnce) {
  // Starting on red makes the choice a real change, so every readout write is seen.
  form().颜色选择器2.SetColour(kRed);
  MarkReadouts();  // every readout changes, so every write shows
  ReadoutLog log(form());
  EXPECT_TRUE(DropDownScript::Run({ClickEntry(kDeepCyanCell)}));
  EXPECT_EQ(Swatch(), kDeepCyan);
  ExpectReadouts("8421376", "0", "128", "128", "#008080");
  EXPECT_EQ(log.Writes(), (std::vector<std::string>{"18", "12", "13", "14", "16"}));
}

TEST_F(DropDown, ChoosingTheColourTheSwatchHoldsRaisesTheEventAgain) {
  ASSERT_EQ(Swatch(), kDeepCyan);
  MarkReadouts();
  ReadoutLog log(form());
  EXPECT_TRUE(DropDownScript::Run({ClickEntry(kDeepCyanCell)}));
  EXPECT_EQ(Swatch(), kDeepCyan);
  ExpectReadouts("8421376", "0", "128", "128", "#008080");
  // Counted on 标签18, the first readout the handler writes, so exactly one write there means one
  // raised event.
  EXPECT_EQ(log.CountOf("18"), 1);

  // And once more for a second choice: one event per choice. Marked again,
  // since a readout write of the text it already shows sends nothing.
  MarkReadouts();
  log.Clear();
  EXPECT_TRUE(DropDownScript::Run({ClickEntry(kDeepCyanCell)}));
  EXPECT_EQ(log.CountOf("18"), 1);
}

TEST_F(DropDown, TheHandlerRunsWhileThePopupIsStillOpen) {
  // Seen from the readout that the handler writes first.
  struct Probe {
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR open) {
      if (message == WM_SETTEXT) *reinterpret_cast<bool*>(open) = FindPalettePopup() != nullptr;
      return DefSubclassProc(window, message, wParam, lParam);
    }
  };
  bool popupOpen = false;
  SetWindowSubclass(form().标签18.Handle(), &Probe::Proc, 1,
                    reinterpret_cast<DWORD_PTR>(&popupOpen));
  EXPECT_TRUE(DropDownScript::Run({ClickEntry(kRedCell)}));
  // Removed before the bool goes out of scope, so no later write reaches a dead pointer.
  RemoveWindowSubclass(form().标签18.Handle(), &Probe::Proc, 1);
  EXPECT_TRUE(popupOpen);
  EXPECT_EQ(Swatch(), kRed);
}

TEST_F(DropDown, KeysMoveTheHighlightAndEnterOrSpaceChoose) {
  struct Case {
    const char* path;
    std::vector<WORD> keys;
    ColorValue chosen;
  };
  const Case cases[] = {
      // Nothing highlighted yet: the colour the drop-down opened with.
      {"enter alone", {VK_RETURN}, kDeepCyan},
      {"right, down", {VK_RIGHT, VK_DOWN, VK_RETURN}, 255 * 256 + 255 * 65536},  // 艳青
      {"left, space", {VK_LEFT, VK_SPACE}, 128 * 256},                           // 墨绿
      {"left from the first cell",
       {VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_RIGHT, VK_RETURN},
       0},  // 黑色
      // Down past the last row reaches the button and up comes back to the column.
      {"down to the button, up",
       {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_RETURN},
       144 + 255 * 65536},  // 紫色
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Reset for each case, since the previous case changed the swatch; every path then starts from
    // cell 4.
    form().颜色选择器2.SetColour(kDeepCyan);
    ReadoutLog log(form());
    std::vector<Step> steps;
    for (WORD key : c.keys) steps.push_back(Key(key));
    EXPECT_TRUE(DropDownScript::Run(steps));
    EXPECT_EQ(Swatch(), c.chosen);
    // One value write per case: moving the highlight writes nothing, only the choosing key does.
    EXPECT_EQ(log.CountOf("18"), 1);
  }
}

TEST_F(DropDown, HighlightingNeverChangesTheSwatch) {
  std::vector<ColorValue> seen;
  auto look = [&] {
    // Pumping handles the posted move or key before the swatch is read, so the read sees the
    // highlight already moved.
    PumpMessagesFor(0);
    seen.push_back(Swatch());
    return true;
  };
  auto hover = [](int entry) -> Step {
    // A move with no button pressed only highlights; nothing is chosen.
    return [entry] {
      PostMessageW(FindPalettePopup(), WM_MOUSEMOVE, 0, At(EntryCentre(entry)));
      return true;
    };
  };
  ReadoutLog log(form());
  EXPECT_TRUE(DropDownScript::Run(
      {hover(kRedCell), look, Key(VK_DOWN), look, hover(kMoreColoursEntry), look, Key(VK_ESCAPE)}));
  EXPECT_EQ(seen, (std::vector<ColorValue>{kDeepCyan, kDeepCyan, kDeepCyan}));
  EXPECT_EQ(Swatch(), kDeepCyan);
  EXPECT_TRUE(log.Writes().empty());
}

TEST_F(DropDown, ReleaseOverTheMarginTakesTheLastHighlightedEntry) {
  ReadoutLog log(form());
  // Inside the pop-up's client area but on no entry, so the release falls on no cell of its own.
  const POINT margin{1, 1};
  EXPECT_TRUE(DropDownScript::Run({[] {
                                     PostMessageW(FindPalettePopup(), WM_MOUSEMOVE, 0,
                                                  At(EntryCentre(kRedCell)));
                                     return true;
                                   },
                                   [margin] {
                                     PostClick(FindPalettePopup(), margin);
                                     return true;
                                   }}));
  EXPECT_EQ(Swatch(), kRed);
  EXPECT_EQ(log.CountOf("18"), 1);
}

TEST_F(DropDown, CancelsLeaveSwatchAndReadoutsAsTheyWere) {
  struct Case {
    const char* how;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"escape", {Key(VK_DOWN), Key(VK_ESCAPE)}},
      {"release outside",
       {[] {
          PostMessageW(FindPalettePopup(), WM_MOUSEMOVE, 0, At(EntryCentre(kRedCell)));
          return true;
        },
        [] {
          // Left of the pop-up's client area; through the capture this reaches the pop-up as a
          // release elsewhere on the screen.
          PostClick(FindPalettePopup(), {-30, 40});
          return true;
        }}},
      {"another application activated", {[] {
         // Sent directly, as the system would when another application is activated.
         SendMessageW(FindPalettePopup(), WM_ACTIVATEAPP, FALSE, 0);
         return true;
       }}},
      {"capture taken away", {[] {
         // Taking the capture for another window of the form makes the pop-up lose it while open.
         SetCapture(Form().标签1.Handle());
         return true;
       }}},
      {"colour dialog cancelled", {ClickEntry(kMoreColoursEntry), AnswerDialog(IDCANCEL)}},
      {"colour dialog cancelled from the keyboard",
       {Key(VK_UP), Key(VK_RETURN), AnswerDialog(IDCANCEL)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    MarkReadouts();
    ReadoutLog log(form());
    EXPECT_TRUE(DropDownScript::Run(c.steps));
    // The capture case leaves the capture on 标签1; released so the next case starts without it.
    ReleaseCapture();
    EXPECT_EQ(Swatch(), kDeepCyan);
    EXPECT_TRUE(log.Writes().empty());
    ExpectReadouts("marker", "marker", "marker", "marker", "marker");
    EXPECT_EQ(FindWindowW(kPalettePopupClass, nullptr), nullptr);
    // No cancel path, the dialog's included, may leave the main window disabled.
    EXPECT_TRUE(IsWindowEnabled(form().window.Handle()));
  }
}

TEST_F(DropDown, ColourDialogOkChoosesItsColour) {
  form().颜色选择器2.SetColour(12 + 34 * 256 + 56 * 65536);  // in no cell
  ReadoutLog log(form());
  EXPECT_TRUE(DropDownScript::Run({ClickEntry(kMoreColoursEntry), AnswerDialog(IDOK)}));
  // Opened on the remembered colour, so OK as it stands gives that colour back.
  EXPECT_EQ(Swatch(), 12 + 34 * 256 + 56 * 65536);
  // 12, 34 and 56 are 0C, 22 and 38 in hex, so the HTML readout is #0C2238 and the value 3678732.
  ExpectReadouts("3678732", "12", "34", "56", "#0C2238");
  EXPECT_EQ(log.CountOf("18"), 1);
  EXPECT_TRUE(IsWindowEnabled(form().window.Handle()));
}

TEST_F(DropDown, AChoiceWhileSamplingRunsShowsOnlyInTheSwatch) {
  // While sampling runs, the choice goes to the swatch alone, the same gate the manual Apply
  // button keeps.
  form().时钟1.SetPeriod(1000000);  // running, but no tick during the test
  MarkReadouts();
  ReadoutLog log(form());
  EXPECT_TRUE(DropDownScript::Run({ClickEntry(kRedCell)}));
  EXPECT_EQ(Swatch(), kRed);
  EXPECT_TRUE(log.Writes().empty());
  ExpectReadouts("marker", "marker", "marker", "marker", "marker");
}

TEST_F(DropDown, SamplingTicksGoOnWhileItIsOpen) {
  // Each tick is seen as it overwrites the marker: the pointer rests, so the
  // text it writes is the same each time.
  form().标签11.SetCaption("marker");
  // The ticks fire from the thread timer while the pop-up's loop dispatches; the step polls on
  // each script tick and ends after two overwrites of the marker.
  form().时钟1.SetPeriod(20);
  int ticks = 0;
  bool ticked = false;
  EXPECT_TRUE(DropDownScript::Run({[&] {
                                     if (form().标签11.Caption() != "marker") {
                                       ++ticks;
                                       form().标签11.SetCaption("marker");
                                     }
                                     ticked = ticks >= 2;
                                     return ticked;
                                   },
                                   Key(VK_ESCAPE)}));
  // Stopped so the ticks do not reach the next test.
  form().时钟1.SetPeriod(0);
  EXPECT_TRUE(ticked);
}

TEST_F(DropDown, ACodeWriteOfTheColourNeverRaisesTheEvent) {
  ReadoutLog log(form());
  // kRed twice covers the write of a colour the swatch already holds.
  for (const ColorValue colour : {kRed, kRed, kDeepCyan, 0, 16777215}) {
    form().颜色选择器2.SetColour(colour);
    EXPECT_EQ(Swatch(), colour);
  }
  // Gives any posted notification time to arrive before the log is checked.
  PumpMessagesFor(20);
  EXPECT_TRUE(log.Writes().empty());
}

}  // namespace
}  // namespace quorvel::testing
