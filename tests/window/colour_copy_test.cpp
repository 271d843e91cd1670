// Getting the colour out: the context menu's items, copying to the clipboard
// with its notice, Ctrl+C and the two global keys, against the real window
// in-process.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/screen_block.h"
#include "platform/text_conversion.h"
#include "platform/window_services.h"
#include "support/clipboard_text.h"
#include "support/fake_screen.h"
#include "support/window_test_support.h"
#include "window/clipboard/colour_copy.h"
#include "window/clipboard/notice.h"
#include "window/hold_over.h"
#include "window/keys/global_keys.h"
#include "window/loupe/loupe_switch.h"
#include "window/menu/menu_actions.h"
#include "window/menu/menu_items.h"
#include "window/picker/picker_support.h"

namespace quorvel::testing {
namespace {

constexpr wchar_t kSentinel[] = L"left by the test";

class ColourCopy : public LoadedWindowTest {
 protected:
  FakeScreen screen_;

  void SetUp() override {
    LoadedWindowTest::SetUp();
    // Every sample reads one known pixel, wherever the pointer is.
    screen_.Fill(RGB(12, 34, 56));
    form().screen.UseSource(&screen_);
    PutClipboardText(kSentinel);
  }
  void TearDown() override {
    form().screen.UseSource(nullptr);
    SetHoldOverOwnWindows(true);
    LoadedWindowTest::TearDown();
  }

  // The menu's item with that text before its tab.
  static ColourMenuItem MenuItem(std::string_view name) {
    for (const ColourMenuItem& item : ColourMenuItems()) {
      if (std::string_view(item.text).substr(0, item.text.find('\t')) == name) return item;
    }
    ADD_FAILURE() << "no menu item " << name;
    return {};
  }

  void PressGlobalKey(int id) {
    PostMessageW(form().window.Handle(), WM_HOTKEY, static_cast<WPARAM>(id), 0);
    PumpMessagesFor(20);
  }

  // The frame-rate row in force: slider step, band, rate label and period.
  void ExpectRate(int step, const char* text, int period) {
    EXPECT_EQ(form().滑块条1.Position(), step);
    EXPECT_EQ(form().滑块条1.SelectionLength(), step);
    EXPECT_EQ(WindowText(form().标签10.Handle()), text);
    EXPECT_EQ(form().时钟1.Period(), period);
  }

  void ExpectSampleOf(const char* red, const char* green, const char* blue, const char* html) {
    EXPECT_EQ(form().标签11.Caption(), std::to_string(PointerPosition().x));
    EXPECT_EQ(form().标签15.Caption(), std::to_string(PointerPosition().y));
    EXPECT_EQ(form().标签12.Caption(), red);
    EXPECT_EQ(form().标签13.Caption(), green);
    EXPECT_EQ(form().标签14.Caption(), blue);
    EXPECT_EQ(form().标签16.Caption(), html);
  }
};

TEST_F(ColourCopy, MenuShowsTheReadoutsInEveryNotationThenTheKeys) {
  ShowKnownSample(form());
  struct Expected {
    UINT flags;
    const char* text;
    const char* copies;
  };
  const Expected expected[] = {
      {MF_STRING, "复制 HTML\t#0C2238", "#0C2238"},
      {MF_STRING, "复制 RGB\t12, 34, 56", "12, 34, 56"},
      {MF_STRING, "复制 CSS rgb()\trgb(12, 34, 56)", "rgb(12, 34, 56)"},
      {MF_STRING, "复制 CSS hsl()\thsl(210, 65%, 13%)", "hsl(210, 65%, 13%)"},
      {MF_STRING, "复制 HSV\thsv(210, 79%, 22%)", "hsv(210, 79%, 22%)"},
      {MF_STRING, "复制 颜色值\t3678732", "3678732"},
      {MF_STRING, "复制 坐标\t250, 70", "250, 70"},
      // ... the submenus and the choices, then the last separator ...
      {MF_SEPARATOR, "", ""},
      // Keys show their key and no check mark; the copy key's item copies the readouts.
      {MF_STRING, "复制指针处颜色\tWin+Alt+C", "#0C2238"},
      {MF_STRING, "冻结 / 继续取色\tWin+Alt+X", ""},
      {MF_SEPARATOR, "", ""},
      // Checked only while on: the hold is on at start, the loupe off.
      {MF_STRING | MF_CHECKED, "悬停本窗口时保持读数", ""},
      {MF_STRING, "放大镜\tWin+Alt+Z", ""},
  };
  // The copy items first, the keys and the switches last.
  std::vector<ColourMenuItem> items = ColourMenuItems();
  ASSERT_GT(items.size(), std::size(expected));
  items.erase(items.begin() + 7, items.end() - (std::size(expected) - 7));
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i].flags, expected[i].flags);
    EXPECT_EQ(items[i].text, expected[i].text);
    EXPECT_EQ(items[i].copies, expected[i].copies);
  }
}

