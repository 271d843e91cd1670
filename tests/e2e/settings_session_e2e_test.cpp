// The menu's colour memory, pasting and notations as a user meets them, with
// real input: menus cannot be read from another process under Wine, so the
// keyboard walks them (Down to an item, Right into its submenu, Enter) and
// the clipboard, the readouts, the notice, files and screenshots tell what
// happened. Restarts come back to the settings file the last run left.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colour/notation_table.h"
#include "support/app_process.h"
#include "support/clipboard_text.h"
#include "support/desktop.h"
#include "support/host_paths.h"
#include "support/pixel_patch.h"
#include "support/user_input.h"

namespace quorvel::e2e {
namespace {

using quorvel::testing::ClipboardText;
using quorvel::testing::HtmlOf;
using quorvel::testing::PutClipboardText;

constexpr wchar_t kSentinel[] = L"left by the driver";
// The menu's items from the top as the arrow keys reach them (separators are
// passed over), with the default seven notations shown and no contrast colour.
constexpr int kPasteItem = 9;
constexpr int kHistoryItem = 10;
constexpr int kFavouritesItem = 11;
// In the favourites' submenu: keep, remove, import, export, then the colours.
constexpr int kFirstFavourite = 5;
constexpr int kExportFavourites = 4;

constexpr RECT kPatchPlaces[] = {{30, 60, 150, 180}, {30, 200, 150, 320}, {30, 340, 150, 460}};

// True when some pixel of the screen rectangle is exactly the colour.
bool ScreenRectHolds(const RECT& rect, COLORREF colour) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return false;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  const DWORD wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  bool found = false;
  const auto* pixels = static_cast<const DWORD*>(bits);
  for (int i = 0; i < width * height && !found; ++i) found = (pixels[i] & 0xFFFFFF) == wanted;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return found;
}

class SettingsSessionE2e : public ::testing::Test {
 protected:
  void SetUp() override { PutClipboardText(kSentinel); }

  // Starts the program (on what the last run kept, when asked) and makes it ready for keys.
  QuorvelProcess& Start(SettingsFile settings = SettingsFile::Fresh) {
    app_.reset();
    app_.emplace(settings);
    EXPECT_TRUE(app_->Started());
    EXPECT_TRUE(app_->Activate());
    WarmUpWinAltChords();
    return *app_;
  }
  // Closes it as a user does; its settings are written on the way out.
  void Close() {
    app_->PostClose();
    EXPECT_EQ(app_->WaitForExit(), std::optional<DWORD>(0));
    app_.reset();
  }
  QuorvelProcess& app() { return *app_; }

  bool NoticeSays(const std::string& text) {
    return WaitUntil([&] { return app().NoticeText() == text; });
  }
  bool ReadoutsShow(const std::string& html) {
    return WaitUntil([&] { return app().Text("标签16") == html; });
  }

  // Win+Alt+C over the colour: sampled and copied, so into the history.
  void CopyAt(const ColourPatch& patch, COLORREF colour) {
    MovePointer(patch.Centre());
    PressCopyKey();
    ASSERT_TRUE(NoticeSays("已复制 " + HtmlOf(colour))) << app().NoticeText();
  }
  // Walks: Down to the item, Right into its submenu, Down within it, and
  // leaves it highlighted for a look before Enter.
  void WalkTo(int item, int inSubmenu = 0) {
    RightClickAt(app().CentreOf("标签17"));
    ASSERT_TRUE(WaitUntil([&] { return app().OpenMenu() != nullptr; }));
    PumpFor(150);
    for (int i = 0; i < item; ++i) PressKey(VK_DOWN);
    if (inSubmenu > 0) {
      PressKey(VK_RIGHT);
      ASSERT_TRUE(WaitUntil([&] { return app().OpenMenus().size() == 2; }));
      PumpFor(100);
      for (int i = 1; i < inSubmenu; ++i) PressKey(VK_DOWN);
    }
    PumpFor(100);
  }
  void Choose() {
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return app().OpenMenu() == nullptr; }));
  }

  std::optional<QuorvelProcess> app_;
};

