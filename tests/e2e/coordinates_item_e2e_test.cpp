// The menu's "复制 坐标" copies where the colour was on the screen: after a
// colour that came from elsewhere (a paste), the item is greyed and copies
// nothing until the screen gives a colour again.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/app_process.h"
#include "support/clipboard_text.h"
#include "support/desktop.h"
#include "support/host_paths.h"
#include "support/user_input.h"

namespace quorvel::e2e {
namespace {

using quorvel::testing::ClipboardText;
using quorvel::testing::PutClipboardText;

constexpr wchar_t kSentinel[] = L"left by the driver";
constexpr RECT kRedPlace{30, 260, 190, 420};
// The seventh of the notations shown at the top by default.
constexpr int kCoordinatesItem = 7;

class CoordinatesItem : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.Started());
    ASSERT_TRUE(app.Activate());
    WarmUpWinAltChords();
  }
  // The item chosen with the keys; what it put on the clipboard, or the sentinel.
  std::string CopiedByTheItem() {
    PutClipboardText(kSentinel);
    RightClickAt(app.CentreOf("标签16"));
    EXPECT_TRUE(WaitUntil([&] { return app.OpenMenu() != nullptr; }));
    PumpFor(200);
    for (int i = 0; i < kCoordinatesItem; ++i) PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    // A greyed item cannot be chosen: the menu may stay open for another choice.
    if (!WaitUntil([&] { return app.OpenMenu() == nullptr; }, 1000)) PressKey(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return app.OpenMenu() == nullptr; }));
    WaitUntil([&] { return ClipboardText() != Utf8FromWide(kSentinel); }, 1000);
    return ClipboardText();
  }

  QuorvelProcess app;
};

TEST_F(CoordinatesItem, GreyedAfterAPasteUntilTheScreenGivesAColour) {
  ColourPatch red(RGB(255, 0, 0), kRedPlace);
  const POINT at = red.Centre();
  const std::string place = std::to_string(at.x) + ", " + std::to_string(at.y);
  MovePointer(at);
  PressCopyKey();
  ASSERT_TRUE(app.ReadoutsShow(at, "#FF0000")) << app.Text("标签16");
  EXPECT_EQ(CopiedByTheItem(), place);

  // A pasted colour: X and Y still show the pointer's last place, but the
  // item copies none.
  ASSERT_TRUE(app.Activate());
  // Ctrl+V pastes a colour outside the edit boxes.
  for (int i = 0; i < 12 && app.FocusName().rfind("编辑框", 0) == 0; ++i) PressKey(VK_TAB);
  PutClipboardText(L"#10A004");
  PressKey('V', {VK_CONTROL});
  ASSERT_TRUE(WaitUntil([&] { return app.Text("标签16") == "#10A004"; })) << app.Text("标签16");
  EXPECT_EQ(app.Text("标签11"), std::to_string(at.x));
  SaveScreenshot("CoordinatesItem_AfterPaste");
  EXPECT_EQ(CopiedByTheItem(), Utf8FromWide(kSentinel));

  MovePointer(at);
  PressCopyKey();
  ASSERT_TRUE(app.ReadoutsShow(at, "#FF0000")) << app.Text("标签16");
  EXPECT_EQ(CopiedByTheItem(), place);
}

}  // namespace
}  // namespace quorvel::e2e