// The loupe's item is checked while the loupe is on, and choosing it switches
// the loupe, as its key does; a taken key is named on it, but the item works.
TEST_F(ColourCopy, LoupeItemSwitchesTheLoupeAndShowsItsKey) {
  const auto loupeItem = [] { return ColourMenuItems().back(); };
  ASSERT_FALSE(LoupeOn());
  ChooseColourMenuItem(loupeItem());
  EXPECT_TRUE(LoupeOn());
  EXPECT_NE(LoupeWindow(), nullptr);
  EXPECT_EQ(loupeItem().flags, static_cast<UINT>(MF_STRING | MF_CHECKED));
  ChooseColourMenuItem(loupeItem());
  EXPECT_FALSE(LoupeOn());
  EXPECT_EQ(LoupeWindow(), nullptr);

  UnloadMainWindow();
  HWND holder =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_TRUE(RegisterHotKey(holder, 9, MOD_WIN | MOD_ALT | MOD_NOREPEAT, 'Z'));
  ASSERT_TRUE(LoadMainWindow());
  EXPECT_EQ(loupeItem().text, "放大镜\tWin+Alt+Z (已被占用)");
  EXPECT_EQ(loupeItem().flags, static_cast<UINT>(MF_STRING));
  ChooseColourMenuItem(loupeItem());
  EXPECT_TRUE(LoupeOn());
  ChooseColourMenuItem(loupeItem());
  UnregisterHotKey(holder, 9);
  DestroyWindow(holder);
}

TEST_F(ColourCopy, HoldItemIsCheckedWhileOnAndSwitchesTheHold) {
  ASSERT_TRUE(HoldOverOwnWindows());
  ChooseColourMenuItem(MenuItem("悬停本窗口时保持读数"));
  EXPECT_FALSE(HoldOverOwnWindows());
  EXPECT_EQ(MenuItem("悬停本窗口时保持读数").flags, static_cast<UINT>(MF_STRING));
  ChooseColourMenuItem(MenuItem("悬停本窗口时保持读数"));
  EXPECT_TRUE(HoldOverOwnWindows());
  EXPECT_EQ(MenuItem("悬停本窗口时保持读数").flags, static_cast<UINT>(MF_STRING | MF_CHECKED));
}

