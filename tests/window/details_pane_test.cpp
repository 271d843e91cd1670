// The palette window's details pane, hosted in a plain window of the test
// beside the loaded main form (the copies go through it): its notation rows,
// the contrast lines, the ramps, the keys and the menu, the layout at three
// DPIs and its handles over many colours.
#include "window/palette_window/details_pane.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "colour/contrast.h"
#include "colour/ramps.h"
#include "platform/text_conversion.h"
#include "support/clipboard_text.h"
#include "support/window_test_support.h"
#include "window/clipboard/colour_copy.h"
#include "window/settings_session/settings_session.h"

namespace quorvel::testing {
namespace {

constexpr wchar_t kSentinel[] = L"left by the test";
constexpr wchar_t kHostClass[] = L"QuorvelDetailsPaneTestHost";
constexpr ColorValue kNavy = 0x38220C;  // #0C2238
constexpr ColorValue kRed = 0x0000FF;
constexpr ColorValue kWhite = 0xFFFFFF;
constexpr ColorValue kBlack = 0;

struct Child {
  HWND window;
  std::string text;  // code page 936, as the program's texts are compared
};

// What is shown after the row's full-width colon, or after the last space.
std::string ValueOf(const std::string& text) {
  const std::string colon = GbkFromWide(L"\uFF1A");
  const std::size_t at = text.find(colon);
  if (at != std::string::npos) return text.substr(at + colon.size());
  return text.substr(text.rfind(' ') + 1);
}

ColorValue ColourOf(const std::string& text) {
  const std::optional<ColorValue> colour = ColourFromHtml(ValueOf(text));
  EXPECT_TRUE(colour) << text;
  return colour.value_or(-1);
}

class DetailsPaneTest : public LoadedWindowTest, public DetailsPaneEvents {
 protected:
  DetailsPane pane_;
  HWND host_ = nullptr;
  std::vector<ColorValue> added_;

  void AddAsked(ColorValue colour) override { added_.push_back(colour); }

