// The window's settings session in-process: what the menu and the copy paths
// will call, through the real file and the real timer.
#include "window/settings_session/settings_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "settings/settings_json.h"
#include "support/window_test_support.h"
#include "temp_folder.h"
#include "window/hold_over.h"
#include "window/menu/menu_items.h"
#include "window/menu/native_menu.h"
#include "window/sample_side.h"
#include "window/settings_session/palette_dialogs.h"

namespace quorvel::testing {
namespace {

constexpr ColorValue kNavy = 0x38220C, kRed = 0x0000FF, kWhite = 0xFFFFFF;

class SettingsSessionTest : public LoadedWindowTest {
 protected:
  void SetUp() override {
    LoadedWindowTest::SetUp();
    TakeColourMemoryNotice();
    LoadColourMemoryFrom(path);
  }
  void TearDown() override {
    UnloadColourMemory();
    TakeColourMemoryNotice();
    LoadedWindowTest::TearDown();
  }
  TempFolder folder;
  const std::wstring path = folder / L"quorvel.json";
};

TEST_F(SettingsSessionTest, CopiesAreWrittenBySecondsTimerAndComeBackInOrder) {
  for (ColorValue colour : {kNavy, kRed, kWhite, kRed}) RememberCopiedColour(colour);
  EXPECT_EQ(HistoryColours(), (std::vector<ColorValue>{kRed, kWhite, kNavy}));
  EXPECT_FALSE(Exists(path)) << "written at once, not after the burst";
  ASSERT_TRUE(PumpUntil([&] { return Exists(path); }, 5000));
  EXPECT_EQ(ParseSettings(ReadBytes(path)).settings.history,
            (std::vector<ColorValue>{kRed, kWhite, kNavy}));

  RememberCopiedColour(kNavy);
  UnloadColourMemory();  // the exit's write
  EXPECT_TRUE(HistoryColours().empty());
  LoadColourMemoryFrom(path);
  EXPECT_EQ(HistoryColours(), (std::vector<ColorValue>{kNavy, kRed, kWhite}));
  EXPECT_EQ(ColourMemoryFile(), path);
  EXPECT_EQ(TakeColourMemoryNotice(), "");
}

TEST_F(SettingsSessionTest, FavouritesAndHistoryActionsSayWhatTheyDid) {
  EXPECT_EQ(AddFavouriteColour(kNavy), "已收藏 #0C2238");
  EXPECT_EQ(AddFavouriteColour(kNavy), "#0C2238 已在收藏中");
  EXPECT_TRUE(IsFavouriteColour(kNavy));
  EXPECT_EQ(RemoveFavouriteColour(kRed), "#FF0000 不在收藏中");
  EXPECT_EQ(RemoveFavouriteColour(kNavy), "已从收藏中移除 #0C2238");
  EXPECT_TRUE(FavouriteColours().empty());

  EXPECT_EQ(ClearColourHistory(), "历史已是空的");
  RememberCopiedColour(kRed);
  EXPECT_EQ(ClearColourHistory(), "已清除历史");
  EXPECT_TRUE(HistoryColours().empty());
  for (ColorValue c = 0; c < 256; ++c) AddFavouriteColour(c);
  EXPECT_EQ(AddFavouriteColour(kNavy), "收藏已满（256 种）");
}

TEST_F(SettingsSessionTest, PalettesGoOutAndComeBackWithTheirNames) {
  const std::wstring palette = folder / L"in.gpl";
  WriteBytes(palette,
             "GIMP Palette\nName: test\n# a comment\n12 34 56\t\xE6\xB7\xB1\xE6\xB5\xB7\n"
             "300 0 0 too red\n255 255 255\n12 34 56 again\n");
  EXPECT_EQ(ImportPaletteFrom(palette), L"已导入 2 种颜色，跳过 1 行");
  const std::vector<RememberedColour> favourites = FavouriteColours();
  ASSERT_EQ(favourites.size(), 2u);
  EXPECT_EQ(favourites[0].colour, kNavy);
  EXPECT_EQ(favourites[0].name, L"\u6DF1\u6D77");
  EXPECT_EQ(ImportPaletteFrom(palette), L"已导入 0 种颜色，跳过 1 行，2 种已在收藏中");

  const std::wstring out = folder / L"out.gpl";
  EXPECT_EQ(ExportPaletteTo(out, PaletteSource::Favourites, PaletteFileFormat::kGimp),
            L"已导出 2 种颜色到 out.gpl");
  EXPECT_EQ(ReadBytes(out),
            "GIMP Palette\nName: Quorvel favourites\nColumns: 2\n#\n"
            " 12  34  56\t\xE6\xB7\xB1\xE6\xB5\xB7\n255 255 255\t#FFFFFF\n");
  RememberCopiedColour(kRed);
  const std::wstring css = folder / L"history.css";
  EXPECT_EQ(ExportPaletteTo(css, PaletteSource::History, PaletteFileFormat::kCss),
            L"已导出 1 种颜色到 history.css");
  EXPECT_EQ(ReadBytes(css), "/* Quorvel history */\n:root {\n  --c-ff0000: #FF0000;\n}\n");

  EXPECT_EQ(ImportPaletteFrom(css), L"已导入 1 种颜色");
  EXPECT_EQ(ImportPaletteFrom(folder / L"none.gpl"), L"无法读取 none.gpl");
}

// A name past the kept length is cut, and the import says how many were.
TEST_F(SettingsSessionTest, ImportsSayHowManyNamesWereShortened) {
  const std::wstring palette = folder / L"long.gpl";
  WriteBytes(palette,
             "GIMP Palette\nName: long\n12 34 56\t" + std::string(10000, 'x') + "\n255 0 0\tred\n");
  EXPECT_EQ(ImportPaletteFrom(palette), L"已导入 2 种颜色，1 个名称过长，已截短");
  EXPECT_EQ(FavouriteColours()[0].name, std::wstring(kNameLimitBytes, L'x'));
  EXPECT_EQ(ImportNewPaletteFrom(palette).said,
            L"已从 long.gpl 导入调色板 long，2 种颜色，1 个名称过长，已截短");
}

TEST_F(SettingsSessionTest, TheHoldSwitchIsAppliedAtLoadAndKept) {
  UnloadColourMemory();
  WriteBytes(path, R"({"hold_over_own_windows": false})");
  LoadColourMemoryFrom(path);
  EXPECT_FALSE(HoldOverOwnWindows());
  ToggleHoldOverOwnWindows();
  SaveColourMemoryNow();
  EXPECT_TRUE(ParseSettings(ReadBytes(path)).settings.holdOverOwnWindows);
}

// The sample size is one of the settings: only a size the menu offers is
// taken, and it is kept in the file.
TEST_F(SettingsSessionTest, TheSampleSizeIsOneOfTheSettings) {
  SetSampleSide(9);
  EXPECT_EQ(SampleSide(), 9);
  SetSampleSide(11);
  SetSampleSide(4);
  EXPECT_EQ(SampleSide(), 9);
  EXPECT_EQ(CurrentSettings().sampleSize, 9);
  SaveColourMemoryNow();
  EXPECT_EQ(ParseSettings(ReadBytes(path)).settings.sampleSize, 9);
}

TEST_F(SettingsSessionTest, ABadFileIsSaidOnceAndTheProgramGoesOn) {
  UnloadColourMemory();
  WriteBytes(path, "{\"history\": [");
  LoadColourMemoryFrom(path);
  EXPECT_EQ(TakeColourMemoryNotice(),
            "设置文件无法读取，已另存为 quorvel.json.bad，本次使用默认设置");
  EXPECT_EQ(TakeColourMemoryNotice(), "");
  RememberCopiedColour(kNavy);
  SaveColourMemoryNow();
  EXPECT_EQ(ParseSettings(ReadBytes(path)).settings.history, std::vector<ColorValue>{kNavy});
  EXPECT_EQ(ReadBytes(path + L".bad"), "{\"history\": [");

  // With a sink, a later notice goes straight to it.
  static Text said;
  SetColourMemoryNoticeSink([](const Text& message) { said = message; });
  UnloadColourMemory();
  WriteBytes(path, R"({"sample_size": 4})");
  LoadColourMemoryFrom(path);
  SetColourMemoryNoticeSink(nullptr);
  EXPECT_EQ(said, "设置文件中有 1 项无效，已忽略");
}

// What the user keeps while the file meets a fault: favourites, a template,
// the default notation and the history.
constexpr char kKept[] =
    R"json({"favourites": [{"colour": "#0C2238", "name": "deep"}, {"colour": "#FFFFFF"}],
        "templates": [{"name": "C#", "template": "Color.FromArgb(%R, %G, %B)"}],
        "default_notation": "css-rgb", "history": ["#FFFFFF", "#0C2238"]})json";