// Before a colour has been sampled or entered the readouts say "0" beside the
// swatch's defined teal: there is nothing to copy, whatever the swatch holds.
// A colour typed in is then what every item copies.
TEST_F(ColourCopy, NothingToCopyUntilAColourIsShown) {
  const std::vector<ColourMenuItem> items = ColourMenuItems();
  std::vector<ColourMenuItem> copyItems(items.begin(), items.begin() + 7);
  copyItems.push_back(MenuItem("复制指针处颜色"));
  const std::string shown[] = {
      "复制 HTML", "复制 RGB",    "复制 CSS rgb()", "复制 CSS hsl()",
      "复制 HSV",  "复制 颜色值", "复制 坐标",      "复制指针处颜色\tWin+Alt+C"};
  for (std::size_t i = 0; i < std::size(shown); ++i) {
    SCOPED_TRACE(shown[i]);
    EXPECT_EQ(copyItems[i].text, shown[i]) << "a greyed copy item shows no value";
    EXPECT_TRUE(copyItems[i].flags & MF_GRAYED);
    EXPECT_EQ(copyItems[i].copies, "");
    ChooseColourMenuItem(copyItems[i]);
  }
  PressCtrlKey(form().window.Handle(), 'C');
  EXPECT_EQ(ClipboardText(), GbkFromWide(kSentinel));
  EXPECT_EQ(NoticeText(), "还没有可复制的颜色");

  SetWindowTextW(form().编辑框1.Handle(), L"255");
  SetWindowTextW(form().编辑框2.Handle(), L"128");
  SetWindowTextW(form().编辑框3.Handle(), L"0");
  SendMessageW(form().按钮1.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(MenuItem("复制 HTML").copies, "#FF8000");
  EXPECT_EQ(MenuItem("复制 颜色值").copies, "33023");
  EXPECT_EQ(MenuItem("复制指针处颜色").copies, "#FF8000");
  EXPECT_EQ(MenuItem("复制指针处颜色").flags, static_cast<UINT>(MF_STRING));
  PressCtrlKey(form().window.Handle(), 'C');
  EXPECT_EQ(ClipboardText(), "#FF8000");
}

// Frozen on red with the pointer over something black (the menu item, as a
// user meets it): the menu's copy-at-pointer item copies what the readouts
// show and takes no sample; its freeze item stops on what they show.
TEST_F(ColourCopy, KeyItemsOfTheMenuActOnTheReadouts) {
  screen_.Fill(RGB(255, 0, 0));
  PressGlobalKey(kGlobalKeys[0].id);
  ASSERT_EQ(form().标签16.Caption(), "#FF0000");
  const ColourMenuItem copyItem = MenuItem("复制指针处颜色");
  screen_.Fill(RGB(0, 0, 0));
  ChooseColourMenuItem(copyItem);
  EXPECT_EQ(ClipboardText(), "#FF0000");
  EXPECT_EQ(form().标签16.Caption(), "#FF0000");
  EXPECT_EQ(form().颜色选择器2.Colour(), PackRgb(255, 0, 0));
  EXPECT_EQ(NoticeText(), "已复制 #FF0000");

  MoveSlider(form().滑块条1, 7, TB_THUMBPOSITION);
  screen_.Fill(RGB(0, 0, 255));
  ASSERT_TRUE(PumpUntil([&] { return form().标签16.Caption() == "#0000FF"; }));
  screen_.Fill(RGB(0, 0, 0));
  ChooseColourMenuItem(MenuItem("冻结 / 继续取色"));
  ExpectRate(1, "0", 0);
  EXPECT_EQ(form().标签16.Caption(), "#0000FF");
  // From the menu too it resumes at the step it left.
  ChooseColourMenuItem(MenuItem("冻结 / 继续取色"));
  ExpectRate(7, "60", 16);
}

TEST_F(ColourCopy, ChoosingACopyItemPutsExactlyItsTextOnTheClipboard) {
  ShowKnownSample(form());
  for (const ColourMenuItem& item : ColourMenuItems()) {
    if (item.copies.empty()) continue;
    SCOPED_TRACE(item.copies);
    PutClipboardText(kSentinel);
    ChooseColourMenuItem(item);
    EXPECT_EQ(ClipboardText(), item.copies);
    // The system makes the 8-bit text from the Unicode text.
    EXPECT_EQ(ClipboardAnsiText().value_or("(nothing)"), item.copies);
  }
}

TEST_F(ColourCopy, ChoiceCopiesTheTextOfTheMomentTheMenuOpened) {
  ShowKnownSample(form());
  const std::vector<ColourMenuItem> items = ColourMenuItems();
  screen_.Fill(RGB(255, 0, 0));
  form().时钟1.SetPeriod(16);
  ASSERT_TRUE(PumpUntil([&] { return form().标签16.Caption() == "#FF0000"; }));
  ChooseColourMenuItem(items[0]);
  EXPECT_EQ(ClipboardText(), "#0C2238");
}

TEST_F(ColourCopy, CtrlCCopiesTheHtmlCodeUnlessAnEditBoxHasASelection) {
  ShowLoadedWindow();
  ShowKnownSample(form());
  HWND edit = form().编辑框1.Handle();
  SetWindowTextW(edit, L"45");
  struct Case {
    const char* name;
    HWND focus;
    int selectionEnd;
    const char* copied;
  };
  const Case cases[] = {
      {"window", form().window.Handle(), 0, "#0C2238"},
      {"edit box without selection", edit, 0, "#0C2238"},
      {"edit box with selection", edit, -1, "45"},
      {"slider", form().滑块条1.Handle(), 0, "#0C2238"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutClipboardText(kSentinel);
    SetFocus(c.focus);
    if (c.focus == edit) SendMessageW(edit, EM_SETSEL, 0, c.selectionEnd);
    PressCtrlKey(GetFocus(), 'C');
    EXPECT_EQ(ClipboardText(), c.copied);
  }
  // Without Ctrl the key is only typed.
  PutClipboardText(kSentinel);
  SetFocus(form().window.Handle());
  PostMessageW(GetFocus(), WM_KEYDOWN, 'C', 0x002E0001);
  PumpMessagesFor(20);
  EXPECT_EQ(ClipboardText(), GbkFromWide(kSentinel));
}

// Another program's hold on the clipboard, from a thread of its own: opened
// before the constructor returns, closed after the given time.
class ClipboardHolder {
 public:
  explicit ClipboardHolder(DWORD holdFor) {
    thread_ = std::thread([this, holdFor] {
      opened_ = OpenClipboard(nullptr) != FALSE;
      ready_ = true;
      Sleep(holdFor);
      if (opened_) CloseClipboard();
      released_ = true;
    });
    while (!ready_) Sleep(1);
  }
  ~ClipboardHolder() { thread_.join(); }
  ClipboardHolder(const ClipboardHolder&) = delete;
  ClipboardHolder& operator=(const ClipboardHolder&) = delete;
  bool Opened() const { return opened_; }
  bool Released() const { return released_; }

 private:
  std::atomic<bool> opened_{false}, ready_{false}, released_{false};
  std::thread thread_;
};

// The notice after a copy: the text copied beside the colour's swatch, near
// the pointer and inside the work area, above other windows, never taking the
// activation or the focus, one of the program's windows; it goes by itself.
TEST_F(ColourCopy, CopyShowsANoticeThatTakesNothingAndGoesByItself) {
  ShowLoadedWindow();
  ShowKnownSample(form());
  SetFocus(form().编辑框2.Handle());
  const HWND focus = GetFocus();
  const HWND active = GetActiveWindow();
  CopyShownColour();
  HWND notice = NoticeWindow();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(WindowText(notice), "已复制 #0C2238");
  const LONG_PTR wanted = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
  EXPECT_EQ(GetWindowLongPtrW(notice, GWL_EXSTYLE) & wanted, wanted);
  // Long enough for a raise over the main window, should the display server's stacking drift.
  PumpMessagesFor(400);
  EXPECT_EQ(GetFocus(), focus);
  EXPECT_EQ(GetActiveWindow(), active);

  RECT place{};
  GetWindowRect(notice, &place);
  const POINT pointer = PointerPosition();
  MONITORINFO monitor{sizeof monitor};
  GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &monitor);
  RECT inside{};
  IntersectRect(&inside, &place, &monitor.rcWork);
  EXPECT_TRUE(EqualRect(&inside, &place));
  EXPECT_FALSE(PtInRect(&place, pointer));
  // The swatch is drawn in the colour, left in the notice and centred on its height.
  const POINT swatch{place.left + 14, (place.top + place.bottom) / 2};
  HDC screen = GetDC(nullptr);
  const COLORREF drawn = GetPixel(screen, swatch.x, swatch.y);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(drawn, RGB(12, 34, 56));
  EXPECT_TRUE(IsOwnWindowAt(swatch));

  // A newer copy replaces it in place of a second one.
  CopyColourText("250, 70", PackRgb(12, 34, 56));
  EXPECT_EQ(NoticeWindow(), notice);
  EXPECT_EQ(WindowText(notice), "已复制 250, 70");
  EXPECT_TRUE(PumpUntil([] { return NoticeWindow() == nullptr; }, 5000));
  EXPECT_TRUE(IsWindow(notice));
}

// While another program holds the clipboard the copy is tried again on a
// timer, the window running on: it lands when the clipboard is let go in
// time; held too long, the notice says so and the clipboard keeps its text.
TEST_F(ColourCopy, HeldClipboardIsWaitedForWithoutBlockingThenGivenUp) {
  ShowKnownSample(form());
  struct Case {
    DWORD holdFor;
    const char* notice;
    std::string clipboard;
  };
  const Case cases[] = {
      {150, "已复制 #0C2238", "#0C2238"},
      {3000, "剪贴板被占用，未复制", GbkFromWide(kSentinel)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    PutClipboardText(kSentinel);
    HideNotice();
    ClipboardHolder holder(c.holdFor);
    ASSERT_TRUE(holder.Opened());
    CopyShownColour();
    // Back at once: the clipboard is still held and nothing is said yet.
    EXPECT_FALSE(holder.Released());
    EXPECT_EQ(NoticeWindow(), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return NoticeText() == c.notice; }, 5000)) << NoticeText();
    if (c.holdFor > 1000) {
      EXPECT_FALSE(holder.Released()) << "gave up before the release";
    }
    EXPECT_TRUE(PumpUntil([&] { return holder.Released(); }, 5000));
    EXPECT_EQ(ClipboardText(), c.clipboard);
  }
}