  void SetUp() override {
    LoadedWindowTest::SetUp();
    WNDCLASSEXW hostClass{sizeof hostClass};
    hostClass.lpfnWndProc = &DefWindowProcW;
    hostClass.hInstance = GetModuleHandleW(nullptr);
    hostClass.lpszClassName = kHostClass;
    RegisterClassExW(&hostClass);
    host_ =
        CreateWindowExW(WS_EX_CONTROLPARENT, kHostClass, L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        40, 40, 400, 500, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(host_, nullptr);
    ASSERT_TRUE(pane_.Create(host_, 7, 96, this));
    Resize(96, 420);
    PutClipboardText(kSentinel);
  }
  void TearDown() override {
    DestroyWindow(host_);
    LoadedWindowTest::TearDown();
  }

  // The pane as the window gives it at the minimum size: its preferred width
  // and `height` 96-DPI pixels tall.
  void Resize(int dpi, int height) {
    pane_.SetDpi(dpi);
    SetWindowPos(pane_.Window(), nullptr, 0, 0, pane_.PreferredWidth(), MulDiv(height, dpi, 96),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // The pane's shown children in Tab order; with a class, only those.
  std::vector<Child> Shown(const wchar_t* className = nullptr) const {
    std::vector<Child> children;
    for (HWND child = GetWindow(pane_.Window(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t name[32] = {};
      GetClassNameW(child, name, 32);
      if (!IsWindowVisible(child)) continue;
      if (className != nullptr && lstrcmpiW(name, className) != 0) continue;
      children.push_back({child, WindowText(child)});
    }
    return children;
  }
  std::vector<Child> Buttons() const { return Shown(L"Button"); }
  // The buttons whose text starts with one of the prefixes, in order.
  std::vector<Child> ButtonsStarting(std::initializer_list<std::string_view> prefixes) const {
    std::vector<Child> found;
    for (const Child& child : Buttons()) {
      for (std::string_view prefix : prefixes) {
        if (child.text.rfind(prefix, 0) == 0) {
          found.push_back(child);
          break;
        }
      }
    }
    return found;
  }
  std::vector<Child> Ramp() const { return ButtonsStarting({"暗 ", "本色 ", "浅 "}); }
  std::vector<Child> Turns() const { return ButtonsStarting({"互补 ", "邻近 ", "三角 "}); }
  std::vector<Child> ContrastRows() const { return ButtonsStarting({"对比色 ", "白色 ", "黑色 "}); }
  // The notation rows: every button with the full-width colon.
  std::vector<Child> NotationRows() const {
    std::vector<Child> rows;
    for (const Child& child : Buttons()) {
      if (child.text.find(GbkFromWide(L"\uFF1A")) != std::string::npos) rows.push_back(child);
    }
    return rows;
  }

  static void Press(HWND window, WPARAM key) {
    SetFocus(window);
    SendMessageW(window, WM_KEYDOWN, key, 1);
    SendMessageW(window, WM_KEYUP, key, 0xC0000001);
    PumpMessagesFor(10);
  }
  static void Click(HWND window) {
    SendMessageW(window, BM_CLICK, 0, 0);
    PumpMessagesFor(10);
  }
};

// The shown notations first in the settings' order, then every other colour
// notation and the templates; the coordinates nowhere. Each row shows the
// text it copies, and a click (or Enter) copies exactly that with the colour
// into the history; a bad template shows its reason and copies nothing.
TEST_F(DetailsPaneTest, NotationRowsShowTheShownFirstAndCopyWhatTheyShow) {
  ChangeSettings(change::SetNotationsShown{{{"hsv", "coordinates", "html", "nope"}}});
  ChangeSettings(change::SetTemplates{
      {{"C#", "Color.FromArgb(%R, %G, %B)"}, {Utf8FromWide(L"坏"), "rgb(%Q)"}}});
  pane_.Show(kNavy, L"");
  const std::vector<Child> rows = NotationRows();
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0].text, "HSV：hsv(210, 79%, 22%)");
  EXPECT_EQ(rows[1].text, "HTML：#0C2238");
  EXPECT_EQ(rows[2].text, "RGB：12, 34, 56") << "the others follow in menu order";
  EXPECT_EQ(rows[rows.size() - 2].text, "C#：Color.FromArgb(12, 34, 56)");
  // Every colour notation once, each template once; no coordinates.
  std::size_t colourFormats = 0;
  for (const CopyFormat& format : AllCopyFormats()) colourFormats += format.colour ? 1 : 0;
  EXPECT_EQ(rows.size(), colourFormats);
  std::set<std::string> names;
  for (const Child& row : rows) {
    EXPECT_EQ(row.text.find("坐标"), std::string::npos);
    names.insert(row.text.substr(0, row.text.find(GbkFromWide(L"\uFF1A"))));
  }
  EXPECT_EQ(names.size(), rows.size()) << "no notation twice";

  const Child& bad = rows.back();
  EXPECT_EQ(bad.text.rfind("坏：", 0), 0u) << bad.text;
  EXPECT_FALSE(IsWindowEnabled(bad.window)) << "a bad template is not copyable";
  EXPECT_GT(ValueOf(bad.text).size(), 0u) << "it shows its reason";

  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].text);
    ChangeSettings(change::ClearHistory{});
    PutClipboardText(kSentinel);
    // Clicks, and Enter on every other row.
    if (i % 2 == 0) {
      Click(rows[i].window);
    } else {
      Press(rows[i].window, VK_RETURN);
    }
    EXPECT_EQ(ClipboardText(), ValueOf(rows[i].text));
    EXPECT_TRUE(PumpUntil([] { return HistoryColours() == std::vector<ColorValue>{kNavy}; }));
  }
}

// The contrast lines as the menu gives them: the reference colour's when one
// is set, then white and black. A click copies the line, which is no colour
// for the history.
TEST_F(DetailsPaneTest, ContrastLinesAgainstTheReferenceWhiteAndBlack) {
  pane_.Show(kWhite, L"");
  std::vector<Child> lines = ContrastRows();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "白色 对比度 1.00:1 · AA 大字 × · AA 正文 × · AAA ×");
  EXPECT_EQ(lines[1].text, "黑色 对比度 21.00:1 · AA 大字 √ · AA 正文 √ · AAA √");

