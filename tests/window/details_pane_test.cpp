// The palette window's details pane, hosted in a plain window of the test
// beside the loaded main form (the copies go through it): its notation rows,
// the contrast lines, the ramps, the keys and the menu, the layout at three
// DPIs and its handles over many colours.
#include "window/palette_window/details_pane.h"

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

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

// A part of the pane as a screen reader sees it.
struct Child {
  long id;           // its child number
  std::string text;  // its name, in code page 936 as the program's texts are compared
  long role;
  long state;
  RECT rect;  // in the pane's client pixels
};

VARIANT ChildId(long id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

std::string Gbk(BSTR text) {
  std::string out =
      text != nullptr ? GbkFromWide(std::wstring(text, SysStringLen(text))) : std::string("(null)");
  SysFreeString(text);
  return out;
}

bool Enabled(const Child& child) { return (child.state & STATE_SYSTEM_UNAVAILABLE) == 0; }

POINT Centre(const RECT& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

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
  IAccessible* accessible_ = nullptr;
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
    ASSERT_EQ(
        AccessibleObjectFromWindow(pane_.Window(), static_cast<DWORD>(OBJID_CLIENT),
                                   __uuidof(IAccessible), reinterpret_cast<void**>(&accessible_)),
        S_OK);
    ASSERT_NE(accessible_, nullptr);
    PutClipboardText(kSentinel);
  }
  void TearDown() override {
    if (accessible_ != nullptr) accessible_->Release();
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

  Child Read(long id) const {
    Child child{id, {}, 0, 0, {}};
    BSTR name = nullptr;
    accessible_->get_accName(ChildId(id), &name);
    child.text = Gbk(name);
    VARIANT value;
    accessible_->get_accRole(ChildId(id), &value);
    child.role = value.lVal;
    accessible_->get_accState(ChildId(id), &value);
    child.state = value.lVal;
    long left = 0, top = 0, width = 0, height = 0;
    accessible_->accLocation(&left, &top, &width, &height, ChildId(id));
    child.rect = {left, top, left + width, top + height};
    MapWindowPoints(nullptr, pane_.Window(), reinterpret_cast<POINT*>(&child.rect), 2);
    return child;
  }
  // The pane's parts in their order; with a role, only those.
  std::vector<Child> Shown(long role = 0) const {
    long count = 0;
    EXPECT_EQ(accessible_->get_accChildCount(&count), S_OK);
    std::vector<Child> children;
    for (long id = 1; id <= count; ++id) {
      Child child = Read(id);
      if (role == 0 || child.role == role) children.push_back(std::move(child));
    }
    return children;
  }
  std::vector<Child> Buttons() const { return Shown(ROLE_SYSTEM_PUSHBUTTON); }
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
  std::vector<Child> Turns() const {
    return ButtonsStarting({"补色 ", "-30° ", "+30° ", "-120° ", "+120° "});
  }
  std::vector<Child> ContrastRows() const { return ButtonsStarting({"对比色 ", "白色 ", "黑色 "}); }
  // The notation rows: every button with the full-width colon.
  std::vector<Child> NotationRows() const {
    std::vector<Child> rows;
    for (const Child& child : Buttons()) {
      if (child.text.find(GbkFromWide(L"\uFF1A")) != std::string::npos) rows.push_back(child);
    }
    return rows;
  }

  // The part the keys are on while the pane has the focus; CHILDID_SELF for none.
  long Focused() const {
    VARIANT focus;
    VariantInit(&focus);
    if (accessible_->get_accFocus(&focus) != S_OK || focus.vt != VT_I4) return -1;
    return focus.lVal;
  }
  void Focus(const Child& part) const {
    EXPECT_EQ(accessible_->accSelect(SELFLAG_TAKEFOCUS, ChildId(part.id)), S_OK) << part.text;
  }
  // A key on the pane with the focus on the part.
  void Press(const Child& part, WPARAM key) const {
    Focus(part);
    PressKey(key);
  }
  void PressKey(WPARAM key) const {
    SendMessageW(pane_.Window(), WM_KEYDOWN, key, 1);
    SendMessageW(pane_.Window(), WM_KEYUP, key, 0xC0000001);
    PumpMessagesFor(10);
  }
  // A left click at the part's centre, brought into view first as a user would.
  void Click(const Child& part) const {
    Focus(part);
    const LPARAM at = [&] {
      const POINT centre = Centre(Read(part.id).rect);
      return MAKELPARAM(centre.x, centre.y);
    }();
    SendMessageW(pane_.Window(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(pane_.Window(), WM_LBUTTONUP, 0, at);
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
  EXPECT_FALSE(Enabled(bad)) << "a bad template is not copyable";
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) EXPECT_TRUE(Enabled(rows[i])) << rows[i].text;
  EXPECT_GT(ValueOf(bad.text).size(), 0u) << "it shows its reason";

  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].text);
    ChangeSettings(change::ClearHistory{});
    PutClipboardText(kSentinel);
    // Clicks, and Enter on every other row.
    if (i % 2 == 0) {
      Click(rows[i]);
    } else {
      Press(rows[i], VK_RETURN);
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
  Click(lines[0]);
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
    // Each says what it is.
    const char* labels[] = {"补色 ", "-30° ", "+30° ", "-120° ", "+120° "};
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].text, JoinTexts({labels[i], FormatHtmlCode(turned[i])}));
    }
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
  Click(ramp[0]);
  EXPECT_EQ(ClipboardText(), cssRgb(ColourOf(ramp[0].text)));
  EXPECT_TRUE(PumpUntil(
      [&] { return HistoryColours() == std::vector<ColorValue>{ColourOf(ramp[0].text)}; }));
  Press(turns[0], VK_RETURN);
  EXPECT_EQ(ClipboardText(), cssRgb(ColourOf(turns[0].text)));
  Press(ramp[8], VK_SPACE);
  EXPECT_EQ(ClipboardText(), cssRgb(ColourOf(ramp[8].text)));

  Press(ramp[6], VK_INSERT);
  Press(NotationRows()[0], VK_INSERT);
  EXPECT_EQ(added_, std::vector<ColorValue>{ColourOf(ramp[6].text)});

  // The tip's one tool covers the swatch under the pointer, and names it and its keys.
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
  Focus(ramp[6]);
  const RECT sixth = Read(ramp[6].id).rect;
  const POINT over = Centre(sixth);
  SendMessageW(pane_.Window(), WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  ASSERT_TRUE(SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)));
  EXPECT_TRUE(EqualRect(&tool.rect, &sixth));
  NMTTDISPINFOW asked{};
  asked.hdr = {tip, tool.uId, TTN_GETDISPINFOW};
  SendMessageW(pane_.Window(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&asked));
  ASSERT_NE(asked.lpszText, nullptr);
  EXPECT_EQ(GbkFromWide(asked.lpszText), ramp[6].text + "\n点击复制 · Insert 添加到列表");

  // The menu runs its own loop: the keys already waiting choose its item.
  added_.clear();
  Focus(turns[3]);
  POINT place = Centre(Read(turns[3].id).rect);
  ClientToScreen(pane_.Window(), &place);
  PostMessageW(pane_.Window(), WM_KEYDOWN, VK_DOWN, 1);
  PostMessageW(pane_.Window(), WM_KEYDOWN, VK_RETURN, 1);
  SendMessageW(pane_.Window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pane_.Window()),
               MAKELPARAM(place.x, place.y));
  PumpMessagesFor(20);
  EXPECT_EQ(added_, std::vector<ColorValue>{ColourOf(turns[3].text)});
  // And from the menu key, under the focused swatch.
  PostMessageW(pane_.Window(), WM_KEYDOWN, VK_DOWN, 1);
  PostMessageW(pane_.Window(), WM_KEYDOWN, VK_RETURN, 1);
  Focus(ramp[2]);
  SendMessageW(pane_.Window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pane_.Window()), -1);
  PumpMessagesFor(20);
  EXPECT_EQ(added_, (std::vector<ColorValue>{ColourOf(turns[3].text), ColourOf(ramp[2].text)}));
  // A notation row has no menu: nothing is asked.
  Focus(NotationRows()[0]);
  PostMessageW(pane_.Window(), WM_KEYDOWN, VK_ESCAPE, 1);
  SendMessageW(pane_.Window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pane_.Window()), -1);
  PumpMessagesFor(20);
  EXPECT_EQ(added_.size(), 2u);
}

