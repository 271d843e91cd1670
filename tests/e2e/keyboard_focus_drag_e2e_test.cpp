// The window's own keys, its memory of the focus and dragging it by hand.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/app_process.h"
#include "support/desktop.h"
#include "support/user_input.h"

namespace quorvel::e2e {
namespace {

class WindowKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.Started());
    ASSERT_TRUE(app.Activate());
  }

  void FocusByClick(const char* name) {
    ClickAt(app.CentreOf(name));
    ASSERT_TRUE(WaitUntil([&] { return app.FocusName() == name; }))
        << "focus on " << app.FocusName();
  }

  bool FocusBecomes(const std::string& name) {
    return WaitUntil([&] { return app.FocusName() == name; }, 2000);
  }

  QuorvelProcess app;
};

TEST_F(WindowKeys, TabGoesRoundTheTabStopsBothWays) {
  FocusByClick("编辑框1");
  const std::vector<std::string> forwards{"编辑框2", "编辑框3", "选择框1",
                                          "按钮2",   "编辑框1", "编辑框2"};
  for (const std::string& next : forwards) {
    PressKey(VK_TAB);
    EXPECT_TRUE(FocusBecomes(next)) << "expected " << next << ", focus on " << app.FocusName();
  }
  const std::vector<std::string> backwards{"编辑框1", "按钮2",   "选择框1",
                                           "编辑框3", "编辑框2", "编辑框1"};
  for (const std::string& next : backwards) {
    PressKey(VK_TAB, {VK_SHIFT});
    EXPECT_TRUE(FocusBecomes(next)) << "expected " << next << ", focus on " << app.FocusName();
  }
  // Tab only moves the focus: the check box is still unchecked.
  EXPECT_FALSE(app.Checked("选择框1"));
  SaveScreenshot(ScenarioName());
}