  ChangeSettings(change::SetContrastReference{kRed});
  pane_.Refresh();
  lines = ContrastRows();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, JoinTexts({"对比色 #FF0000 ", ContrastLine(kWhite, kRed)}));
  EXPECT_EQ(lines[0].text, "对比色 #FF0000 对比度 3.99:1 · AA 大字 √ · AA 正文 × · AAA ×");

  ChangeSettings(change::ClearHistory{});
  Click(lines[0].window);
  EXPECT_EQ(ClipboardText(), ContrastLine(kWhite, kRed));
  PumpMessagesFor(50);
  EXPECT_TRUE(HistoryColours().empty());

  ChangeSettings(change::SetContrastReference{std::nullopt});
  pane_.Refresh();
  EXPECT_EQ(ContrastRows().size(), 2u) << "the reference's line goes with it";
}

// Nine steps darkest first, the middle one the colour itself; five turns;
// each the colour LightnessRamp and HueRotationsOf give, named with its code.
TEST_F(DetailsPaneTest, RampAndTurnsAreTheColoursNeighbours) {
  const ColorValue colours[] = {kNavy, kRed, kWhite, kBlack, 0x808080, 0xFFFF00, 0x3366CC};
  for (ColorValue colour : colours) {
    SCOPED_TRACE(FormatHtmlCode(colour));
    pane_.Show(colour, L"");
    const std::vector<Child> ramp = Ramp();
    ASSERT_EQ(ramp.size(), static_cast<std::size_t>(kRampSteps));
    const std::vector<ColorValue> expected = LightnessRamp(colour);
    const char* names[] = {"暗 4", "暗 3", "暗 2", "暗 1", "本色", "浅 1", "浅 2", "浅 3", "浅 4"};
    for (std::size_t i = 0; i < ramp.size(); ++i) {
      EXPECT_EQ(ramp[i].text, JoinTexts({names[i], " ", FormatHtmlCode(expected[i])}));
      EXPECT_EQ(ColourOf(ramp[i].text) & ~0xFFFFFF, 0);
      if (i > 0) {
        EXPECT_LE(RelativeLuminance(ColourOf(ramp[i - 1].text)),
                  RelativeLuminance(ColourOf(ramp[i].text)) + 1e-9)
            << "darkest first";
      }
    }
    EXPECT_EQ(ColourOf(ramp[4].text), colour) << "the middle step is the colour itself";

    const HueRotations turns = HueRotationsOf(colour);
    const ColorValue turned[] = {turns.complement, turns.analogous[0], turns.analogous[1],
                                 turns.triadic[0], turns.triadic[1]};
    const std::vector<Child> shown = Turns();
    ASSERT_EQ(shown.size(), std::size(turned));
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(ColourOf(shown[i].text), turned[i]);
    EXPECT_EQ(shown[0].text, JoinTexts({"互补 ", FormatHtmlCode(turns.complement)}));
  }
}