void ExpectKept(const Settings& s, const std::vector<ColorValue>& history) {
  ASSERT_GE(s.favourites.size(), 2u);
  EXPECT_EQ(s.favourites[0], (Favourite{kNavy, "deep"}));
  EXPECT_EQ(s.favourites[1], (Favourite{kWhite, ""}));
  ASSERT_EQ(s.templates.size(), 1u);
  EXPECT_EQ(s.templates[0].name, "C#");
  EXPECT_EQ(s.defaultNotation, std::optional<std::string>("css-rgb"));
  EXPECT_EQ(s.history, history);
}

std::string Utf16(std::string_view ascii) {
  std::string bytes = "\xFF\xFE";
  for (char c : ascii) bytes += {c, '\0'};
  return bytes;
}

// A file that does not read while the program runs is never written over or
// moved: the program keeps what it had and the changes made meanwhile, says
// where the file goes wrong, and merges the changes in once it reads again.
TEST_F(SettingsSessionTest, AFileThatDoesNotReadIsNeverWrittenOverAndTakesTheChangesOnceMended) {
  const std::string kept = kKept;
  const struct {
    const char* what;
    std::string bytes;
    const char* said;
  } cases[] = {
      {"trailing comma", kept.substr(0, kept.size() - 1) + ",}", "行第"},
      {"missing quote", R"({"favourites": [{"colour": "#0C2238, "name": "deep"}]})", "行第"},
      {"UTF-16", Utf16(kept), "请另存为 UTF-8"},
      {"GBK", "{\"favourites\": [{\"colour\": \"#0C2238\", \"name\": \"\xC9\xEE\xBA\xA3\"}]}",
       "请另存为 UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UnloadColourMemory();
    WriteBytes(path, kept);
    LoadColourMemoryFrom(path);
    WriteBytes(path, c.bytes);
    RememberCopiedColour(kRed);
    SaveColourMemoryNow();
    EXPECT_EQ(ReadBytes(path), c.bytes);
    EXPECT_FALSE(Exists(path + L".bad"));
    const Text said = TakeColourMemoryNotice();
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find("更改暂未写入"), std::string::npos) << said;
    ExpectKept(CurrentSettings(), {kRed, kWhite, kNavy});
    // Said once, not at every try.
    RememberCopiedColour(kWhite);
    SaveColourMemoryNow();
    EXPECT_EQ(TakeColourMemoryNotice(), "");

    // Mended, with a favourite added in the editor: both sides are kept.
    WriteBytes(path,
               R"({"favourites": [{"colour": "#0C2238", "name": "deep"}, {"colour": "#FFFFFF"},
        {"colour": "#FF0000"}], "templates": [{"name": "C#", "template": "%hex"}],
        "default_notation": "css-rgb", "history": ["#FFFFFF", "#0C2238"]})");
    SaveColourMemoryNow();
    const ParsedSettings written = ParseSettings(ReadBytes(path));
    ASSERT_FALSE(written.bad);
    EXPECT_EQ(written.settings.favourites.size(), 3u);
    ExpectKept(CurrentSettings(), {kWhite, kRed, kNavy});
    EXPECT_EQ(written.settings.history, CurrentSettings().history);
  }
}