TEST_F(WindowKeys, EscClosesFromAnEditBox) {
  FocusByClick("编辑框2");
  SaveScreenshot(ScenarioName());
  PressKey(VK_ESCAPE);
  EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

TEST_F(WindowKeys, EscClosesWhileSampling) {
  const RECT thumb = app.ThumbRect("滑块条1");
  ClickAt({thumb.right + 60, (thumb.top + thumb.bottom) / 2});
  ASSERT_TRUE(WaitUntil([this] { return app.Text("标签10") == "10"; }));
  MovePointer({100, 100});
  ASSERT_TRUE(WaitUntil([this] { return app.Text("标签11") == "100"; }));
  SaveScreenshot(ScenarioName());
  PressKey(VK_ESCAPE);
  EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

TEST_F(WindowKeys, ShiftEscLeavesTheWindowOpen) {
  FocusByClick("编辑框1");
  PressKey(VK_ESCAPE, {VK_SHIFT});
  PumpFor(500);
  EXPECT_TRUE(app.Running());
  EXPECT_TRUE(IsWindowVisible(app.Main()));
  EXPECT_EQ(app.FocusName(), "编辑框1");
  SaveScreenshot(ScenarioName());
}

TEST_F(WindowKeys, EnterClicksNoButton) {
  // With a colour typed in, a click of "输入RGB" would fill the readouts.
  FocusByClick("编辑框1");
  TypeText("12");
  PressKey(VK_TAB);
  TypeText("34");
  PressKey(VK_TAB);
  TypeText("56");
  ASSERT_EQ(app.Text("编辑框3"), "56");

  struct Stop {
    int tabs;  // from the control before
    const char* name;
  };
  for (const Stop& stop : {Stop{0, "编辑框3"}, Stop{1, "选择框1"}, Stop{2, "编辑框1"}}) {
    SCOPED_TRACE(stop.name);
    for (int i = 0; i < stop.tabs; ++i) PressKey(VK_TAB);
    ASSERT_TRUE(FocusBecomes(stop.name)) << "focus on " << app.FocusName();
    PressKey(VK_RETURN);
    PumpFor(150);
    EXPECT_EQ(app.FocusName(), stop.name);
    EXPECT_EQ(app.Text("标签18"), "0");
    EXPECT_EQ(app.Text("标签16"), "0");
    EXPECT_FALSE(app.Checked("选择框1"));
  }
  EXPECT_EQ(app.Text("编辑框1"), "12");
  EXPECT_EQ(app.Text("编辑框2"), "34");
  EXPECT_EQ(app.Text("编辑框3"), "56");

  // The button itself does work when clicked.
  ClickAt(app.CentreOf("按钮1"));
  EXPECT_TRUE(WaitUntil([this] { return app.Text("标签16") == "#0C2238"; })) << app.Text("标签16");
  EXPECT_EQ(app.Text("标签18"), "3678732");
  SaveScreenshot(ScenarioName());
}

class Dragging : public WindowKeys {
 protected:
  POINT Background() const {
    // Left of 编辑框1, between the "RGB" caption and "颜色值".
    POINT at{50, 181};
    ClientToScreen(app.Main(), &at);
    return at;
  }
};

TEST_F(Dragging, ByTheBackgroundAndByLabelsMovesTheWindowByTheDragDistance) {
  struct Grip {
    const char* what;
    int dx;
    int dy;
  };
  for (const Grip& grip : {Grip{"background", 60, 40}, Grip{"标签18", -90, 25},
                           Grip{"标签9", 35, -70}, Grip{"标签1", -20, 50}}) {
    SCOPED_TRACE(grip.what);
    const RECT before = app.WindowRect();
    const POINT from =
        std::string(grip.what) == "background" ? Background() : app.CentreOf(grip.what);
    DragBy(from, grip.dx, grip.dy);
    EXPECT_TRUE(WaitUntil([&] {
      const RECT now = app.WindowRect();
      return now.left == before.left + grip.dx && now.top == before.top + grip.dy;
    }));
    const RECT after = app.WindowRect();
    EXPECT_EQ(after.left - before.left, grip.dx);
    EXPECT_EQ(after.top - before.top, grip.dy);
    EXPECT_EQ(after.right - after.left, 520);
    EXPECT_EQ(after.bottom - after.top, 397);
  }
  SaveScreenshot(ScenarioName());
}

TEST_F(Dragging, OnTheOpacitySliderMovesTheSliderNotTheWindow) {
  const RECT before = app.WindowRect();
  const RECT thumb = app.ThumbRect("滑块条2");
  DragBy({(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2}, -120, 0);
  ASSERT_TRUE(WaitUntil([this] { return app.TrackBar("滑块条2").position < 240; }))
      << app.TrackBar("滑块条2").position;
  const RECT after = app.WindowRect();
  EXPECT_TRUE(EqualRect(&before, &after));

  const TrackBarState opacity = app.TrackBar("滑块条2");
  EXPECT_GE(opacity.position, 155);
  EXPECT_EQ(opacity.selectionEnd, opacity.position);
  EXPECT_EQ(app.Layered().alpha, opacity.position);
  EXPECT_EQ(app.Text("标签6"), std::to_string(opacity.position));
  SaveScreenshot(ScenarioName());
}

TEST_F(Dragging, InAnEditBoxLeavesTheWindowWhereItIs) {
  const RECT before = app.WindowRect();
  DragBy(app.CentreOf("编辑框1"), 80, 30);
  PumpFor(200);
  const RECT after = app.WindowRect();
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_EQ(app.FocusName(), "编辑框1");
  SaveScreenshot(ScenarioName());
}

class Focus : public WindowKeys {};

TEST_F(Focus, ComesBackToItsControlAfterAnotherWindowWasActive) {
  // A point of a caption bar between the title and the buttons.
  auto captionPoint = [](HWND window) {
    RECT outer;
    GetWindowRect(window, &outer);
    return POINT{outer.right - 150, outer.top + GetSystemMetrics(SM_CYFIXEDFRAME) +
                                        GetSystemMetrics(SM_CYCAPTION) / 2};
  };
  // As wide as the program's window and framed alike, so that its active
  // caption shows the colour the program's must keep.
  DriverWindow other({40, 40, 560, 280});
  FocusByClick("编辑框1");
  struct Stop {
    int tabs;  // from the control before
    const char* name;
  };
  for (const Stop& stop : {Stop{1, "编辑框2"}, Stop{2, "选择框1"}, Stop{1, "按钮2"}}) {
    const std::string name = stop.name;
    SCOPED_TRACE(name);
    for (int i = 0; i < stop.tabs; ++i) PressKey(VK_TAB);
    ASSERT_TRUE(FocusBecomes(name)) << "focus on " << app.FocusName();

    SetForegroundWindow(other.Handle());
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other.Handle(); }));
    EXPECT_TRUE(WaitUntil([&] { return app.FocusName().empty(); })) << app.FocusName();
    // The frames reach the screen a little after the activation.
    PumpFor(300);
    // Within what the window's alpha of 251 may blend in on a compositing desktop.
    const COLORREF kept = ScreenPixel(captionPoint(app.Main()));
    const COLORREF active = ScreenPixel(captionPoint(other.Handle()));
    EXPECT_TRUE(ColoursNear(kept, active, 4))
        << "the caption lost its active look: " << std::hex << kept << " against " << active;

    ASSERT_TRUE(app.Activate());
    EXPECT_TRUE(FocusBecomes(name)) << "focus on " << app.FocusName();
  }
  SaveScreenshot(ScenarioName());
}

}  // namespace
}  // namespace quorvel::e2e