// A step or turn copies its colour in the default notation (a click, Enter
// or Space) and is asked to be added by Insert or the right-click menu;
// a notation row has no adding.
TEST_F(DetailsPaneTest, SwatchesCopyInTheDefaultNotationAndAskToBeAdded) {
  ChangeSettings(change::SetDefaultNotation{"css-rgb"});
  pane_.Show(kNavy, L"");
  const std::vector<Child> ramp = Ramp();
  const std::vector<Child> turns = Turns();
  ASSERT_EQ(ramp.size(), 9u);
  ASSERT_EQ(turns.size(), 5u);
  const auto cssRgb = [](ColorValue colour) {
    return FindCopyFormat("css-rgb")->Format({colour, 0, 0});
  };

  ChangeSettings(change::ClearHistory{});
  Click(ramp[0].window);
  EXPECT_EQ(ClipboardText(), cssRgb(ColourOf(ramp[0].text)));
  EXPECT_TRUE(PumpUntil(
      [&] { return HistoryColours() == std::vector<ColorValue>{ColourOf(ramp[0].text)}; }));
  Press(turns[0].window, VK_RETURN);
  EXPECT_EQ(ClipboardText(), cssRgb(ColourOf(turns[0].text)));
  Press(ramp[8].window, VK_SPACE);
  EXPECT_EQ(ClipboardText(), cssRgb(ColourOf(ramp[8].text)));

  Press(ramp[6].window, VK_INSERT);
  Press(NotationRows()[0].window, VK_INSERT);
  EXPECT_EQ(added_, std::vector<ColorValue>{ColourOf(ramp[6].text)});

  // The tip names the swatch and its keys.
  HWND tip = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM found) {
        wchar_t name[32] = {};
        GetClassNameW(window, name, 32);
        if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0) return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&tip));
  ASSERT_NE(tip, nullptr);
  NMTTDISPINFOW asked{};
  asked.hdr = {tip, reinterpret_cast<UINT_PTR>(ramp[6].window), TTN_GETDISPINFOW};
  asked.uFlags = TTF_IDISHWND;
  SendMessageW(pane_.Window(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&asked));
  ASSERT_NE(asked.lpszText, nullptr);
  EXPECT_EQ(GbkFromWide(asked.lpszText), ramp[6].text + "\n点击复制 · Insert 添加到列表");

  // The menu runs its own loop: the keys already waiting choose its item.
  added_.clear();
  RECT place{};
  GetWindowRect(turns[3].window, &place);
  PostMessageW(pane_.Window(), WM_KEYDOWN, VK_DOWN, 1);
  PostMessageW(pane_.Window(), WM_KEYDOWN, VK_RETURN, 1);
  SendMessageW(turns[3].window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(turns[3].window),
               MAKELPARAM(place.left + 2, place.top + 2));
  PumpMessagesFor(20);
  EXPECT_EQ(added_, std::vector<ColorValue>{ColourOf(turns[3].text)});
  // And from the menu key, under the focused swatch.
  PostMessageW(pane_.Window(), WM_KEYDOWN, VK_DOWN, 1);
  PostMessageW(pane_.Window(), WM_KEYDOWN, VK_RETURN, 1);
  SetFocus(ramp[2].window);
  SendMessageW(ramp[2].window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ramp[2].window), -1);
  PumpMessagesFor(20);
  EXPECT_EQ(added_, (std::vector<ColorValue>{ColourOf(turns[3].text), ColourOf(ramp[2].text)}));
}

// Every copyable row and swatch is reached from the keyboard: Tab enters each
// group at one part, the arrows, Home and End walk inside it. Tab comes back
// to the part last focused in a group.
TEST_F(DetailsPaneTest, KeyboardReachesEveryPart) {
  ChangeSettings(change::SetTemplates{
      {{"C#", "Color.FromArgb(%R, %G, %B)"}, {Utf8FromWide(L"坏"), "rgb(%Q)"}}});
  pane_.Show(kNavy, L"");
  std::set<HWND> reached;
  std::vector<HWND> stops;
  HWND stop = GetNextDlgTabItem(host_, nullptr, FALSE);
  while (stop != nullptr && reached.count(stop) == 0) {
    stops.push_back(stop);
    SetFocus(stop);
    for (int i = 0; i < 40; ++i) {
      reached.insert(GetFocus());
      Press(GetFocus(), VK_DOWN);
    }
    reached.insert(GetFocus());
    stop = GetNextDlgTabItem(host_, GetFocus(), FALSE);
  }
  EXPECT_EQ(stops.size(), 5u) << "shown notations, contrast, ramp, turns, other notations";
  std::set<HWND> copyable;
  for (const Child& button : Buttons()) {
    if (IsWindowEnabled(button.window)) copyable.insert(button.window);
  }
  EXPECT_EQ(reached, copyable);

  const std::vector<Child> ramp = Ramp();
  Press(ramp[2].window, VK_END);
  EXPECT_EQ(GetFocus(), ramp[8].window);
  Press(ramp[8].window, VK_LEFT);
  EXPECT_EQ(GetFocus(), ramp[7].window);
  Press(ramp[7].window, VK_HOME);
  EXPECT_EQ(GetFocus(), ramp[0].window);
  Press(ramp[0].window, VK_RIGHT);
  // Tab from the contrast lines comes back into the ramp where it was left.
  const std::vector<Child> lines = ContrastRows();
  EXPECT_EQ(GetNextDlgTabItem(host_, lines.back().window, FALSE), ramp[1].window);
}

