// The window as the user first sees it, and the ways to close it.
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

struct ExpectedControl {
  const char* name;
  const wchar_t* windowClass;  // null: a class of the program's own
  RECT place;                  // in the main window's client area
  const char* text;            // null: not looked at
};

// Stacking order, topmost first; places and the texts of the first display.
const ExpectedControl kExpected[] = {
    {"标签15", nullptr, {419, 11, 501, 47}, "0"},
    {"标签11", nullptr, {217, 11, 299, 47}, "0"},
    {"按钮2", L"Button", {140, 55, 252, 91}, "主页"},
    {"选择框1", L"Button", {13, 14, 104, 44}, "置顶"},
    {"标签19", nullptr, {8, 142, 78, 172}, "RGB"},
    {"编辑框3", L"Edit", {202, 138, 252, 174}, ""},
    {"编辑框2", L"Edit", {147, 138, 197, 174}, ""},
    {"按钮1", L"Button", {140, 93, 252, 129}, "输入RGB"},
    {"编辑框1", L"Edit", {92, 138, 142, 174}, ""},
    {"颜色选择器2", nullptr, {8, 55, 130, 129}, nullptr},
    {"标签17", nullptr, {9, 190, 99, 220}, "颜色值"},
    {"标签18", nullptr, {106, 187, 252, 223}, "0"},
    {"时钟1", nullptr, {484, 276, 510, 302}, nullptr},
    {"标签6", nullptr, {446, 296, 502, 352}, "251"},
    {"滑块条2", L"msctls_trackbar32", {72, 296, 438, 352}, nullptr},
    {"标签8", nullptr, {9, 296, 65, 352}, "透明"},
    {"标签16", nullptr, {356, 187, 502, 223}, "0"},
    {"标签14", nullptr, {356, 143, 502, 179}, "0"},
    {"标签13", nullptr, {356, 99, 502, 135}, "0"},
    {"标签12", nullptr, {356, 55, 502, 91}, "0"},
    {"标签10", nullptr, {446, 232, 502, 288}, "0"},
    {"滑块条1", L"msctls_trackbar32", {72, 232, 438, 288}, nullptr},
    {"标签9", nullptr, {9, 232, 65, 288}, "帧率"},
    {"标签7", nullptr, {259, 144, 349, 174}, "(蓝)B"},
    {"标签5", nullptr, {259, 101, 349, 131}, "(绿)G"},
    {"标签4", nullptr, {259, 189, 349, 219}, "HTML"},
    {"标签3", nullptr, {259, 57, 349, 87}, "(红)R"},
    {"标签2", nullptr, {315, 14, 411, 44}, "坐标 Y："},
    {"标签1", nullptr, {115, 14, 211, 44}, "坐标 X："},
};

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

