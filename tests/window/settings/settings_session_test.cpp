// The window's settings session in-process: what the menu and the copy paths
// will call, through the real file and the real timer.
#include "window/settings_session/settings_session.h"

#include <gtest/gtest.h>

#include "settings/settings_json.h"
#include "support/window_test_support.h"
#include "temp_folder.h"
#include "window/hold_over.h"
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
  EXPECT_EQ(ImportPaletteFrom(palette), "已导入 2 种颜色，跳过 1 行");
  const std::vector<RememberedColour> favourites = FavouriteColours();
  ASSERT_EQ(favourites.size(), 2u);
  EXPECT_EQ(favourites[0].colour, kNavy);
  EXPECT_EQ(favourites[0].name, L"\u6DF1\u6D77");
  EXPECT_EQ(ImportPaletteFrom(palette), "已导入 0 种颜色，跳过 1 行，2 种已在收藏中");

  const std::wstring out = folder / L"out.gpl";
  EXPECT_EQ(ExportPaletteTo(out, PaletteSource::Favourites, PaletteFormat::Gimp),
            "已导出 2 种颜色到 out.gpl");
  EXPECT_EQ(ReadBytes(out),
            "GIMP Palette\nName: Quorvel favourites\nColumns: 2\n#\n"
            " 12  34  56\t\xE6\xB7\xB1\xE6\xB5\xB7\n255 255 255\t#FFFFFF\n");
  RememberCopiedColour(kRed);
  const std::wstring css = folder / L"history.css";
  EXPECT_EQ(ExportPaletteTo(css, PaletteSource::History, PaletteFormat::Css),
            "已导出 1 种颜色到 history.css");
  EXPECT_EQ(ReadBytes(css), "/* Quorvel history */\n:root {\n  --colour-1: #FF0000;\n}\n");

  EXPECT_EQ(ImportPaletteFrom(css), "history.css 不是 GIMP 调色板");
  EXPECT_EQ(ImportPaletteFrom(folder / L"none.gpl"), "无法读取 none.gpl");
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

}  // namespace
}  // namespace quorvel::testing
