// The palette window as a user meets it, with real input: opened by its key
// without taking the focus and by the menu; a colour added and named in place
// (CJK and an emoji), renamed, moved, deleted and the delete undone, each seen
// in the settings file; Enter copies; an export as CSS and an import of a
// GIMP palette through the real file dialogs, and a swatch exchange file out
// and back in.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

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

constexpr wchar_t kPaletteClass[] = L"QuorvelPaletteWindow";
// The window's parts by control id.
constexpr int kLists = 101, kGrid = 106, kExport = 109;
// "调色板…" follows the favourites in the menu (the default seven notations shown).
constexpr int kPaletteItem = 12;
// Below where the palette window first stands (the middle of the screen).
constexpr RECT kPatchPlaces[] = {{30, 880, 130, 980}, {150, 880, 250, 980}};

std::string ReadFileBytes(const std::wstring& path) {
  std::ifstream file(Utf8FromWide(path).c_str(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::wstring TempPath(const wchar_t* name) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + name;
}

class PaletteWindowE2e : public ::testing::Test {
 protected:
  void SetUp() override { PutClipboardText(L"left by the driver"); }
  void TearDown() override {
    if (app_) {
      app_->PostClose();
      app_->WaitForExit();
    }
  }

  QuorvelProcess& Start(SettingsFile settings = SettingsFile::Fresh) {
    app_.emplace(settings);
    EXPECT_TRUE(app_->Started());
    EXPECT_TRUE(app_->Activate());
    WarmUpWinAltChords();
    return *app_;
  }
  QuorvelProcess& app() { return *app_; }

  // The program's palette window while it exists.
  HWND Palette() const {
    HWND window = FindWindowW(kPaletteClass, nullptr);
    return window != nullptr && GetWindowThreadProcessId(window, nullptr) == app_->ThreadId()
               ? window
               : nullptr;
  }
  HWND Part(int id) const { return GetDlgItem(Palette(), id); }
  bool PaletteShown() const {
    HWND window = Palette();
    return window != nullptr && IsWindowVisible(window);
  }
  // What the program has written to its settings file.
  Settings Written() const { return ParseSettings(ReadFileBytes(SettingsFilePath())).settings; }
  template <typename Predicate>
  bool WrittenSoThat(Predicate holds) {
    // A change is written a second after it is made.
    return WaitUntil([&] { return holds(Written()); }, 8000);
  }
  bool NoticeSays(const std::string& text) {
    return WaitUntil([&] { return app().NoticeText() == text; });
  }

  void OpenByMenu() {
    RightClickAt(app().CentreOf("标签17"));
    ASSERT_TRUE(WaitUntil([&] { return app().OpenMenu() != nullptr; }));
    PumpFor(150);
    for (int i = 0; i < kPaletteItem; ++i) PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return PaletteShown() && GetForegroundWindow() == Palette(); }));
    PumpFor(200);
  }
  // Win+Alt+C over the patch: sampled and copied, so the readouts show it.
  void SampleAt(const ColourPatch& patch, COLORREF colour) {
    MovePointer(patch.Centre());
    PressCopyKey();
    ASSERT_TRUE(NoticeSays("已复制 " + HtmlOf(colour))) << app().NoticeText();
  }
  // The system's file dialog the program opened.
  HWND WaitForDialog(DWORD milliseconds = 30000) {
    HWND dialog = nullptr;
    const bool shown = WaitUntil(
        [&] {
          dialog = FindWindowW(L"#32770", nullptr);
          return dialog != nullptr && IsWindowVisible(dialog) &&
                 GetWindowThreadProcessId(dialog, nullptr) == app().ThreadId() &&
                 app().Focus() != nullptr;
        },
        // The first file dialog of a new prefix takes long on a busy machine.
        milliseconds);
    if (!shown) return nullptr;
    PumpFor(300);
    return dialog;
  }
  // The dialog's type box opened with a click and the type taken with the keys.
  // The keys are pressed only once the list is down (Enter on a closed box would
  // press the dialog's button); a click Wine lost on a busy machine is given again.
  static bool ChooseType(HWND types, LRESULT index) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (SendMessageW(types, CB_GETCURSEL, 0, 0) == index) return true;
      RECT box{};
      GetWindowRect(types, &box);
      ClickAt({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
      if (!WaitUntil([&] { return SendMessageW(types, CB_GETDROPPEDSTATE, 0, 0) != 0; }, 3000)) {
        continue;
      }
      PumpFor(200);
      const LRESULT now = SendMessageW(types, CB_GETCURSEL, 0, 0);
      for (LRESULT i = now; i < index; ++i) PressKey(VK_DOWN);
      for (LRESULT i = index; i < now; ++i) PressKey(VK_UP);
      PressKey(VK_RETURN);
      WaitUntil([&] { return SendMessageW(types, CB_GETDROPPEDSTATE, 0, 0) == 0; }, 3000);
      PumpFor(200);
    }
    return SendMessageW(types, CB_GETCURSEL, 0, 0) == index;
  }
  // Ctrl and the key, then the dialog it opens. On a busy machine Wine now and
  // then loses a chord: with no dialog after a while the keys are pressed again,
  // as a user would (a second press while the dialog is up does nothing).
  HWND DialogByKey(char key) {
    PressKey(key, {VK_CONTROL});
    if (HWND dialog = WaitForDialog(8000)) return dialog;
    PressKey(key, {VK_CONTROL});
    HWND dialog = WaitForDialog();
    EXPECT_NE(dialog, nullptr) << "no file dialog after Ctrl+" << key;
    return dialog;
  }
  // The name box has the focus: its text replaced with the path, then Enter.
  static void EnterPath(const std::wstring& path) {
    PressKey(VK_END);
    PressKey(VK_HOME, {VK_SHIFT});
    TypeText(Utf8FromWide(path).c_str());
    PressKey(VK_RETURN);
  }

  std::optional<QuorvelProcess> app_;
};