// Three colours copied, a restart: the history offers them newest first with
// their swatches, and each chosen there is copied again and shown.
TEST_F(SettingsSessionE2e, HistoryOfThreeCopiesComesBackAfterARestart) {
  const COLORREF colours[] = {RGB(200, 30, 40), RGB(20, 180, 60), RGB(40, 70, 220)};
  {
    Start();
    std::vector<std::unique_ptr<ColourPatch>> patches;
    for (std::size_t i = 0; i < std::size(colours); ++i) {
      patches.push_back(std::make_unique<ColourPatch>(colours[i], kPatchPlaces[i]));
    }
    for (std::size_t i = 0; i < patches.size(); ++i) CopyAt(*patches[i], colours[i]);
    Close();
  }
  Start(SettingsFile::Kept);
  ASSERT_EQ(app().Text("标签16"), "0") << "a start shows nothing yet";
  // The submenu open with "清除历史" highlighted (a highlighted item's bitmap
  // is drawn inverted): the three swatches are there.
  WalkTo(kHistoryItem, 4);
  EXPECT_NE(SaveScreenshot("ColourMemory_HistoryAfterRestart"), "");
  const std::vector<HWND> menus = app().OpenMenus();
  ASSERT_EQ(menus.size(), 2u);
  int withSwatches = 0;
  for (HWND menu : menus) {
    RECT rect{};
    GetWindowRect(menu, &rect);
    if (!ScreenRectHolds(rect, colours[0])) continue;
    ++withSwatches;
    for (COLORREF colour : colours) EXPECT_TRUE(ScreenRectHolds(rect, colour)) << HtmlOf(colour);
  }
  EXPECT_EQ(withSwatches, 1);
  PressKey(VK_ESCAPE);
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return app().OpenMenu() == nullptr; }));
  for (int i = 0; i < 3; ++i) {
    const COLORREF expected = colours[2 - i];
    SCOPED_TRACE(HtmlOf(expected));
    WalkTo(kHistoryItem, 1 + i);
    PutClipboardText(kSentinel);
    Choose();
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == HtmlOf(expected); })) << ClipboardText();
    EXPECT_TRUE(ReadoutsShow(HtmlOf(expected))) << app().Text("标签16");
    EXPECT_EQ(app().Text("标签12"), std::to_string(GetRValue(expected)));
  }
}

// Kept from the menu, a favourite is there after a restart and is chosen
// from its submenu.
TEST_F(SettingsSessionE2e, FavouriteSurvivesARestart) {
  {
    Start();
    ColourPatch teal(RGB(0, 128, 128), kPatchPlaces[0]);
    CopyAt(teal, RGB(0, 128, 128));
    WalkTo(kFavouritesItem, 1);
    Choose();
    EXPECT_TRUE(NoticeSays("已收藏 #008080")) << app().NoticeText();
    Close();
  }
  Start(SettingsFile::Kept);
  WalkTo(kFavouritesItem, kFirstFavourite);
  SaveScreenshot("ColourMemory_FavouritesAfterRestart");
  Choose();
  EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == "#008080"; })) << ClipboardText();
  EXPECT_TRUE(ReadoutsShow("#008080")) << app().Text("标签16");
}

// "导出调色板…" of the favourites: the save dialog takes a typed path and the
// palette is written there.
TEST_F(SettingsSessionE2e, ExportWritesTheFileThatWasAskedFor) {
  Start();
  ColourPatch dark(RGB(12, 34, 56), kPatchPlaces[0]);
  CopyAt(dark, RGB(12, 34, 56));
  WalkTo(kFavouritesItem, 1);
  Choose();
  ASSERT_TRUE(NoticeSays("已收藏 #0C2238")) << app().NoticeText();

  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring target = std::wstring(temp) + L"quorvel-e2e-export.gpl";
  DeleteFileW(target.c_str());
  WalkTo(kFavouritesItem, kExportFavourites);
  Choose();
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        dialog = FindWindowW(L"#32770", nullptr);
        return dialog != nullptr && IsWindowVisible(dialog) &&
               GetWindowThreadProcessId(dialog, nullptr) == app().ThreadId() &&
               app().Focus() != nullptr;
      },
      10000));
  PumpFor(300);
  SaveScreenshot("ColourMemory_ExportDialog");
  // The name box has the focus and the suggested name: replace it with the path.
  PressKey(VK_END);
  PressKey(VK_HOME, {VK_SHIFT});
  TypeText(Utf8FromWide(target).c_str());
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil(
      [&] { return GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000));
  EXPECT_TRUE(NoticeSays("已导出 1 种颜色到 quorvel-e2e-export.gpl")) << app().NoticeText();
  std::ifstream file(Utf8FromWide(target).c_str(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.rfind("GIMP Palette\n", 0), 0u) << text;
  EXPECT_NE(text.find(" 12  34  56"), std::string::npos) << text;
  file.close();
  DeleteFileW(target.c_str());
}

