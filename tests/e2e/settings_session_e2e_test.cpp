// The menu's colour memory, pasting and notations as a user meets them, with
// real input: menus cannot be read from another process under Wine, so the
// keyboard walks them (Down to an item, Right into its submenu, Enter) and
// the clipboard, the readouts, the notice, files and screenshots tell what
// happened. Restarts come back to the settings file the last run left.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "colour/notation_table.h"
#include "settings/settings_json.h"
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
  QuorvelProcess& Start(SettingsFile settings = SettingsFile::Fresh,
                        const std::wstring& executable = {}) {
    app_.reset();
    if (executable.empty()) {
      app_.emplace(settings);
    } else {
      app_.emplace(settings, executable);
    }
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

  // After the 22 notations: more, paste, history, favourites, the palette
  // window, the screen's palette, set contrast, the line.
  WalkTo(22 + 8);
  Choose();
  EXPECT_TRUE(WaitUntil([&] {
    return ClipboardText() == "对比度 4.47:1 · AA 大字 √ · AA 正文 × · AAA ×";
  })) << ClipboardText();
}

// The settings an installed copy keeps in the roaming folder (this suite's
// own Wine prefix), so that the folder can be deleted too.
class SettingsFileE2e : public SettingsSessionE2e {
 protected:
  void SetUp() override {
    SettingsSessionE2e::SetUp();
    installed_ = InstalledCopy();
    RemoveFolder();
  }
  void TearDown() override {
    if (app_) Close();
    RemoveFolder();
  }
  std::wstring Folder() const { return InstalledSettingsFolder(); }
  std::wstring File() const { return Folder() + L"\\quorvel.json"; }
  void RemoveFolder() {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((Folder() + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do DeleteFileW((Folder() + L"\\" + found.cFileName).c_str());
      while (FindNextFileW(search, &found));
      FindClose(search);
    }
    RemoveDirectoryW(Folder().c_str());
  }
  QuorvelProcess& StartInstalled() { return Start(SettingsFile::Fresh, installed_); }
  // Win+Alt+C over the patch, copied in the default notation.
  void CopyWithKey(const ColourPatch& patch, const std::string& copied) {
    MovePointer(patch.Centre());
    PutClipboardText(kSentinel);
    PressCopyKey();
    ASSERT_TRUE(WaitUntil([&] { return ClipboardText() == copied; })) << ClipboardText();
  }

  std::wstring installed_;
};

std::string ReadFileBytes(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes(1 << 20, '\0');
  DWORD got = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  CloseHandle(file);
  bytes.resize(got);
  return bytes;
}

// Written in place, as an editor that saves in place does: the old bytes
// are there until the new ones are.
void WriteFileBytes(const std::wstring& path, std::string_view bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  SetEndOfFile(file);
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  SetEndOfFile(file);
  CloseHandle(file);
}

bool Holds(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

constexpr char kKept[] =
    R"json({"format": 1,
  "favourites": [{"colour": "#0C2238", "name": "deep"}, {"colour": "#14B43C", "name": "leaf"}],
  "templates": [{"name": "C#", "template": "Color.FromArgb(%R, %G, %B)"}],
  "default_notation": "css-rgb",
  "history": ["#14B43C", "#0C2238"]}
)json";