TEST_F(PaletteWindowE2e, OpensByItsKeyKeepingTheFocusAndByTheMenu) {
  Start();
  ASSERT_EQ(Palette(), nullptr);
  DriverWindow work({500, 500, 900, 800});
  SetForegroundWindow(work.Handle());
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == work.Handle(); }));
  // Under Wine the first Win+Alt chord is now and then lost; a second press
  // is what a user would do.
  for (int attempt = 0; attempt < 2 && !PaletteShown(); ++attempt) {
    PressKey('V', {VK_LWIN, VK_MENU});
    WaitUntil([&] { return PaletteShown(); }, 3000);
  }
  ASSERT_TRUE(PaletteShown()) << "Win+Alt+V showed no window";
  PumpFor(300);
  EXPECT_EQ(GetForegroundWindow(), work.Handle());
  SaveScreenshot("PaletteWindow_OpenedByKey");

  // Closed, then from the menu: in front, with the focus.
  PostMessageW(Palette(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return Palette() == nullptr; }));
  ASSERT_TRUE(app().Activate());
  OpenByMenu();
  EXPECT_EQ(GetForegroundWindow(), Palette());
}

// Added with a name typed in place, renamed, moved, deleted and the delete
// undone: the settings file says so after each step.
TEST_F(PaletteWindowE2e, AddNameMoveDeleteAndUndo) {
  Start();
  ColourPatch dark(RGB(12, 34, 56), kPatchPlaces[0]);
  ColourPatch teal(RGB(0, 128, 128), kPatchPlaces[1]);
  SampleAt(dark, RGB(12, 34, 56));
  OpenByMenu();
  // The favourites are chosen; Insert adds the readouts' colour and asks its name.
  const std::wstring name = L"深海 \U0001F30A";
  PressKey(VK_INSERT);
  PumpFor(200);
  TypeUnicode(name);
  PressKey(VK_RETURN);
  ASSERT_TRUE(WrittenSoThat([&](const Settings& s) {
    return s.favourites == std::vector<Favourite>{{0x38220C, Utf8FromWide(name)}};
  })) << ReadFileBytes(SettingsFilePath());
  SaveScreenshot("PaletteWindow_Named");

  SampleAt(teal, RGB(0, 128, 128));
  SetForegroundWindow(Palette());
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == Palette(); }));
  PressKey(VK_INSERT);
  PumpFor(200);
  TypeText("teal");
  PressKey(VK_RETURN);
  // Renamed with F2, in place.
  PressKey(VK_F2);
  PumpFor(200);
  TypeText("sea green");
  PressKey(VK_RETURN);
  ASSERT_TRUE(WrittenSoThat([](const Settings& s) {
    return s.favourites.size() == 2 && s.favourites[1] == Favourite{0x808000, "sea green"};
  })) << ReadFileBytes(SettingsFilePath());

  // Moved before the first.
  PressKey(VK_LEFT, {VK_CONTROL});
  ASSERT_TRUE(WrittenSoThat([](const Settings& s) {
    return s.favourites.size() == 2 && s.favourites[0].colour == 0x808000;
  })) << ReadFileBytes(SettingsFilePath());
  // Enter copies it in the default notation.
  PressKey(VK_RETURN);
  EXPECT_TRUE(WaitUntil([] { return ClipboardText() == "#008080"; })) << ClipboardText();

  // Deleted, and the delete undone: back with its name at its place.
  PressKey(VK_DELETE);
  ASSERT_TRUE(WrittenSoThat([](const Settings& s) { return s.favourites.size() == 1; }))
      << ReadFileBytes(SettingsFilePath());
  PressKey('Z', {VK_CONTROL});
  ASSERT_TRUE(WrittenSoThat([&](const Settings& s) {
    return s.favourites ==
           std::vector<Favourite>{{0x808000, "sea green"}, {0x38220C, Utf8FromWide(name)}};
  })) << ReadFileBytes(SettingsFilePath());
  SaveScreenshot("PaletteWindow_Undone");
}