TEST_F(ColourCopy, CopyKeyTakesOneSampleAndCopiesItsHtmlCode) {
  PressGlobalKey(kGlobalKeys[0].id);
  ExpectSampleOf("12", "34", "56", "#0C2238");
  EXPECT_EQ(form().标签18.Caption(), "3678732");
  EXPECT_EQ(form().颜色选择器2.Colour(), PackRgb(12, 34, 56));
  EXPECT_EQ(ClipboardText(), "#0C2238");
  EXPECT_EQ(NoticeText(), "已复制 #0C2238");
  // Sampling stays as it was.
  ExpectRate(1, "0", 0);
}

TEST_F(ColourCopy, FreezeStopsAsTheFirstStepDoesAndResumesAtTheStepItLeft) {
  MoveSlider(form().滑块条1, 4, TB_THUMBPOSITION);
  ExpectRate(4, "30", 33);
  screen_.Fill(RGB(255, 0, 0));
  const int freeze = kGlobalKeys[1].id;

  PressGlobalKey(freeze);
  ExpectSampleOf("255", "0", "0", "#FF0000");
  ExpectRate(1, "0", 0);
  // Stopped: the readouts keep the last sample.
  screen_.Fill(RGB(0, 255, 0));
  PumpMessagesFor(150);
  EXPECT_EQ(form().标签16.Caption(), "#FF0000");

  PressGlobalKey(freeze);
  ExpectRate(4, "30", 33);
  EXPECT_TRUE(PumpUntil([&] { return form().标签16.Caption() == "#00FF00"; }));

  // Stopped on the slider itself there is no step to go back to: the fastest.
  MoveSlider(form().滑块条1, 1, TB_THUMBPOSITION);
  ExpectRate(1, "0", 0);
  PressGlobalKey(freeze);
  ExpectRate(7, "60", 16);
}

