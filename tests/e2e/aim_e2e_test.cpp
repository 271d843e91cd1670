// Aiming with the keyboard as a user does: with the loupe on, Win+Alt+arrows
// move the pointer a physical pixel at a time (ten with Shift) and the
// readouts follow; with the loupe off the keys are free for other programs.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/app_process.h"
#include "support/desktop.h"
#include "support/pixel_patch.h"
#include "support/user_input.h"
#include "window/class_names.h"

namespace quorvel::e2e {
namespace {

using quorvel::testing::HtmlOf;
using quorvel::testing::PixelPatch;

bool KeyFree(UINT modifiers, UINT key) {
  if (!RegisterHotKey(nullptr, 0x4149, modifiers, key)) return false;
  UnregisterHotKey(nullptr, 0x4149);
  return true;
}

class Aim : public ::testing::Test {
 protected:
  // With a settings file for the test, written before the program starts.
  explicit Aim(const char* settings = nullptr) : app(Prepared(settings)) {}
  static SettingsFile Prepared(const char* settings) {
    if (settings == nullptr) return SettingsFile::Fresh;
    std::ofstream file(SettingsFilePath().c_str());
    file << settings;
    return SettingsFile::Kept;
  }

  bool LoupeShown() const {
    for (HWND w = FindWindowExW(nullptr, nullptr, kLoupeClass, nullptr); w != nullptr;
         w = FindWindowExW(nullptr, w, kLoupeClass, nullptr)) {
      DWORD process = 0;
      GetWindowThreadProcessId(w, &process);
      if (process == app.ProcessId() && IsWindowVisible(w)) return true;
    }
    return false;
  }
  // Under Wine the first Win+Alt chord after a start is now and then lost; a
  // second press is what a user would do.
  bool SwitchLoupe(bool on) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      PressLoupeKey();
      if (WaitUntil([&] { return LoupeShown() == on; }, 2000)) return true;
    }
    return false;
  }
  bool ReadoutsAt(POINT at) const {
    return WaitUntil([&] {
      return app.Text("标签11") == std::to_string(at.x) &&
             app.Text("标签15") == std::to_string(at.y);
    });
  }

  QuorvelProcess app;
};

TEST_F(Aim, TenNudgesLandTenPixelsAwayAndTheKeysAreFreeOnceTheLoupeIsOff) {
  ASSERT_TRUE(app.Started());
  ASSERT_TRUE(app.Activate());
  WarmUpWinAltChords();
  EXPECT_TRUE(KeyFree(MOD_WIN | MOD_ALT, VK_RIGHT)) << "held before the loupe is on";
  PixelPatch patch({120, 120}, 41, 41);
  const POINT start{patch.Place().left + 10, patch.Place().top + 10};
  MovePointer(start);
  ASSERT_TRUE(SwitchLoupe(true)) << "Win+Alt+Z showed no loupe";
  EXPECT_FALSE(KeyFree(MOD_WIN | MOD_ALT, VK_RIGHT)) << "not held while the loupe is on";

  // Sampling is stopped: each nudge takes the sample itself.
  for (int i = 0; i < 10; ++i) PressKey(VK_RIGHT, {VK_LWIN, VK_MENU});
  PressKey(VK_DOWN, {VK_LWIN, VK_MENU, VK_SHIFT});
  const POINT end{start.x + 10, start.y + 10};
  EXPECT_TRUE(ReadoutsAt(end)) << app.Text("标签11") << ", " << app.Text("标签15");
  POINT pointer{};
  GetCursorPos(&pointer);
  EXPECT_EQ(pointer.x, end.x);
  EXPECT_EQ(pointer.y, end.y);
  EXPECT_EQ(app.Text("标签16"), HtmlOf(patch.ColourAtScreen(end)));

  ASSERT_TRUE(SwitchLoupe(false));
  EXPECT_TRUE(WaitUntil([] { return KeyFree(MOD_WIN | MOD_ALT, VK_RIGHT); }));
  EXPECT_TRUE(KeyFree(MOD_WIN | MOD_ALT | MOD_SHIFT, VK_DOWN));
}

// The averaged sample as a user gets it: the size chosen in the settings file,
// sampling at 60 a second over distinct pixels, with the loupe outlining the square.
class AveragedSample : public Aim {
 protected:
  AveragedSample() : Aim(R"({"format": 1, "sample_size": 5})") {}
};

TEST_F(AveragedSample, ReadoutsShowTheMeanOfTheFiveByFiveSquare) {
  ASSERT_TRUE(app.Started());
  ASSERT_TRUE(app.Activate());
  WarmUpWinAltChords();
  PixelPatch patch({120, 120}, 41, 41);
  const POINT at{patch.Place().left + 12, patch.Place().top + 17};
  MovePointer(at);
  ASSERT_TRUE(SwitchLoupe(true)) << "Win+Alt+Z showed no loupe";
  // Win+Alt+X from stopped resumes at the fastest rate.
  PressFreezeKey();
  ASSERT_TRUE(WaitUntil([&] { return app.Text("标签10") == "60"; }));
  MovePointer({at.x + 1, at.y});
  MovePointer(at);
  int sum[3] = {};
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const COLORREF c = patch.ColourAtScreen({at.x + dx, at.y + dy});
      sum[0] += GetRValue(c);
      sum[1] += GetGValue(c);
      sum[2] += GetBValue(c);
    }
  }
  const auto mean = [](int total) { return (2 * total + 25) / 50; };
  const std::string html = HtmlOf(RGB(mean(sum[0]), mean(sum[1]), mean(sum[2])));
  ASSERT_NE(html, HtmlOf(patch.ColourAtScreen(at)));
  EXPECT_TRUE(ReadoutsAt(at));
  EXPECT_TRUE(WaitUntil([&] { return app.Text("标签16") == html; }))
      << app.Text("标签16") << " not " << html;
  SaveScreenshot("Loupe_AveragedFiveByFive");
}

}  // namespace
}  // namespace quorvel::e2e
