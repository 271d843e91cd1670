// The palette window minimised and brought back by each way a user has: its
// global key, the menu item and the taskbar's restore; each gives it back at
// its place and size. Closed and opened again, in this run or the next, it
// shows the list the user left.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/app_process.h"
#include "support/clipboard_text.h"
#include "support/desktop.h"
#include "support/host_paths.h"
#include "support/palette_window_driver.h"
#include "support/user_input.h"

namespace quorvel::e2e {
namespace {

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

class PaletteWindowRestoreE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      std::ofstream settings(Utf8FromWide(SettingsFilePath()).c_str());
      settings
          << R"({"format": 1, "palette_window": {"x": 60, "y": 40, "width": 900, "height": 560}})";
    }
    quorvel::testing::PutClipboardText(L"left by the driver");
    app_.emplace(SettingsFile::Kept);
    ASSERT_TRUE(app_->Started());
    ASSERT_TRUE(app_->Activate());
    WarmUpWinAltChords();
    palette_.emplace(*app_);
    ASSERT_TRUE(palette_->OpenByMenu());
  }
  void TearDown() override {
    if (!app_) return;
    app_->PostClose();
    app_->WaitForExit();
  }
  PaletteWindowDriver& palette() { return *palette_; }
  RECT Place() {
    RECT rect{};
    GetWindowRect(palette().Window(), &rect);
    return rect;
  }
  // The caption's minimise button, as the system menu gives it.
  void Minimise() {
    PostMessageW(palette().Window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(palette().Window()) != FALSE; }));
    PumpFor(200);
  }
  bool Restored() {
    return WaitUntil(
        [&] { return !IsIconic(palette().Window()) && IsWindowVisible(palette().Window()); }, 3000);
  }

  std::optional<QuorvelProcess> app_;
  std::optional<PaletteWindowDriver> palette_;
};

TEST_F(PaletteWindowRestoreE2e, EachWayBackKeepsThePlaceAndSize) {
  const RECT opened = Place();
  ASSERT_EQ(opened.left, 60);
  ASSERT_EQ(opened.right - opened.left, 900);

  // Win+Alt+V, while the user's work has the focus.
  Minimise();
  DriverWindow work({700, 700, 1000, 900});
  SetForegroundWindow(work.Handle());
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == work.Handle(); }));
  // Under Wine a Win+Alt chord is now and then lost; a second press is what a user would do.
  for (int attempt = 0; attempt < 2 && IsIconic(palette().Window()); ++attempt) {
    PressKey('V', {VK_LWIN, VK_MENU});
    WaitUntil([&] { return !IsIconic(palette().Window()); }, 2000);
  }
  ASSERT_TRUE(Restored()) << "Win+Alt+V left the window minimised";
  PumpFor(200);
  EXPECT_EQ(Describe(Place()), Describe(opened)) << "by the key";
  EXPECT_EQ(GetForegroundWindow(), work.Handle());

  // "调色板…" in the main window's menu.
  Minimise();
  ASSERT_TRUE(app_->Activate());
  ASSERT_TRUE(palette().OpenByMenu());
  ASSERT_TRUE(Restored());
  EXPECT_EQ(Describe(Place()), Describe(opened)) << "by the menu item";

  // The taskbar's button, which asks the window to restore.
  Minimise();
  PostMessageW(palette().Window(), WM_SYSCOMMAND, SC_RESTORE, 0);
  ASSERT_TRUE(Restored());
  PumpFor(200);
  EXPECT_EQ(Describe(Place()), Describe(opened)) << "by the taskbar";
  SaveScreenshot("PaletteWindowRestore_Restored");
}

// Opened the first time, with no place kept, it stands beside the main
// window on its screen, narrowed to the room there, not over it.
TEST(PaletteWindowPlaceE2e, FirstOpensBesideTheMainWindow) {
  DeleteFileW(SettingsFilePath().c_str());
  QuorvelProcess app(SettingsFile::Fresh);
  ASSERT_TRUE(app.Started());
  // The main window moved to the screen's left edge, as a user keeps it beside their work.
  RECT main = app.WindowRect();
  SetWindowPos(app.Main(), nullptr, 0, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(WaitUntil([&] { return app.WindowRect().left == 0; }));
  main = app.WindowRect();
  ASSERT_TRUE(app.Activate());
  PaletteWindowDriver palette(app);
  ASSERT_TRUE(palette.OpenByMenu());
  RECT opened{};
  GetWindowRect(palette.Window(), &opened);
  SaveScreenshot("PaletteWindowPlace_BesideTheMainWindow");
  RECT both{};
  EXPECT_FALSE(IntersectRect(&both, &opened, &main))
      << Describe(opened) << " over the main window at " << Describe(main);
  MONITORINFO monitor{sizeof monitor};
  GetMonitorInfoW(MonitorFromWindow(app.Main(), MONITOR_DEFAULTTONEAREST), &monitor);
  RECT inside{};
  IntersectRect(&inside, &opened, &monitor.rcWork);
  EXPECT_TRUE(EqualRect(&inside, &opened)) << Describe(opened) << " off the work area";
  // Every part of it shown, whatever layout the width gave.
  for (int id : {kPaletteLists, kPaletteGrid, kPaletteDetails}) {
    RECT part = palette.ScreenRectOf(id);
    EXPECT_FALSE(IsRectEmpty(&part)) << id;
    RECT within{};
    IntersectRect(&within, &part, &opened);
    EXPECT_TRUE(EqualRect(&within, &part)) << id;
  }
  app.PostClose();
  app.WaitForExit();
}

// The list chosen when the window was left is the one it opens on, after
// closing it and after the program's next start.
TEST(PaletteWindowReopenE2e, OpensOnTheListTheUserLeft) {
  {
    std::ofstream settings(Utf8FromWide(SettingsFilePath()).c_str());
    settings << R"({"format": 1, "palettes": [{"id": "sea", "name": "Sea", "colours": [)"
             << R"({"colour": "#0C2238"}, {"colour": "#008080"}]}],)"
             << R"( "palette_window": {"x": 20, "y": 20, "width": 1000, "height": 620}})";
  }
  const std::wstring sea = PaletteWindowDriver::HeaderOf(L"Sea", 2);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first run" : "next run");
    QuorvelProcess app(SettingsFile::Kept);
    ASSERT_TRUE(app.Started());
    ASSERT_TRUE(app.Activate());
    PaletteWindowDriver palette(app);
    ASSERT_TRUE(palette.OpenByMenu());
    if (run == 0) {
      EXPECT_EQ(palette.Header(), PaletteWindowDriver::HeaderOf(L"收藏", 0, 256));
      // On a busy machine Wine now and then handles a click at the pointer's
      // last place: a second click is what a user would do.
      bool chosen = false;
      for (int attempt = 0; attempt < 3 && !chosen; ++attempt) {
        ClickAt(CentreOf(palette.RowRect(2)));
        chosen = WaitUntil([&] { return palette.Header() == sea; }, 3000);
      }
      ASSERT_TRUE(chosen) << Utf8FromWide(palette.Header());
      PostMessageW(palette.Window(), WM_CLOSE, 0, 0);
      ASSERT_TRUE(WaitUntil([&] { return palette.Window() == nullptr; }));
      ASSERT_TRUE(app.Activate());
      ASSERT_TRUE(palette.OpenByMenu());
    }
    EXPECT_EQ(palette.Header(), sea) << Utf8FromWide(palette.Header());
    app.PostClose();
    ASSERT_TRUE(app.WaitForExit());
  }
}

}  // namespace
}  // namespace quorvel::e2e