// Stopped at start: an oklch() text pasted from the menu shows its colour;
// text that is no colour, pasted with Ctrl+V, changes nothing and says so.
TEST_F(SettingsSessionE2e, PastingAColourWhileStopped) {
  Start();
  PutClipboardText(L"oklch(24.67% 0.05058 250.603)");
  WalkTo(kPasteItem);
  Choose();
  EXPECT_TRUE(ReadoutsShow("#0C2238")) << app().Text("标签16");
  EXPECT_EQ(app().Text("标签12"), "12");
  EXPECT_EQ(app().Text("标签13"), "34");
  EXPECT_EQ(app().Text("标签14"), "56");
  EXPECT_TRUE(NoticeSays("已粘贴 #0C2238")) << app().NoticeText();

  // Ctrl+V where no edit box has the focus.
  for (int i = 0; i < 12 && app().FocusName().rfind("编辑框", 0) == 0; ++i) PressKey(VK_TAB);
  ASSERT_EQ(app().FocusName().rfind("编辑框", 0), std::string::npos) << app().FocusName();
  PutClipboardText(L"not a colour");
  PressKey('V', {VK_CONTROL});
  EXPECT_TRUE(NoticeSays("不是颜色")) << app().NoticeText();
  EXPECT_EQ(app().Text("标签16"), "#0C2238");
  SaveScreenshot("ColourMemory_NotAColour");
}

// A settings file that shows every notation and has a contrast colour: the
// menu shows them all and the contrast line, and each copies its text.
TEST_F(SettingsSessionE2e, MenuWithEveryNotationAndTheContrastLine) {
  {
    std::ofstream settings(Utf8FromWide(SettingsFilePath()).c_str());
    ASSERT_TRUE(settings.is_open());
    settings << R"json({"format": 1,
      "notations_shown": ["html", "rgb", "css-rgb", "css-hsl", "hsv", "colour-value",
        "coordinates", "css-hsl-exact", "css-hwb", "css-lab", "css-lch", "css-oklab",
        "css-oklch", "css-display-p3", "css-xyz-d65", "cie-lab-d65", "cmyk", "hsi", "ncol",
        "vec4", "hex-integer", "decimal-rgb"],
      "templates": [{"name": "C#", "template": "Color.FromArgb(%R, %G, %B)"}],
      "contrast_reference": "#FFFFFF"})json";
  }
  Start(SettingsFile::Kept);
  ColourPatch grey(RGB(0x77, 0x77, 0x77), kPatchPlaces[0]);
  CopyAt(grey, RGB(0x77, 0x77, 0x77));
  // The thirteenth notation is oklch().
  WalkTo(13);
  SaveScreenshot("ColourMemory_EveryNotationAndContrast");
  Choose();
  const std::string oklch = FindNotation("css-oklch")->format({0x777777, 0, 0});
  EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == oklch; }))
      << ClipboardText() << " not " << oklch;

  // After the 22 notations: more, paste, history, favourites, set contrast, the line.
  WalkTo(22 + 6);
  Choose();
  EXPECT_TRUE(WaitUntil([&] {
    return ClipboardText() == "对比度 4.47:1 · AA 大字 √ · AA 正文 × · AAA ×";
  })) << ClipboardText();
}

}  // namespace
}  // namespace quorvel::e2e
