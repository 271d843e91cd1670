// Getting the colour out: the context menu's items, copying to the clipboard,
// Ctrl+C and the two global keys, against the real window in-process.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/screen_block.h"
#include "platform/text_conversion.h"
#include "platform/window_services.h"
#include "support/clipboard_text.h"
#include "support/window_test_support.h"
#include "window/extras/colour_copy.h"
#include "window/extras/colour_menu.h"
#include "window/extras/global_keys.h"
#include "window/loupe/loupe.h"
#include "window/picker/picker_support.h"

namespace quorvel::testing {
namespace {

constexpr wchar_t kSentinel[] = L"left by the test";

// Every sample reads this pixel, wherever the pointer is.
COLORREF g_pixel = RGB(12, 34, 56);
BOOL WINAPI FixedPixel(HDC target, int x, int y, int width, int height, HDC, int, int, DWORD) {
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) SetPixelV(target, x + column, y + row, g_pixel);
  }
  return TRUE;
}

class ColourCopy : public LoadedWindowTest {
 protected:
  void SetUp() override {
    LoadedWindowTest::SetUp();
    g_pixel = RGB(12, 34, 56);
    SetBlockCopierForTesting(&FixedPixel);
    PutClipboardText(kSentinel);
  }
  void TearDown() override {
    SetBlockCopierForTesting(nullptr);
    LoadedWindowTest::TearDown();
  }

  // The readouts as a sample of red 12, green 34, blue 56 at (250, 70) leaves them.
  void ShowKnownSample() {
    form().标签11.SetCaption("250");
    form().标签15.SetCaption("70");
    form().颜色选择器2.SetColour(PackRgb(12, 34, 56));
    form().标签18.SetCaption("3678732");
  }

  std::string Clipboard() {
    const auto text = ClipboardUnicodeText();
    return text ? GbkFromWide(*text) : std::string("(nothing)");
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
  ShowKnownSample();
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
      {MF_SEPARATOR, "", ""},
      {MF_STRING | MF_CHECKED, "复制指针处颜色\tWin+Alt+C", ""},
      {MF_STRING | MF_CHECKED, "冻结 / 继续取色\tWin+Alt+X", ""},
      {MF_SEPARATOR, "", ""},
      {MF_STRING, "放大镜\tWin+Alt+Z", ""},
  };
  const std::vector<ColourMenuItem> items = ColourMenuItems();
  ASSERT_EQ(items.size(), std::size(expected));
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

TEST_F(ColourCopy, ColourValueItemCopiesTheReadoutsOwnText) {
  // Before any sample the readout still says "0" beside the defined swatch.
  EXPECT_EQ(ColourMenuItems()[5].copies, "0");
  EXPECT_EQ(ColourMenuItems()[0].copies, "#008080");
}

TEST_F(ColourCopy, ChoosingACopyItemPutsExactlyItsTextOnTheClipboard) {
  ShowKnownSample();
  for (const ColourMenuItem& item : ColourMenuItems()) {
    if (item.copies.empty()) continue;
    SCOPED_TRACE(item.copies);
    PutClipboardText(kSentinel);
    ChooseColourMenuItem(item);
    EXPECT_EQ(Clipboard(), item.copies);
    // The system makes the 8-bit text from the Unicode text.
    EXPECT_EQ(ClipboardAnsiText().value_or("(nothing)"), item.copies);
  }
}

TEST_F(ColourCopy, ChoiceCopiesTheTextOfTheMomentTheMenuOpened) {
  ShowKnownSample();
  const std::vector<ColourMenuItem> items = ColourMenuItems();
  g_pixel = RGB(255, 0, 0);
  form().时钟1.SetPeriod(16);
  ASSERT_TRUE(PumpUntil([&] { return form().标签16.Caption() == "#FF0000"; }));
  ChooseColourMenuItem(items[0]);
  EXPECT_EQ(Clipboard(), "#0C2238");
}

TEST_F(ColourCopy, CtrlCCopiesTheHtmlCodeUnlessAnEditBoxHasASelection) {
  ShowLoadedWindow();
  ShowKnownSample();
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
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutClipboardText(kSentinel);
    SetFocus(c.focus);
    if (c.focus == edit) SendMessageW(edit, EM_SETSEL, 0, c.selectionEnd);
    BYTE held[256];
    std::copy(std::begin(keys), std::end(keys), held);
    held[VK_CONTROL] = held[VK_LCONTROL] = 0x80;
    SetKeyboardState(held);
    PostMessageW(GetFocus(), WM_KEYDOWN, 'C', 0x002E0001);
    PumpMessagesFor(20);
    SetKeyboardState(keys);
    PostMessageW(GetFocus(), WM_KEYUP, 'C', 0xC02E0001);
    PumpMessagesFor(20);
    EXPECT_EQ(Clipboard(), c.copied);
  }
  // Without Ctrl the key is only typed.
  PutClipboardText(kSentinel);
  SetFocus(form().window.Handle());
  PostMessageW(GetFocus(), WM_KEYDOWN, 'C', 0x002E0001);
  PumpMessagesFor(20);
  EXPECT_EQ(Clipboard(), GbkFromWide(kSentinel));
}

TEST_F(ColourCopy, CopyKeyTakesOneSampleAndCopiesItsHtmlCode) {
  PressGlobalKey(kGlobalKeys[0].id);
  ExpectSampleOf("12", "34", "56", "#0C2238");
  EXPECT_EQ(form().标签18.Caption(), "3678732");
  EXPECT_EQ(form().颜色选择器2.Colour(), PackRgb(12, 34, 56));
  EXPECT_EQ(Clipboard(), "#0C2238");
  // Sampling stays as it was.
  ExpectRate(1, "0", 0);
}

TEST_F(ColourCopy, FreezeStopsAsTheFirstStepDoesAndResumesAtTheStepItLeft) {
  MoveSlider(form().滑块条1, 4, TB_THUMBPOSITION);
  ExpectRate(4, "30", 33);
  g_pixel = RGB(255, 0, 0);
  const int freeze = kGlobalKeys[1].id;

  PressGlobalKey(freeze);
  ExpectSampleOf("255", "0", "0", "#FF0000");
  ExpectRate(1, "0", 0);
  // Stopped: the readouts keep the last sample.
  g_pixel = RGB(0, 255, 0);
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
  EXPECT_EQ(Clipboard(), GbkFromWide(kSentinel));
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
    const std::vector<ColourMenuItem> items = ColourMenuItems();
    EXPECT_EQ(items[8].flags, static_cast<UINT>(MF_STRING | MF_CHECKED));
    EXPECT_EQ(items[9].flags, static_cast<UINT>(MF_STRING | MF_GRAYED));
    EXPECT_EQ(items[9].text, "冻结 / 继续取色 (已被占用)\tWin+Alt+X");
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
