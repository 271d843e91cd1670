// The palette window's commands by their keys, with real input: Insert adds
// the colour of the part that has the focus, and Ctrl+Y and Ctrl+Shift+Z
// redo what Ctrl+Z undid until a new change is made; several colours pasted
// at once are one change.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "colour/ramps.h"
#include "support/app_process.h"
#include "support/clipboard_text.h"
#include "support/desktop.h"
#include "support/host_paths.h"
#include "support/palette_window_driver.h"
#include "support/pixel_patch.h"
#include "support/user_input.h"

namespace quorvel::e2e {
namespace {

constexpr ColorValue kNavy = 0x38220C;  // #0C2238
// Below where the palette window stands.
constexpr RECT kPatchPlace{30, 880, 130, 980};

class PaletteWindowCommandsE2e : public ::testing::Test {
 protected:
  void Start(const char* favourites) {
    {
      std::ofstream settings(Utf8FromWide(SettingsFilePath()).c_str());
      settings << R"({"format": 1, "favourites": )" << favourites
               << R"(, "palette_window": {"x": 20, "y": 20, "width": 1000, "height": 620}})";
    }
    quorvel::testing::PutClipboardText(L"left by the driver");
    app_.emplace(SettingsFile::Kept);
    ASSERT_TRUE(app_->Started());
    ASSERT_TRUE(app_->Activate());
    WarmUpWinAltChords();
    palette_.emplace(*app_);
  }
  void TearDown() override {
    if (!app_) return;
    app_->PostClose();
    app_->WaitForExit();
  }
  PaletteWindowDriver& palette() { return *palette_; }
  void FocusPart(int id) {
    for (int i = 0; i < 12 && app_->Focus() != palette().Part(id); ++i) PressKey(VK_TAB);
    ASSERT_EQ(app_->Focus(), palette().Part(id));
  }
  bool FavouritesCount(std::size_t count) {
    return WaitUntil(
        [&] { return palette().Header() == PaletteWindowDriver::HeaderOf(L"收藏", count, 256); },
        3000);
  }