TEST_F(ColourCopy, KeysDoNothingWhileTheDropDownIsOpen) {
  ShowLoadedWindow();
  HWND main = form().window.Handle();
  std::string htmlInside;
  int stepInside = 0;
  EXPECT_TRUE(DropDownScript::Run({
      [&] {
        for (const GlobalKey& key : kGlobalKeys) PostMessageW(main, WM_HOTKEY, key.id, 0);
        return true;
      },
      [&] {
        htmlInside = form().标签16.Caption();
        stepInside = form().滑块条1.Position();
        PostKey(VK_ESCAPE);
        return true;
      },
  }));
  EXPECT_EQ(htmlInside, "0");
  EXPECT_EQ(stepInside, 1);
  EXPECT_EQ(ClipboardText(), GbkFromWide(kSentinel));
  ExpectRate(1, "0", 0);
}

TEST_F(ColourCopy, TakenKeyIsGreyedAndTheWindowRunsWithoutIt) {
  UnloadMainWindow();
  HWND holder =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_TRUE(RegisterHotKey(holder, 7, MOD_WIN | MOD_ALT | MOD_NOREPEAT, 'X'));
  const bool loaded = LoadMainWindow();
  EXPECT_TRUE(loaded);
  if (loaded) {
    ShowKnownSample(form());
    EXPECT_EQ(MenuItem("复制指针处颜色").flags, static_cast<UINT>(MF_STRING));
    const ColourMenuItem freeze = MenuItem("冻结 / 继续取色 (已被占用)");
    EXPECT_EQ(freeze.flags, static_cast<UINT>(MF_STRING | MF_GRAYED));
    EXPECT_EQ(freeze.text, "冻结 / 继续取色 (已被占用)\tWin+Alt+X");
    EXPECT_EQ(KeyState(1), GlobalKeyState::Taken);
    UnloadMainWindow();
  }
  UnregisterHotKey(holder, 7);
  DestroyWindow(holder);

  // Destroying the window gave its keys back.
  HWND other =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  EXPECT_TRUE(RegisterHotKey(other, 8, MOD_WIN | MOD_ALT | MOD_NOREPEAT, 'C'));
  UnregisterHotKey(other, 8);
  DestroyWindow(other);
  ASSERT_TRUE(LoadMainWindow());  // for the fixture's tear-down
}

}  // namespace
}  // namespace quorvel::testing