RECT ClientPlace(HWND parent, HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

TEST(Window, FirstShownCentredWithItsControlsInOrderAndItsInitialState) {
  QuorvelProcess app;
  ASSERT_TRUE(app.Started());
  HWND main = app.Main();

  EXPECT_EQ(app.Text("window"), "Quorvelv1.0(正式版)");
  const RECT outer = app.WindowRect();
  EXPECT_EQ(outer.right - outer.left, 520);
  EXPECT_EQ(outer.bottom - outer.top, 397);
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - 520) / 2);
  EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - 397) / 2);
  const LONG style = GetWindowLongW(main, GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_NE(style & WS_MINIMIZEBOX, 0);
  EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0);

  const std::vector<HWND> children = app.Children();
  ASSERT_EQ(children.size(), std::size(kExpected));
  for (std::size_t i = 0; i < children.size(); ++i) {
    const ExpectedControl& expected = kExpected[i];
    SCOPED_TRACE(expected.name);
    ASSERT_EQ(kControlNames[i], expected.name);
    HWND child = children[i];
    if (expected.windowClass != nullptr) {
      EXPECT_EQ(CompareStringOrdinal(ClassOf(child).c_str(), -1, expected.windowClass, -1, TRUE),
                CSTR_EQUAL);
    }
    if (expected.text != nullptr) {
      EXPECT_EQ(app.Text(expected.name), expected.text);
    }
    // The timer is the one control that never shows.
    EXPECT_EQ(IsWindowVisible(child) != FALSE, std::string(expected.name) != "时钟1");
    const RECT place = ClientPlace(main, child);
    EXPECT_EQ(place.left, expected.place.left);
    EXPECT_EQ(place.top, expected.place.top);
    EXPECT_EQ(place.right, expected.place.right);
    // A single-line edit box may grow to fit its font; nothing else changes size.
    if (std::wstring(expected.windowClass ? expected.windowClass : L"") == L"Edit") {
      EXPECT_GE(place.bottom, expected.place.bottom);
    } else {
      EXPECT_EQ(place.bottom, expected.place.bottom);
    }
  }

  const TrackBarState rate = app.TrackBar("滑块条1");
  EXPECT_EQ(rate.position, 1);
  EXPECT_EQ(rate.low, 1);
  EXPECT_EQ(rate.high, 7);
  EXPECT_EQ(rate.selectionStart, 1);
  EXPECT_EQ(rate.selectionEnd, 1);
  const TrackBarState opacity = app.TrackBar("滑块条2");
  EXPECT_EQ(opacity.position, 251);
  EXPECT_EQ(opacity.low, 155);
  EXPECT_EQ(opacity.high, 255);
  EXPECT_EQ(opacity.selectionStart, 155);
  EXPECT_EQ(opacity.selectionEnd, 251);

  EXPECT_NE(GetWindowLongW(main, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  const LayeredAttributes layered = app.Layered();
  EXPECT_EQ(layered.alpha, 251);
  EXPECT_EQ(layered.key, 0xFB02FCu);
  EXPECT_EQ(layered.flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));
  EXPECT_FALSE(app.Topmost());
  EXPECT_FALSE(app.Checked("选择框1"));

  SaveScreenshot(ScenarioName());
  app.PostClose();
  EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

enum class CloseWay { Message, AltF4, SystemMenu, CloseButton };

class Closing : public ::testing::TestWithParam<CloseWay> {};

// The close button, found by asking the window along the middle of its caption.
std::optional<POINT> CloseButton(const QuorvelProcess& app) {
  const RECT outer = app.WindowRect();
  const int y = outer.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  for (int x = outer.right - 1; x > outer.right - 120; --x) {
    if (app.HitTest({x, y}) == HTCLOSE) return POINT{x - 4, y};
  }
  return std::nullopt;
}

TEST_P(Closing, EndsTheProcessWithCodeZero) {
  QuorvelProcess app;
  ASSERT_TRUE(app.Started());
  ASSERT_TRUE(app.Activate());
  SaveScreenshot(ScenarioName());
  switch (GetParam()) {
    case CloseWay::Message: app.PostClose(); break;
    case CloseWay::AltF4: PressKey(VK_F4, {VK_MENU}); break;
    case CloseWay::SystemMenu:
      // Alt+Space opens the system menu; C is its Close entry.
      PressKey(VK_SPACE, {VK_MENU});
      PumpFor(200);
      PressKey('C');
      break;
    case CloseWay::CloseButton: {
      const std::optional<POINT> button = CloseButton(app);
      ASSERT_TRUE(button.has_value());
      ClickAt(*button);
      break;
    }
  }
  EXPECT_EQ(app.WaitForExit(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(Window, Closing,
                         ::testing::Values(CloseWay::Message, CloseWay::AltF4, CloseWay::SystemMenu,
                                           CloseWay::CloseButton),
                         [](const ::testing::TestParamInfo<CloseWay>& param) {
                           switch (param.param) {
                             case CloseWay::Message: return "WmClose";
                             case CloseWay::AltF4: return "AltF4";
                             case CloseWay::SystemMenu: return "SystemMenuClose";
                             case CloseWay::CloseButton: return "CloseButton";
                           }
                           return "Unknown";
                         });

}  // namespace
}  // namespace quorvel::e2e