// Every copyable row and swatch is reached from the keyboard: the pane is one
// Tab stop, the arrows walk its parts in order past a greyed one, Home and End
// go to the ends of a section, Page Up and Page Down to the section before and
// after. In the window's dialog loop the pane keeps its keys and Tab leaves
// it; back in it, the keys are on the part last focused.
TEST_F(DetailsPaneTest, KeyboardReachesEveryPart) {
  ChangeSettings(change::SetTemplates{
      {{"C#", "Color.FromArgb(%R, %G, %B)"}, {Utf8FromWide(L"坏"), "rgb(%Q)"}}});
  pane_.Show(kNavy, L"");
  HWND after = CreateWindowExW(0, L"BUTTON", L"after", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 440,
                               80, 24, host_, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(GetNextDlgTabItem(host_, after, FALSE), pane_.Window()) << "one stop for the pane";

  SetFocus(pane_.Window());
  const std::vector<Child> buttons = Buttons();
  EXPECT_EQ(Focused(), buttons.front().id) << "the first part, when none was focused";
  std::set<long> reached;
  std::vector<long> order;
  for (std::size_t i = 0; i < buttons.size() + 5; ++i) {
    if (reached.insert(Focused()).second) order.push_back(Focused());
    PressKey(VK_DOWN);
  }
  std::vector<long> copyable;
  for (const Child& button : buttons) {
    if (Enabled(button)) copyable.push_back(button.id);
  }
  EXPECT_EQ(order, copyable) << "every usable part once, in order";
  PressKey(VK_UP);
  EXPECT_EQ(Focused(), copyable[copyable.size() - 2]);

  const std::vector<Child> ramp = Ramp();
  const std::vector<Child> turns = Turns();
  const std::vector<Child> lines = ContrastRows();
  Press(ramp[2], VK_END);
  EXPECT_EQ(Focused(), ramp[8].id);
  PressKey(VK_LEFT);
  EXPECT_EQ(Focused(), ramp[7].id);
  PressKey(VK_HOME);
  EXPECT_EQ(Focused(), ramp[0].id);
  PressKey(VK_NEXT);
  EXPECT_EQ(Focused(), turns[0].id);
  PressKey(VK_PRIOR);
  EXPECT_EQ(Focused(), ramp[0].id);
  PressKey(VK_PRIOR);
  EXPECT_EQ(Focused(), lines[0].id);
  Press(ramp[0], VK_RIGHT);

  // Through the dialog loop: an arrow and Enter stay in the pane, Tab leaves it.
  const auto dialogKey = [&](WPARAM key) {
    MSG message{GetFocus(), WM_KEYDOWN, key, 1, 0, {}};
    if (!IsDialogMessageW(host_, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    PumpMessagesFor(10);
  };
  dialogKey(VK_RIGHT);
  EXPECT_EQ(Focused(), ramp[2].id);
  PutClipboardText(kSentinel);
  dialogKey(VK_RETURN);
  EXPECT_EQ(ClipboardText(), DefaultNotation().Format({ColourOf(ramp[2].text), 0, 0}));
  dialogKey(VK_LEFT);
  dialogKey(VK_TAB);
  EXPECT_EQ(GetFocus(), after);
  dialogKey(VK_TAB);
  EXPECT_EQ(GetFocus(), pane_.Window());
  EXPECT_EQ(Focused(), ramp[1].id) << "back where it was left";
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
  Focus(Ramp()[3]);
  pane_.Show(std::nullopt, L"");
  shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "未选择颜色");
  EXPECT_EQ(GetFocus(), pane_.Window());
  EXPECT_EQ(Focused(), CHILDID_SELF) << "the keys are on no part that has gone";
  PressKey(VK_RETURN);
  EXPECT_EQ(ClipboardText(), GbkFromWide(kSentinel));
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
  const Child heading = Shown(ROLE_SYSTEM_STATICTEXT)[1];
  const Child step = Ramp()[0];
  RECT client{};
  GetClientRect(pane_.Window(), &client);
  ASSERT_LE(step.rect.bottom, client.bottom) << "the step is in sight";
  const POINT centre = Centre(step.rect);
  HWND pane = pane_.Window();
  const COLORREF rowBack = pixel(pane, row.rect.left + 1, row.rect.top + 1);
  const COLORREF headingBack = pixel(pane, heading.rect.left, heading.rect.top);
  const COLORREF stepCentre = pixel(pane, centre.x, centre.y);
  const COLORREF paneBack = pixel(pane, 1, 1);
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
      const RECT rect = child.rect;
      EXPECT_GE(rect.left, 0) << child.text;
      EXPECT_LE(rect.right, client.right) << child.text;
      EXPECT_GT(rect.bottom - rect.top, 0) << child.text;
      for (const RECT& other : rects) {
        RECT overlap{};
        EXPECT_FALSE(IntersectRect(&overlap, &rect, &other)) << child.text;
      }
      rects.push_back(rect);
    }
    const RECT header = shown[0].rect;
    EXPECT_EQ(header.bottom - header.top, MulDiv(64, dpi, 96)) << "the large swatch";

    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(pane_.Window(), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    if (dpi == 96) fontHeightAt96 = std::abs(font.lfHeight);
    EXPECT_NEAR(std::abs(font.lfHeight), MulDiv(fontHeightAt96, dpi, 96), 1);

    // The content is taller than the pane: the last part scrolls into view.
    const Child last = Buttons().back();
    EXPECT_GT(last.rect.bottom, client.bottom);
    EXPECT_NE(last.state & STATE_SYSTEM_OFFSCREEN, 0) << last.text;
    Focus(last);
    const Child seen = Read(last.id);
    EXPECT_GE(seen.rect.top, 0);
    EXPECT_LE(seen.rect.bottom, client.bottom);
    EXPECT_EQ(seen.state & STATE_SYSTEM_OFFSCREEN, 0);
    Focus(Buttons().front());
  }
  // The wheel and the scroll bar move the parts; back at the top, they are where they were.
  const auto top = [&] { return Read(1).rect.top; };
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

// What a screen reader is told: a pane of parts in their order, the large
// swatch and the headings as text, every row and swatch a button that copies
// by its default action, the swatches with their HTML code as value, a bad
// template unavailable; where each part is and what is at a point; the focus
// as the keys move it. Held past the pane's end, the object answers without it.
TEST_F(DetailsPaneTest, ScreenReadersSeeEveryPartAndCanCopyIt) {
  ChangeSettings(change::SetTemplates{{{Utf8FromWide(L"坏"), "rgb(%Q)"}}});
  ChangeSettings(change::SetDefaultNotation{"css-rgb"});
  pane_.Show(kNavy, L"海军蓝");
  VARIANT role;
  accessible_->get_accRole(ChildId(CHILDID_SELF), &role);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_PANE);

  const std::vector<Child> shown = Shown();
  ASSERT_GT(shown.size(), 30u);
  EXPECT_EQ(shown[0].role, ROLE_SYSTEM_STATICTEXT);
  EXPECT_EQ(shown[1].text, "格式");
  EXPECT_EQ(shown[1].role, ROLE_SYSTEM_STATICTEXT);
  BSTR text = nullptr;
  EXPECT_EQ(accessible_->get_accValue(ChildId(1), &text), S_OK);
  EXPECT_EQ(Gbk(text), "#0C2238") << "the large swatch's code";
  EXPECT_EQ(accessible_->get_accDefaultAction(ChildId(2), &text), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(accessible_->accDoDefaultAction(ChildId(2)), DISP_E_MEMBERNOTFOUND);

  const Child step = Ramp()[7];
  EXPECT_EQ(step.text, JoinTexts({"浅 3 ", FormatHtmlCode(LightnessRamp(kNavy)[7])}));
  EXPECT_EQ(accessible_->get_accValue(ChildId(step.id), &text), S_OK);
  EXPECT_EQ(Gbk(text), FormatHtmlCode(ColourOf(step.text)));
  EXPECT_EQ(accessible_->get_accDefaultAction(ChildId(step.id), &text), S_OK);
  EXPECT_EQ(Gbk(text), "复制");
  EXPECT_NE(step.state & STATE_SYSTEM_FOCUSABLE, 0);
  EXPECT_EQ(accessible_->accDoDefaultAction(ChildId(step.id)), S_OK);
  EXPECT_EQ(ClipboardText(), FindCopyFormat("css-rgb")->Format({ColourOf(step.text), 0, 0}));
  const Child html = NotationRows()[0];
  EXPECT_EQ(accessible_->get_accValue(ChildId(html.id), &text), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(accessible_->accDoDefaultAction(ChildId(html.id)), S_OK);
  EXPECT_EQ(ClipboardText(), ValueOf(html.text));

  const Child bad = NotationRows().back();
  EXPECT_EQ(bad.text.rfind("坏：", 0), 0u) << bad.text;
  EXPECT_EQ(bad.state & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_FOCUSABLE),
            STATE_SYSTEM_UNAVAILABLE);
  PutClipboardText(kSentinel);
  EXPECT_EQ(accessible_->accDoDefaultAction(ChildId(bad.id)), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(ClipboardText(), GbkFromWide(kSentinel));
  long count = 0;
  accessible_->get_accChildCount(&count);
  EXPECT_EQ(accessible_->get_accName(ChildId(count + 1), &text), E_INVALIDARG);

  // Where a part is, what is at that place, what comes next.
  POINT centre = Centre(step.rect);
  ClientToScreen(pane_.Window(), &centre);
  VARIANT hit;
  EXPECT_EQ(accessible_->accHitTest(centre.x, centre.y, &hit), S_OK);
  EXPECT_EQ(hit.lVal, step.id);
  VARIANT next;
  EXPECT_EQ(accessible_->accNavigate(NAVDIR_NEXT, ChildId(step.id), &next), S_OK);
  EXPECT_EQ(next.lVal, step.id + 1);
  EXPECT_EQ(accessible_->accNavigate(NAVDIR_NEXT, ChildId(count), &next), S_FALSE);
  EXPECT_EQ(accessible_->accNavigate(NAVDIR_FIRSTCHILD, ChildId(CHILDID_SELF), &next), S_OK);
  EXPECT_EQ(next.lVal, 1);

  // The focus as a screen reader follows it: told as the keys move it.
  struct Heard {
    static void CALLBACK Event(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                               DWORD) {
      if (object == OBJID_CLIENT) focus().push_back({window, child});
    }
    static std::vector<std::pair<HWND, LONG>>& focus() {
      static std::vector<std::pair<HWND, LONG>> heard;
      return heard;
    }
  };
  Heard::focus().clear();
  HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &Heard::Event,
                      GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  Press(step, VK_RIGHT);
  PumpMessagesFor(20);
  UnhookWinEvent(hook);
  EXPECT_EQ(Focused(), step.id + 1);
  EXPECT_NE(Read(step.id + 1).state & STATE_SYSTEM_FOCUSED, 0);
  ASSERT_FALSE(Heard::focus().empty());
  EXPECT_EQ(Heard::focus().back(), std::make_pair(pane_.Window(), step.id + 1));

  DestroyWindow(pane_.Window());
  EXPECT_EQ(accessible_->get_accChildCount(&count), RPC_E_DISCONNECTED);
  EXPECT_EQ(accessible_->accDoDefaultAction(ChildId(step.id)), RPC_E_DISCONNECTED);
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