// No colour: one short line and nothing else, also after a colour.
TEST_F(DetailsPaneTest, NoColourSaysNothingIsChosen) {
  pane_.Show(std::nullopt, L"");
  std::vector<Child> shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "未选择颜色");
  pane_.Show(kNavy, L"海军蓝");
  EXPECT_GT(Shown().size(), 20u);
  EXPECT_EQ(Shown()[0].text, "海军蓝 #0C2238") << "the large swatch is named";
  SetFocus(Ramp()[3].window);
  pane_.Show(std::nullopt, L"");
  shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "未选择颜色");
  EXPECT_EQ(GetFocus(), pane_.Window()) << "the focus does not stay on a hidden part";
}

// In high contrast everything but the swatches takes the system's colours,
// repainted when they change; a swatch keeps its own colour.
TEST_F(DetailsPaneTest, SystemColoursForAllButTheSwatches) {
  pane_.Show(kNavy, L"");
  const int indices[] = {COLOR_WINDOW, COLOR_WINDOWTEXT};
  const COLORREF saved[] = {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)};
  // A high-contrast scheme of colours nothing else paints.
  const COLORREF highContrast[] = {RGB(10, 20, 30), RGB(255, 255, 0)};
  ASSERT_TRUE(SetSysColors(2, indices, highContrast));
  SendMessageW(pane_.Window(), WM_SYSCOLORCHANGE, 0, 0);
  UpdateWindow(pane_.Window());
  const auto pixel = [](HWND window, int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
  };
  const Child row = NotationRows()[1];
  const Child heading = Shown(L"Static")[1];
  const Child step = Ramp()[0];
  RECT stepRect{};
  GetClientRect(step.window, &stepRect);
  const COLORREF rowBack = pixel(row.window, 1, 1);
  const COLORREF headingBack = pixel(heading.window, 0, 0);
  const COLORREF stepCentre = pixel(step.window, stepRect.right / 2, stepRect.bottom / 2);
  const COLORREF paneBack = pixel(pane_.Window(), 1, 1);
  SetSysColors(2, indices, saved);
  SendMessageW(pane_.Window(), WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_EQ(rowBack, highContrast[0]);
  EXPECT_EQ(headingBack, highContrast[0]);
  EXPECT_EQ(paneBack, highContrast[0]);
  EXPECT_EQ(stepCentre, static_cast<COLORREF>(ColourOf(step.text)));
}