// A file or folder deleted while the program runs is made again whole from
// the last settings read, with the changes on top.
TEST_F(SettingsSessionTest, ADeletedFileOrFolderIsWrittenAgainWhole) {
  UnloadColourMemory();
  const std::wstring inner = folder / L"Quorvel";
  const std::wstring file = inner + L"\\quorvel.json";
  CreateDirectoryW(inner.c_str(), nullptr);
  WriteBytes(file, kKept);
  LoadColourMemoryFrom(file);
  DeleteFileW(file.c_str());
  RememberCopiedColour(kRed);
  SaveColourMemoryNow();
  ExpectKept(ParseSettings(ReadBytes(file)).settings, {kRed, kWhite, kNavy});

  DeleteFileW(file.c_str());
  RemoveDirectoryW(inner.c_str());
  ASSERT_FALSE(Exists(inner));
  RememberCopiedColour(kWhite);
  SaveColourMemoryNow();
  ExpectKept(ParseSettings(ReadBytes(file)).settings, {kWhite, kRed, kNavy});
  UnloadColourMemory();
}

// The program ends while the file still does not read: the file is kept
// aside for the user and the program's settings are written in its place.
TEST_F(SettingsSessionTest, EndingWhileTheFileIsBadKeepsTheFileAsideAndWritesTheSettings) {
  UnloadColourMemory();
  WriteBytes(path, kKept);
  LoadColourMemoryFrom(path);
  WriteBytes(path, "{\"history\": [");
  RememberCopiedColour(kRed);
  SaveColourMemoryNow();
  EXPECT_EQ(ReadBytes(path), "{\"history\": [");
  UnloadColourMemory();
  EXPECT_EQ(ReadBytes(path + L".bad"), "{\"history\": [");
  ExpectKept(ParseSettings(ReadBytes(path)).settings, {kRed, kWhite, kNavy});
}

