// Moving to a monitor of another DPI, as Windows reports it with WM_DPICHANGED:
// the layout follows, no GDI object is left behind and no control event runs.
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "dpi_support.h"
#include "support/window_test_support.h"
#include "window/controls/dpi_change.h"
#include "window/controls/window_scale.h"
#include "window/definition/scaling.h"

namespace quorvel::testing {
namespace {

using DpiChange = LoadedWindowTest;

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// Sends what Windows sends on a move to a monitor of the DPI: the new DPI and
// a rectangle of the window's outer size there, at the same top-left corner.
void SendDpiChanged(HWND window, int dpi) {
  RECT outer;
  GetWindowRect(window, &outer);
  const SIZE size = OuterSizeAt(Form().definition, dpi);
  RECT suggested{outer.left, outer.top, outer.left + size.cx, outer.top + size.cy};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// Notifications from the controls to the window, which is where their events
// begin.
std::vector<UINT>* g_notifications = nullptr;
LRESULT CALLBACK RecordNotification(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && g_notifications != nullptr && sent->hwnd == Form().window.Handle() &&
      (sent->message == WM_HSCROLL || sent->message == WM_VSCROLL || sent->message == WM_COMMAND)) {
    g_notifications->push_back(sent->message);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(DpiChange, To144AndBackRePlacesEverythingWithoutEventsOrLeaks) {
  ASSERT_EQ(form().scale.Dpi(), 96) << "this scenario starts at 96 DPI";
  ShowLoadedWindow();
  HWND window = form().window.Handle();
  std::array<RECT, 29> at96{};
  for (std::size_t i = 0; i < at96.size(); ++i)
    at96[i] = PlaceInParent(form().controls[i]->Handle());
  RECT outer96;
  GetWindowRect(window, &outer96);

  // State that any control event would change.
  form().时钟1.SetPeriod(0);
  for (Label* readout : {&form().标签11, &form().标签16, &form().标签6})
    readout->SetCaption("kept");
  const int rate = form().滑块条1.Position();
  const int opacity = form().滑块条2.Position();
  std::vector<UINT> notifications;
  g_notifications = &notifications;
  HHOOK hook =
      SetWindowsHookExW(WH_CALLWNDPROC, &RecordNotification, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);

  SendDpiChanged(window, 144);
  PumpMessagesFor(50);
  EXPECT_EQ(form().scale.Dpi(), 144);
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, outer96.left);
  EXPECT_EQ(outer.top, outer96.top);
  EXPECT_EQ(outer.right - outer.left, 780);
  EXPECT_EQ(outer.bottom - outer.top, 596);
  for (const Control* control : form().controls) {
    SCOPED_TRACE(control->Definition().name);
    const ScaledPlace p = ScalePlace(control->Definition(), 144);
    const RECT expected{p.left, p.top, p.left + p.width, p.top + p.height};
    EXPECT_TRUE(SameRect(PlaceInParent(control->Handle()), expected));
  }
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form().编辑框1.Handle(), WM_GETFONT, 0, 0)),
             sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -35);  // -23 at 96 DPI, half away from zero
  GetObjectW(form().scale.FontFor(form().标签16.Definition().font), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -30);

  SendDpiChanged(window, 96);
  PumpMessagesFor(50);
  EXPECT_EQ(form().scale.Dpi(), 96);
  GetWindowRect(window, &outer);
  EXPECT_TRUE(SameRect(outer, outer96));
  for (std::size_t i = 0; i < at96.size(); ++i) {
    SCOPED_TRACE(form().controls[i]->Definition().name);
    EXPECT_TRUE(SameRect(PlaceInParent(form().controls[i]->Handle()), at96[i]));
  }

  // Ten more changes leave as many GDI objects as there were.
  const DWORD gdi = GdiObjectCount();
  const DWORD user = UserObjectCount();
  for (int i = 0; i < 10; ++i) {
    SendDpiChanged(window, i % 2 == 0 ? 144 : 96);
    PumpMessagesFor(20);
  }
  std::printf("[ dpi ] GDI objects before ten DPI changes %lu, after %lu\n", gdi, GdiObjectCount());
  EXPECT_EQ(GdiObjectCount(), gdi);
  EXPECT_EQ(UserObjectCount(), user);

  UnhookWindowsHookEx(hook);
  g_notifications = nullptr;
  EXPECT_TRUE(notifications.empty()) << notifications.size() << " notifications";
  EXPECT_EQ(form().时钟1.Period(), 0);
  EXPECT_EQ(form().滑块条1.Position(), rate);
  EXPECT_EQ(form().滑块条2.Position(), opacity);
  for (Label* readout : {&form().标签11, &form().标签16, &form().标签6}) {
    EXPECT_EQ(WindowText(readout->Handle()), "kept");
  }
}

TEST_F(DpiChange, ANonsenseMessageChangesNothing) {
  HWND window = form().window.Handle();
  RECT before;
  GetWindowRect(window, &before);
  RECT suggested{0, 0, 10, 10};
  SendMessageW(window, WM_DPICHANGED, 0, reinterpret_cast<LPARAM>(&suggested));
  RECT after;
  GetWindowRect(window, &after);
  EXPECT_TRUE(SameRect(before, after));
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), 0);
  GetWindowRect(window, &after);
  EXPECT_TRUE(SameRect(before, after));
  EXPECT_EQ(form().scale.Dpi(), 96);
}

// The scale owns what it made: fonts shared per definition, the fonts of an
// old DPI kept until deleted, and every one of them gone with the object.
TEST(WindowScaleObjects, SharesFontsPerDpiAndDeletesAllItMadeWhenItGoes) {
  const WindowDefinition& definition = MainWindowDefinition();
  const FontDefinition* definedFont = nullptr;
  for (const ControlDefinition& control : definition.controls) {
    if (control.font != nullptr) definedFont = control.font;
  }
  ASSERT_NE(definedFont, nullptr);
  const DWORD before = GdiObjectCount();
  {
    WindowScale scale;
    scale.SetDpi(144);  // not the system's: the default GUI font is a copy of its own
    for (const ControlDefinition& control : definition.controls) {
      scale.FontFor(control.font);
      scale.BrushFor(control.backColour);
    }
    const HFONT at144 = scale.FontFor(definedFont);
    EXPECT_EQ(scale.FontFor(definedFont), at144);
    EXPECT_GT(GdiObjectCount(), before);

    // A DPI change with the old fonts still taken when the scale goes.
    scale.SetDpi(96);
    scale.TakeFonts();
    LOGFONTW font{};
    ASSERT_EQ(GetObjectW(at144, sizeof font, &font), static_cast<int>(sizeof font))
        << "a taken font lives until it is deleted";
    const HFONT at96 = scale.FontFor(definedFont);
    ASSERT_EQ(GetObjectW(at96, sizeof font, &font), static_cast<int>(sizeof font));
    EXPECT_EQ(font.lfHeight, ScaleFontHeight(*definedFont, 96));
    scale.FontFor(nullptr);
  }
  EXPECT_EQ(GdiObjectCount(), before);
}

TEST(Scaling, AgreesWithMulDiv) {
  for (int dpi : {72, 96, 120, 144, 168, 192, 240, 288}) {
    for (int length = -600; length <= 600; ++length) {
      ASSERT_EQ(ScaleLength(length, dpi), MulDiv(length, dpi, 96)) << length << " at " << dpi;
    }
  }
}

}  // namespace
}  // namespace quorvel::testing