// At each DPI the parts lie inside the pane's width, none over another, the
// fonts and the large swatch scaled; a part out of sight scrolls into view
// when it takes the focus.
TEST_F(DetailsPaneTest, LayoutAtEachDpiFitsWithoutOverlaps) {
  ChangeSettings(change::SetContrastReference{kRed});
  ChangeSettings(change::SetTemplates{{{Utf8FromWide(L"很长很长的模板名字，长得放不下"),
                                        "Color.FromArgb(%R, %G, %B) // a very long template"}}});
  LONG fontHeightAt96 = 0;
  for (int dpi : {96, 144, 192}) {
    SCOPED_TRACE(dpi);
    Resize(dpi, 420);
    pane_.Show(kNavy, L"一个很长很长很长很长很长很长很长的名字");
    EXPECT_EQ(pane_.PreferredWidth(), MulDiv(300, dpi, 96));
    RECT client{};
    GetClientRect(pane_.Window(), &client);
    const std::vector<Child> shown = Shown();
    std::vector<RECT> rects;
    for (const Child& child : shown) {
      RECT rect{};
      GetWindowRect(child.window, &rect);
      MapWindowPoints(nullptr, pane_.Window(), reinterpret_cast<POINT*>(&rect), 2);
      EXPECT_GE(rect.left, 0) << child.text;
      EXPECT_LE(rect.right, client.right) << child.text;
      EXPECT_GT(rect.bottom - rect.top, 0) << child.text;
      for (const RECT& other : rects) {
        RECT overlap{};
        EXPECT_FALSE(IntersectRect(&overlap, &rect, &other)) << child.text;
      }
      rects.push_back(rect);
    }
    RECT header{};
    GetWindowRect(shown[0].window, &header);
    EXPECT_EQ(header.bottom - header.top, MulDiv(64, dpi, 96)) << "the large swatch";

    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(shown[1].window, WM_GETFONT, 0, 0)),
               sizeof font, &font);
    if (dpi == 96) fontHeightAt96 = std::abs(font.lfHeight);
    EXPECT_NEAR(std::abs(font.lfHeight), MulDiv(fontHeightAt96, dpi, 96), 1);

    // The content is taller than the pane: the last part scrolls into view.
    const Child last = Buttons().back();
    SetFocus(last.window);
    RECT rect{};
    GetWindowRect(last.window, &rect);
    MapWindowPoints(nullptr, pane_.Window(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_GE(rect.top, 0);
    EXPECT_LE(rect.bottom, client.bottom);
    SetFocus(Buttons().front().window);
  }
  // The wheel and the scroll bar move the parts; back at the top, they are where they were.
  const HWND header = Shown()[0].window;
  const auto top = [&] {
    RECT rect{};
    GetWindowRect(header, &rect);
    MapWindowPoints(nullptr, pane_.Window(), reinterpret_cast<POINT*>(&rect), 2);
    return rect.top;
  };
  SendMessageW(pane_.Window(), WM_VSCROLL, SB_TOP, 0);
  const LONG atTop = top();
  EXPECT_EQ(atTop, MulDiv(8, 192, 96)) << "the margin above the large swatch";
  SendMessageW(pane_.Window(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_LT(top(), atTop);
  SendMessageW(pane_.Window(), WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(top(), atTop);
  SendMessageW(pane_.Window(), WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_LT(top(), atTop);
}

// The pane keeps its windows and GDI objects over many colours, names, settings
// changes and DPIs: nothing is made anew that was made before.
TEST_F(DetailsPaneTest, ManyShowsLeakNoHandles) {
  ChangeSettings(change::SetContrastReference{kRed});
  pane_.Show(kNavy, L"名");
  PumpMessagesFor(20);
  const DWORD gdiBefore = GdiObjectCount();
  const DWORD userBefore = UserObjectCount();
  for (int i = 0; i < 120; ++i) {
    const ColorValue colour = PackRgb(i % 256, (i * 7) % 256, (i * 13) % 256);
    pane_.Show(i % 10 == 9 ? std::nullopt : std::optional<ColorValue>(colour),
               i % 2 ? L"" : L"名字");
    if (i % 50 == 0) {
      pane_.Refresh();
      pane_.SetDpi(i % 100 == 0 ? 144 : 96);
    }
    UpdateWindow(pane_.Window());
  }
  pane_.SetDpi(96);
  pane_.Show(kNavy, L"名");
  PumpMessagesFor(20);
  EXPECT_EQ(GdiObjectCount(), gdiBefore);
  EXPECT_EQ(UserObjectCount(), userBefore);
}

}  // namespace
}  // namespace quorvel::testing