// "导出…" with the CSS type chosen in the dialog writes CSS, and a name typed
// without an extension gets ".css".
TEST_F(PaletteWindowE2e, ExportAsCssThroughTheDialog) {
  {
    std::ofstream settings(Utf8FromWide(SettingsFilePath()).c_str());
    settings << R"({"favourites": [{"colour": "#0C2238", "name": "deep"}, {"colour": "#008080"}]})";
  }
  Start(SettingsFile::Kept);
  const std::wstring typed = TempPath(L"quorvel-e2e-palette");
  const std::wstring written = TempPath(L"quorvel-e2e-palette.css");
  DeleteFileW(typed.c_str());
  DeleteFileW(written.c_str());
  OpenByMenu();
  ClickAt([&] {
    RECT rect{};
    GetWindowRect(Part(kExport), &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }());
  HWND dialog = WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  // The file type: the dialog's type box, opened with a click, the second type chosen.
  HWND types = GetDlgItem(dialog, 0x470);
  ASSERT_NE(types, nullptr);
  ASSERT_TRUE(ChooseType(types, 1));
  SaveScreenshot("PaletteWindow_ExportDialog");
  // Back to the name box.
  HWND name = GetDlgItem(dialog, 0x47C);
  if (name == nullptr) name = GetDlgItem(dialog, 0x480);
  ASSERT_NE(name, nullptr);
  RECT box{};
  GetWindowRect(name, &box);
  ClickAt({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
  EnterPath(typed);
  ASSERT_TRUE(WaitUntil(
      [&] { return GetFileAttributesW(written.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000));
  EXPECT_TRUE(NoticeSays("已导出 2 种颜色到 quorvel-e2e-palette.css")) << app().NoticeText();
  EXPECT_EQ(GetFileAttributesW(typed.c_str()), INVALID_FILE_ATTRIBUTES);
  const std::string css = ReadFileBytes(written);
  EXPECT_NE(css.find(":root {"), std::string::npos) << css;
  EXPECT_NE(css.find("--deep: #0C2238;"), std::string::npos) << css;
  DeleteFileW(written.c_str());
}

// "tokens.css" typed while the GIMP type is chosen: the extension typed
// decides, and the file is CSS under the name typed.
TEST_F(PaletteWindowE2e, ATypedExtensionDecidesTheExportFormat) {
  {
    std::ofstream settings(Utf8FromWide(SettingsFilePath()).c_str());
    settings << R"({"favourites": [{"colour": "#0C2238", "name": "deep"}]})";
  }
  Start(SettingsFile::Kept);
  const std::wstring typed = TempPath(L"tokens.css");
  DeleteFileW(typed.c_str());
  DeleteFileW((typed + L".gpl").c_str());
  OpenByMenu();
  HWND dialog = DialogByKey('S');
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(SendMessageW(GetDlgItem(dialog, 0x470), CB_GETCURSEL, 0, 0), 0) << "the GIMP type";
  EnterPath(typed);
  ASSERT_TRUE(WaitUntil(
      [&] { return GetFileAttributesW(typed.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000));
  EXPECT_TRUE(NoticeSays("已导出 1 种颜色到 tokens.css")) << app().NoticeText();
  const std::string css = ReadFileBytes(typed);
  EXPECT_NE(css.find("--deep: #0C2238;"), std::string::npos) << css;
  EXPECT_EQ(css.find("GIMP Palette"), std::string::npos) << css;
  EXPECT_EQ(GetFileAttributesW((typed + L".gpl").c_str()), INVALID_FILE_ATTRIBUTES);
  DeleteFileW(typed.c_str());
}

// A 300-character path typed in the export dialog: refused with a word, the
// program running on, and a short name then exports.
TEST_F(PaletteWindowE2e, ALongPathTypedInTheExportDialogIsRefusedWithAWord) {
  {
    std::ofstream settings(Utf8FromWide(SettingsFilePath()).c_str());
    settings << R"({"favourites": [{"colour": "#0C2238", "name": "deep"}]})";
  }
  Start(SettingsFile::Kept);
  const std::wstring folder = TempPath(L"");
  const std::wstring longPath = folder + std::wstring(300 - folder.size() - 4, L'a') + L".gpl";
  ASSERT_EQ(longPath.size(), 300u);
  const std::wstring shortPath = TempPath(L"quorvel-e2e-short.gpl");
  DeleteFileW(shortPath.c_str());
  OpenByMenu();
  HWND dialog = DialogByKey('S');
  ASSERT_NE(dialog, nullptr);
  EnterPath(longPath);
  PumpFor(1500);
  ASSERT_TRUE(app().Running()) << "the program died of the long path";
  SaveScreenshot("PaletteWindow_LongPathRefused");
  // The word is a message box over the dialog, the program's other dialog window; Enter closes it.
  struct Search {
    HWND dialog, found;
  } search{dialog, nullptr};
  const auto other = [](HWND window, LPARAM data) -> BOOL {
    auto* s = reinterpret_cast<Search*>(data);
    wchar_t kind[16] = {};
    GetClassNameW(window, kind, 16);
    if (window != s->dialog && IsWindowVisible(window) && lstrcmpW(kind, L"#32770") == 0) {
      s->found = window;
    }
    return TRUE;
  };
  ASSERT_TRUE(WaitUntil([&] {
    search.found = nullptr;
    EnumThreadWindows(app().ThreadId(), other, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  })) << "no word about the long path";
  HWND said = search.found;
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(said) || !IsWindowVisible(said); }));
  ASSERT_TRUE(IsWindowVisible(dialog));
  EnterPath(shortPath);
  EXPECT_TRUE(WaitUntil(
      [&] { return GetFileAttributesW(shortPath.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000));
  EXPECT_TRUE(NoticeSays("已导出 1 种颜色到 quorvel-e2e-short.gpl")) << app().NoticeText();
  EXPECT_TRUE(app().Running());
  DeleteFileW(shortPath.c_str());
}

// "导入…" (Ctrl+O) takes a GIMP palette as a new palette named by its Name: line.
TEST_F(PaletteWindowE2e, ImportAGimpPaletteAsAPalette) {
  const std::wstring path = TempPath(L"quorvel-e2e-brand.gpl");
  {
    std::ofstream file(Utf8FromWide(path).c_str(), std::ios::binary);
    file << "GIMP Palette\nName: Brand\n255 0 0\tred\n0 128 128\n";
  }
  Start();
  OpenByMenu();
  ASSERT_EQ(SendMessageW(Part(kLists), LVM_GETITEMCOUNT, 0, 0), 2);
  ASSERT_NE(DialogByKey('O'), nullptr);
  EnterPath(path);
  ASSERT_TRUE(WaitUntil([&] { return SendMessageW(Part(kLists), LVM_GETITEMCOUNT, 0, 0) == 3; }));
  EXPECT_TRUE(NoticeSays("已从 quorvel-e2e-brand.gpl 导入调色板 Brand，2 种颜色"))
      << app().NoticeText();
  ASSERT_TRUE(WrittenSoThat([](const Settings& s) {
    return s.palettes.size() == 1 && s.palettes[0].name == "Brand" &&
           s.palettes[0].colours == std::vector<Favourite>{{0x0000FF, "red"}, {0x808000, ""}};
  })) << ReadFileBytes(SettingsFilePath());
  SaveScreenshot("PaletteWindow_Imported");
  DeleteFileW(path.c_str());
}

// The favourites exported as a swatch exchange file, its type chosen in the
// dialog and its extension added, then imported back with Ctrl+O: a new
// palette with the same colours and names, which Ctrl+Z takes back.
TEST_F(PaletteWindowE2e, ExportAsAseAndImportItBackAsAPalette) {
  {
    std::ofstream settings(Utf8FromWide(SettingsFilePath()).c_str());
    settings << R"({"favourites": [{"colour": "#0C2238", "name": "deep"}, )"
             << R"({"colour": "#008080", "name": "\u6DF1\u6D77"}, {"colour": "#FFD700"}]})";
  }
  Start(SettingsFile::Kept);
  const std::vector<Favourite> favourites = Written().favourites;
  ASSERT_EQ(favourites.size(), 3u) << ReadFileBytes(SettingsFilePath());
  const std::wstring typed = TempPath(L"quorvel-e2e-swatches");
  const std::wstring written = TempPath(L"quorvel-e2e-swatches.ase");
  DeleteFileW(typed.c_str());
  DeleteFileW(written.c_str());
  OpenByMenu();
  HWND dialog = DialogByKey('S');
  ASSERT_NE(dialog, nullptr);
  // The third type, after the GIMP palette and CSS.
  HWND types = GetDlgItem(dialog, 0x470);
  ASSERT_NE(types, nullptr);
  ASSERT_TRUE(ChooseType(types, 2));
  HWND name = GetDlgItem(dialog, 0x47C);
  if (name == nullptr) name = GetDlgItem(dialog, 0x480);
  ASSERT_NE(name, nullptr);
  RECT box{};
  GetWindowRect(name, &box);
  ClickAt({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
  EnterPath(typed);
  ASSERT_TRUE(WaitUntil(
      [&] { return GetFileAttributesW(written.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000));
  EXPECT_TRUE(NoticeSays("已导出 3 种颜色到 quorvel-e2e-swatches.ase")) << app().NoticeText();
  EXPECT_EQ(ReadFileBytes(written).substr(0, 4), "ASEF");

  ASSERT_EQ(SendMessageW(Part(kLists), LVM_GETITEMCOUNT, 0, 0), 2);
  ASSERT_NE(DialogByKey('O'), nullptr);
  EnterPath(written);
  ASSERT_TRUE(WaitUntil([&] { return SendMessageW(Part(kLists), LVM_GETITEMCOUNT, 0, 0) == 3; }));
  ASSERT_TRUE(WrittenSoThat([&](const Settings& s) {
    return s.palettes.size() == 1 && s.palettes[0].colours == favourites;
  })) << ReadFileBytes(SettingsFilePath());
  SaveScreenshot("PaletteWindow_AseImported");
  // One Ctrl+Z takes the import back.
  PressKey('Z', {VK_CONTROL});
  EXPECT_TRUE(WaitUntil([&] { return SendMessageW(Part(kLists), LVM_GETITEMCOUNT, 0, 0) == 2; }));
  DeleteFileW(written.c_str());
}

// The README's picture of the window: a palette of named colours chosen with
// the keys, a swatch chosen and its details beside it (scripts/picture.sh
// trims the screenshot to the window's place given here).
TEST_F(PaletteWindowE2e, AWindowWithAPaletteAndItsDetails) {
  {
    std::ofstream settings(Utf8FromWide(SettingsFilePath()).c_str());
    // UTF-8 as the file holds it, whatever the narrow literals' code page.
    settings << reinterpret_cast<const char*>(
        u8R"({"format": 1,
      "favourites": [{"colour": "#0C2238", "name": "深海蓝"}, {"colour": "#008080"}],
      "palettes": [{"id": "brand", "name": "品牌 Brand", "colours": [
        {"colour": "#1F3A5F", "name": "Ink"}, {"colour": "#3D6E9E", "name": "Harbour"},
        {"colour": "#6FA3D2", "name": "Sky"}, {"colour": "#B8D8F0", "name": "Mist"},
        {"colour": "#F4F1EA", "name": "Paper"}, {"colour": "#E8B04B", "name": "Saffron"},
        {"colour": "#D9643A", "name": "Clay"}, {"colour": "#A63D40", "name": "Brick"},
        {"colour": "#6B8F71", "name": "Sage"}, {"colour": "#2E4F3A", "name": "Pine"},
        {"colour": "#4A4453", "name": "Slate"}, {"colour": "#1A1A1A", "name": "墨"}]}],
      "palette_window": {"x": 20, "y": 20, "width": 1000, "height": 620}})");
  }
  Start(SettingsFile::Kept);
  OpenByMenu();
  // The list of lists has the focus: down to the palette, then Tab to the grid.
  PressKey(VK_DOWN);
  PressKey(VK_DOWN);
  ASSERT_TRUE(WaitUntil([&] {
    return SendMessageW(Part(kLists), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == 2;
  }));
  for (int i = 0; i < 8 && app().Focus() != GetDlgItem(Palette(), kGrid); ++i) PressKey(VK_TAB);
  ASSERT_EQ(app().Focus(), GetDlgItem(Palette(), kGrid));
  PressKey(VK_RIGHT);
  PressKey(VK_RIGHT);
  MovePointer({1200, 900});
  PumpFor(500);
  EXPECT_NE(SaveScreenshot("PaletteWindow_WithAPalette"), "");
}

}  // namespace
}  // namespace quorvel::e2e