// A file held open without sharing (a backup or a scanner) is tried again
// until it can be written; the window goes on meanwhile, and every colour
// copied lands in the file after.
TEST_F(SettingsSessionTest, AHeldFileIsTriedAgainUntilItIsFree) {
  RememberCopiedColour(kNavy);
  SaveColourMemoryNow();
  const std::string before = ReadBytes(path);
  HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  RememberCopiedColour(kRed);
  PumpMessagesFor(2500);  // past the write's second, and a few tries
  RememberCopiedColour(kWhite);
  PumpMessagesFor(500);
  CloseHandle(held);
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(TakeColourMemoryNotice(), "") << "a busy file is no news";
  EXPECT_TRUE(PumpUntil(
      [&] {
        return ParseSettings(ReadBytes(path)).settings.history ==
               std::vector<ColorValue>{kWhite, kRed, kNavy};
      },
      15000));
}

// "N 项无效" is said once, at load; the program's own writes are not taken
// for changes made outside, so nothing is said again.
TEST_F(SettingsSessionTest, OwnWritesAreNotTakenForEditsAndAnIgnoredValueIsSaidOnce) {
  UnloadColourMemory();
  WriteBytes(path, R"({"sample_size": 4, "history": ["#0C2238"]})");
  static std::vector<Text> said;
  said.clear();
  LoadColourMemoryFrom(path);
  EXPECT_EQ(TakeColourMemoryNotice(), "设置文件中有 1 项无效，已忽略");
  ShowLoadedWindow();
  ConnectColourMemory(form().window.Handle());
  SetColourMemoryNoticeSink([](const Text& message) { said.push_back(message); });
  RememberCopiedColour(kRed);
  ASSERT_TRUE(PumpUntil([&] { return ParseSettings(ReadBytes(path)).settings.history.size() == 2; },
                        10000));
  PumpMessagesFor(1000);  // the watch's settling time, and more
  EXPECT_TRUE(said.empty()) << said.front();
  // An edit made outside is taken.
  WriteBytes(path, R"({"history": ["#0C2238"], "default_notation": "css-rgb"})");
  EXPECT_TRUE(PumpUntil([] { return !said.empty(); }, 10000));
  EXPECT_EQ(said, std::vector<Text>{"已采用设置文件的更改"});
  EXPECT_EQ(CurrentSettings().defaultNotation, std::optional<std::string>("css-rgb"));
  DisconnectColourMemory();
}

// An installed copy's first start has no folder yet: the first write makes
// it and the watch follows, also when the folder is made again.
TEST_F(SettingsSessionTest, TheWatchFollowsAFolderMadeByTheFirstWriteAndMadeAgain) {
  UnloadColourMemory();
  const std::wstring inner = folder / L"Quorvel";
  const std::wstring file = inner + L"\\quorvel.json";
  LoadColourMemoryFrom(file);
  ShowLoadedWindow();
  ConnectColourMemory(form().window.Handle());
  static std::vector<Text> said;
  said.clear();
  SetColourMemoryNoticeSink([](const Text& message) { said.push_back(message); });
  RememberCopiedColour(kRed);
  ASSERT_TRUE(PumpUntil([&] { return Exists(file); }, 10000));
  PumpMessagesFor(500);
  WriteBytes(file, R"({"default_notation": "css-rgb"})");
  EXPECT_TRUE(PumpUntil([] { return CurrentSettings().defaultNotation.has_value(); }, 10000));

  DeleteFileW(file.c_str());
  RemoveDirectoryW(inner.c_str());
  PumpMessagesFor(500);
  CreateDirectoryW(inner.c_str(), nullptr);
  PumpMessagesFor(300);
  WriteBytes(file, R"({"default_notation": "hsv"})");
  EXPECT_TRUE(PumpUntil([] { return CurrentSettings().defaultNotation == "hsv"; }, 10000));
  DisconnectColourMemory();
  UnloadColourMemory();
}

// What could not be read back is not written: settings past the size limit
// even when compact are said so and the file stays as it was.
TEST_F(SettingsSessionTest, SettingsTooLargeToReadBackAreNotWritten) {
  RememberCopiedColour(kNavy);
  SaveColourMemoryNow();
  const std::string before = ReadBytes(path);
  ChangeSettings(change::SetTemplates{{{"big", std::string(kSettingsSizeLimit, 'a')}}});
  SaveColourMemoryNow();
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_NE(TakeColourMemoryNotice().find("1 MB"), std::string::npos);
}

// A write killed halfway leaves its temporary file; the next write removes it.
TEST_F(SettingsSessionTest, TemporaryFilesOfAKilledWriteGoAtTheNextWrite) {
  WriteBytes(path + L".tmp4242", "{\"hist");
  WriteBytes(folder / L"quorvel.json.tmpfile.txt", "not ours");
  RememberCopiedColour(kNavy);
  SaveColourMemoryNow();
  EXPECT_FALSE(Exists(path + L".tmp4242"));
  EXPECT_TRUE(Exists(folder / L"quorvel.json.tmpfile.txt"));
}

// Names the file holds reach the menu whole, as UTF-16: letters code page
// 936 has no place for (é, an emoji) as much as Chinese ones.
TEST_F(SettingsSessionTest, NamesReachTheMenuWhole) {
  UnloadColourMemory();
  // "é😀深海" in UTF-8.
  const std::string name = "\xC3\xA9\xF0\x9F\x98\x80\xE6\xB7\xB1\xE6\xB5\xB7";
  WriteBytes(path, R"({"favourites": [{"colour": "#0C2238", "name": ")" + name +
                       R"("}], "templates": [{"name": ")" + name + R"(", "template": "%hex"}]})");
  LoadColourMemoryFrom(path);
  const std::wstring wide = L"\u00E9\U0001F600\u6DF1\u6D77";
  const NativeColourMenu menu(ColourMenuItems());
  // Every item's text, submenus too.
  std::vector<std::wstring> texts;
  const auto collect = [&](auto& self, HMENU from) -> void {
    for (int i = 0; i < GetMenuItemCount(from); ++i) {
      wchar_t text[256] = {};
      GetMenuStringW(from, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
      texts.emplace_back(text);
      if (HMENU sub = GetSubMenu(from, i)) {
        NativeColourMenu::FillOnOpen(sub);
        self(self, sub);
      }
    }
  };
  collect(collect, menu.Handle());
  EXPECT_EQ(std::count(texts.begin(), texts.end(), L"#0C2238\t" + wide), 1);
  // A template's item reads as a notation's does: "复制 <name>".
  EXPECT_EQ(std::count(texts.begin(), texts.end(), L"复制 " + wide), 1)
      << "the template, nothing shown yet";
}

}  // namespace
}  // namespace quorvel::testing
