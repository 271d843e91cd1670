// The home page button against a stand-in for the shell's open action.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/window_services.h"
#include "support/window_test_support.h"
#include "window/handlers/home_page.h"

namespace quorvel::testing {
namespace {

// One recorded call to the shell's open action. For the parameter and directory strings, only
// whether they were given is kept.
struct ShellOpen {
  HWND owner;
  std::string verb, file;
  bool parameters, directory;
  INT show;
};
std::vector<ShellOpen> g_opened;

// Installed in place of the shell's open action through the form's seam in SetUp, so a click
// records a call and opens nothing.
HINSTANCE WINAPI RecordOpen(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                            LPCSTR directory, INT show) {
  // A null verb or file is stored as "(none)", so building a std::string never reads a null
  // pointer.
  g_opened.push_back({owner, verb != nullptr ? verb : "(none)", file != nullptr ? file : "(none)",
                      parameters != nullptr, directory != nullptr, show});
  return reinterpret_cast<HINSTANCE>(42);  // "done", as the shell says it
}

class HomePage : public LoadedWindowTest {
 protected:
  void SetUp() override {
    LoadedWindowTest::SetUp();
    ShowLoadedWindow();
    // g_opened is global and outlives each test, so it starts empty every time.
    g_opened.clear();
    form().seams.openShell = &RecordOpen;
  }
  void Click() {
    SendMessageW(form().按钮2.Handle(), BM_CLICK, 0, 0);
    // The pump lets anything the click left queued run before g_opened is counted.
    PumpMessagesFor(10);
  }
};

TEST_F(HomePage, EveryClickOpensTheAddressOnceWhetherSamplingRunsOrNot) {
  struct Mode {
    const char* what;
    int sliderPosition;
    std::int32_t period;
    const char* rate;
  };
  // Stopped, then running at 60, then stopped again, so clicks are checked in both timer states
  // and after a return to stopped.
  for (const Mode& mode : {Mode{"stopped", 1, 0, "0"}, Mode{"sampling", 7, 16, "60"},
                           Mode{"stopped again", 1, 0, "0"}}) {
    SCOPED_TRACE(mode.what);
    MoveSlider(form().滑块条1, mode.sliderPosition, TB_THUMBPOSITION);
    ASSERT_EQ(form().时钟1.Period(), mode.period);
    // Two clicks in each mode show that a second click opens the address again, once.
    for (int click = 1; click <= 2; ++click) {
      g_opened.clear();
      Click();
      ASSERT_EQ(g_opened.size(), 1u) << "click " << click;
      const ShellOpen& opened = g_opened.front();
      EXPECT_EQ(opened.owner, nullptr);  // no window of that title here
      EXPECT_EQ(opened.verb, "open");
      EXPECT_EQ(opened.file, "http://www.quorvel.example:8064/");
      // Comparing with both the literal and kHomePageAddress ties the constant to the expected
      // text.
      EXPECT_EQ(opened.file, kHomePageAddress);
      EXPECT_FALSE(opened.parameters);
      EXPECT_FALSE(opened.directory);
      EXPECT_EQ(opened.show, SW_SHOWNORMAL);
    }
    // Sampling goes on as it was.
    EXPECT_EQ(form().时钟1.Period(), mode.period);
    EXPECT_EQ(WindowText(form().标签10.Handle()), mode.rate);
  }
  // Leaves the slider at position 1, with the timer stopped.
  MoveSlider(form().滑块条1, 1, TB_THUMBPOSITION);
}

TEST_F(HomePage, AWindowTitledAsTheBrowserOwnsTheOpen) {
  // A hidden popup STATIC window carrying this exact title is enough to be found as the owner.
  HWND browser = CreateWindowExW(0, L"STATIC", L"Microsoft Internet Explorer", WS_POPUP, 0, 0, 10,
                                 10, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(browser, nullptr);
  Click();
  // Destroyed before the asserts, so a failing ASSERT cannot leave it behind; only its handle
  // value is compared afterwards.
  DestroyWindow(browser);
  ASSERT_EQ(g_opened.size(), 1u);
  EXPECT_EQ(g_opened.front().owner, browser);
  // Gone again, there is no owner.
  g_opened.clear();
  // With the window gone, the same lookup finds nothing and the owner is null.
  Click();
  ASSERT_EQ(g_opened.size(), 1u);
  EXPECT_EQ(g_opened.front().owner, nullptr);
}

}  // namespace
}  // namespace quorvel::testing