// Each way the file can be at fault while the program runs: a hand edit
// that does not parse, a file saved in another encoding, the file or its
// folder deleted, an editor rewriting it in place. The program keeps what
// it had, writes nothing over a file it cannot read, and once the file is
// there again the colour copied meanwhile is in it with everything else.
TEST_F(SettingsFileE2e, EveryFaultKeepsWhatTheUserKept) {
  const std::string kept = kKept;
  std::string utf16 = "\xFF\xFE";
  for (char c : kept) utf16 += {c, '\0'};
  enum class Fault { Bytes, DeleteFile, DeleteFolder, RewriteInPlace };
  const struct {
    const char* what;
    Fault fault;
    std::string bytes;
    const char* said;  // part of the notice the watch gives, if any
  } cases[] = {
      {"trailing comma", Fault::Bytes, kept.substr(0, kept.rfind('}')) + ",}", "列不是有效的 JSON"},
      {"missing quote", Fault::Bytes, R"({"favourites": [{"colour": "#0C2238, "name": "x"}]})",
       "列不是有效的 JSON"},
      {"UTF-16", Fault::Bytes, utf16, "请另存为 UTF-8"},
      {"GBK", Fault::Bytes, "{\"favourites\": [{\"colour\": \"#0C2238\", \"name\": \"\xC9\xEE\"}]}",
       "请另存为 UTF-8"},
      {"file deleted", Fault::DeleteFile, {}, nullptr},
      {"folder deleted", Fault::DeleteFolder, {}, nullptr},
      {"rewritten in place every 10 ms", Fault::RewriteInPlace, {}, nullptr},
  };
  ColourPatch red(RGB(200, 30, 40), kPatchPlaces[0]);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CreateDirectoryW(Folder().c_str(), nullptr);
    WriteFileBytes(File(), kept);
    StartInstalled();
    std::atomic<bool> rewriting = c.fault == Fault::RewriteInPlace;
    std::thread rewriter([&] {
      while (rewriting) {
        WriteFileBytes(File(), kept);
        Sleep(10);
      }
    });
    switch (c.fault) {
      case Fault::Bytes: WriteFileBytes(File(), c.bytes); break;
      case Fault::DeleteFile: DeleteFileW(File().c_str()); break;
      case Fault::DeleteFolder: RemoveFolder(); break;
      case Fault::RewriteInPlace: break;
    }
    if (c.said != nullptr) {
      EXPECT_TRUE(WaitUntil([&] { return Holds(app().NoticeText(), c.said); }, 5000))
          << app().NoticeText();
    }
    // The default notation is still the file's: the copy is in css-rgb.
    CopyWithKey(red, "rgb(200, 30, 40)");
    PumpFor(1600);  // past the write's second
    if (c.fault == Fault::Bytes) {
      EXPECT_EQ(ReadFileBytes(File()), c.bytes) << "written over";
      // The favourites are still the program's: the first is chosen from the menu.
      WalkTo(kFavouritesItem, kFirstFavourite);
      PutClipboardText(kSentinel);
      Choose();
      EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == "rgb(12, 34, 56)"; }))
          << ClipboardText();
      WriteFileBytes(File(), kept);  // mended
    }
    rewriting = false;
    rewriter.join();
    // The editor's last save wins over a write that came between its saves;
    // the next copy's write holds everything.
    if (c.fault == Fault::RewriteInPlace) {
      PumpFor(500);
      CopyWithKey(red, "rgb(200, 30, 40)");
    }
    // Mended, made again or left alone: the file takes the copy with the rest.
    ParsedSettings written;
    EXPECT_TRUE(WaitUntil(
        [&] {
          written = ParseSettings(ReadFileBytes(File()));
          const std::vector<ColorValue>& history = written.settings.history;
          return !written.bad &&
                 std::find(history.begin(), history.end(), 0x281EC8) != history.end();
        },
        8000))
        << ReadFileBytes(File());
    const Settings& s = written.settings;
    // A favourite chosen is copied again, so into the history.
    const std::vector<ColorValue> history =
        c.fault == Fault::Bytes ? std::vector<ColorValue>{0x38220C, 0x281EC8, 0x3CB414}
                                : std::vector<ColorValue>{0x281EC8, 0x3CB414, 0x38220C};
    EXPECT_EQ(s.history, history);
    EXPECT_EQ(s.favourites, (std::vector<Favourite>{{0x38220C, "deep"}, {0x3CB414, "leaf"}}));
    ASSERT_EQ(s.templates.size(), 1u);
    EXPECT_EQ(s.templates[0].name, "C#");
    EXPECT_EQ(s.defaultNotation, std::optional<std::string>("css-rgb"));
    SaveScreenshot(std::string("SettingsFile_") + c.what);
    Close();
    RemoveFolder();
  }
}

// A backup or scanning program holds the file open without sharing for five
// seconds while sampling runs: the window goes on, a colour copied then is
// copied at once, and it lands in the file once the file is free.
TEST_F(SettingsFileE2e, AFileHeldForFiveSecondsTakesTheCopyAfter) {
  StartInstalled();
  ColourPatch green(RGB(20, 180, 60), kPatchPlaces[0]);
  ColourPatch blue(RGB(40, 70, 220), kPatchPlaces[1]);
  CopyWithKey(green, "#14B43C");
  ASSERT_TRUE(WaitUntil([&] { return Holds(ReadFileBytes(File()), "#14B43C"); }, 5000));
  // Sampling at 60 a second: the frame-rate slider to its end.
  const RECT thumb = app().ThumbRect("滑块条1");
  ClickAt({thumb.right + 60, (thumb.top + thumb.bottom) / 2});
  ASSERT_TRUE(WaitUntil([&] { return app().FocusName() == "滑块条1"; }));
  PressKey(VK_END);
  ASSERT_TRUE(WaitUntil([&] { return app().Text("标签10") == "60"; })) << app().Text("标签10");

  HANDLE held = CreateFileW(File().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const ULONGLONG heldAt = GetTickCount64();
  CopyWithKey(blue, "#2846DC");
  EXPECT_TRUE(ReadoutsShow("#2846DC")) << "sampling goes on";
  MovePointer(green.Centre());
  EXPECT_TRUE(ReadoutsShow("#14B43C")) << "sampling goes on";
  while (GetTickCount64() - heldAt < 5000) PumpFor(100);
  EXPECT_FALSE(Holds(ReadFileBytes(File()), "#2846DC"));
  CloseHandle(held);
  EXPECT_TRUE(WaitUntil([&] { return Holds(ReadFileBytes(File()), "#2846DC"); }, 8000));
}

// An installed copy's first start: no folder yet. The first copy's write
// makes it, and an edit saved there is taken at once, without a restart.
TEST_F(SettingsFileE2e, AnInstalledCopysFirstStartTakesAnEditLive) {
  ASSERT_EQ(GetFileAttributesW(Folder().c_str()), INVALID_FILE_ATTRIBUTES);
  StartInstalled();
  ColourPatch green(RGB(20, 180, 60), kPatchPlaces[0]);
  CopyWithKey(green, "#14B43C");
  ASSERT_TRUE(WaitUntil([&] { return Holds(ReadFileBytes(File()), "#14B43C"); }, 5000));
  PumpFor(500);
  WriteFileBytes(File(), R"({"history": ["#14B43C"], "default_notation": "css-rgb"})");
  EXPECT_TRUE(NoticeSays("已采用设置文件的更改")) << app().NoticeText();
  CopyWithKey(green, "rgb(20, 180, 60)");
}

}  // namespace
}  // namespace quorvel::e2e