  std::optional<QuorvelProcess> app_;
  std::optional<PaletteWindowDriver> palette_;
};

// Insert on a swatch of the details (a lightness step or a hue turn) adds
// that swatch's colour, not the readouts'.
TEST_F(PaletteWindowCommandsE2e, InsertInTheDetailsAddsTheFocusedSwatch) {
  Start(R"([{"colour": "#0C2238", "name": "deep"}])");
  ColourPatch teal(RGB(0, 128, 128), kPatchPlace);
  MovePointer(teal.Centre());
  PressCopyKey();
  ASSERT_TRUE(WaitUntil([&] { return app_->NoticeText() == "已复制 #008080"; }))
      << app_->NoticeText();
  ASSERT_TRUE(palette().OpenByMenu());
  FocusPart(kPaletteDetails);
  // From the first notation, a section at a time: the contrast, the
  // lightness steps, the hue turns.
  for (int i = 0; i < 3; ++i) PressKey(VK_NEXT);
  PressKey(VK_INSERT);
  ASSERT_TRUE(FavouritesCount(2)) << Utf8FromWide(palette().Header());
  std::vector<ColorValue> swatches = LightnessRamp(kNavy);
  const HueRotations turns = HueRotationsOf(kNavy);
  swatches.insert(swatches.end(), {turns.complement, turns.analogous[0], turns.analogous[1],
                                   turns.triadic[0], turns.triadic[1]});
  std::optional<ColorValue> added;
  ASSERT_TRUE(WrittenSoThat([&](const Settings& s) {
    if (s.favourites.size() != 2) return false;
    added = s.favourites[1].colour;
    return true;
  })) << SettingsFileBytes();
  EXPECT_NE(*added, 0x808000) << "the readouts' colour";
  EXPECT_EQ(*added, turns.complement) << "the hue turn the keys were on";
  EXPECT_NE(std::find(swatches.begin(), swatches.end(), *added), swatches.end());
  EXPECT_EQ(app_->Focus(), palette().Part(kPaletteDetails));
}

// Ctrl+Z undoes a delete, Ctrl+Y and Ctrl+Shift+Z make it again; after a
// new change there is nothing left to redo.
TEST_F(PaletteWindowCommandsE2e, RedoMakesAgainWhatUndoUndid) {
  Start(R"([{"colour": "#FF0000"}, {"colour": "#00FF00"}, {"colour": "#0000FF"}])");
  ASSERT_TRUE(palette().OpenByMenu());
  FocusPart(kPaletteGrid);
  PressKey(VK_DELETE);
  ASSERT_TRUE(FavouritesCount(2)) << Utf8FromWide(palette().Header());
  PressKey('Z', {VK_CONTROL});
  ASSERT_TRUE(FavouritesCount(3)) << Utf8FromWide(palette().Header());
  PressKey('Y', {VK_CONTROL});
  ASSERT_TRUE(FavouritesCount(2)) << "Ctrl+Y " << Utf8FromWide(palette().Header());
  PressKey('Z', {VK_CONTROL});
  ASSERT_TRUE(FavouritesCount(3)) << Utf8FromWide(palette().Header());
  PressKey('Z', {VK_CONTROL, VK_SHIFT});
  ASSERT_TRUE(FavouritesCount(2)) << "Ctrl+Shift+Z " << Utf8FromWide(palette().Header());
  ASSERT_TRUE(WrittenSoThat([](const Settings& s) {
    return s.favourites.size() == 2 && s.favourites[0].colour == 0x00FF00;
  })) << SettingsFileBytes();

  // Undone, then a move: the delete is no longer there to redo.
  PressKey('Z', {VK_CONTROL});
  ASSERT_TRUE(FavouritesCount(3)) << Utf8FromWide(palette().Header());
  PressKey(VK_RIGHT, {VK_CONTROL});
  ASSERT_TRUE(WrittenSoThat([](const Settings& s) {
    return s.favourites.size() == 3 && s.favourites[1].colour == 0x0000FF;
  })) << SettingsFileBytes();
  PressKey('Y', {VK_CONTROL});
  EXPECT_TRUE(WaitUntil([&] { return app_->NoticeText() == "没有可重做的更改"; }))
      << app_->NoticeText();
  EXPECT_EQ(palette().Header(), PaletteWindowDriver::HeaderOf(L"收藏", 3, 256));
}

// A block of CSS custom properties pasted with Ctrl+V adds each colour with
// its property's name, in order, says so once, and is undone and made again
// as one change.
TEST_F(PaletteWindowCommandsE2e, SeveralColoursPastedAreOneChange) {
  Start(R"([{"colour": "#FF0000", "name": "red"}])");
  ASSERT_TRUE(palette().OpenByMenu());
  FocusPart(kPaletteGrid);
  quorvel::testing::PutClipboardText(
      L":root {\n  --brand-500: #0C2238;\n  --brand-600: #123456;\n  --accent: #A0B0C0;\n}\n");
  const std::vector<Favourite> pasted{
      {0x0000FF, "red"}, {kNavy, "brand-500"}, {0x563412, "brand-600"}, {0xC0B0A0, "accent"}};
  PressKey('V', {VK_CONTROL});
  ASSERT_TRUE(FavouritesCount(4)) << Utf8FromWide(palette().Header());
  EXPECT_TRUE(WaitUntil([&] { return app_->NoticeText() == "已添加 3 种颜色"; }))
      << app_->NoticeText();
  ASSERT_TRUE(WrittenSoThat([&](const Settings& s) { return s.favourites == pasted; }))
      << SettingsFileBytes();

  PressKey('Z', {VK_CONTROL});
  ASSERT_TRUE(FavouritesCount(1)) << "one Ctrl+Z " << Utf8FromWide(palette().Header());
  ASSERT_TRUE(WrittenSoThat([](const Settings& s) {
    return s.favourites == std::vector<Favourite>{{0x0000FF, "red"}};
  })) << SettingsFileBytes();

  PressKey('Y', {VK_CONTROL});
  ASSERT_TRUE(FavouritesCount(4)) << "Ctrl+Y " << Utf8FromWide(palette().Header());
  EXPECT_TRUE(WrittenSoThat([&](const Settings& s) { return s.favourites == pasted; }))
      << SettingsFileBytes();
}

}  // namespace
}  // namespace quorvel::e2e
