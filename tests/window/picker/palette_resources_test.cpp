// Opening and closing the drop-down again and again must give back every
// window, brush, bitmap and DC it made.
#include <windows.h>

#include <cstdint>

#include "window/picker/picker_support.h"

namespace quorvel::testing {
namespace {

using PaletteResources = LoadedWindowTest;

TEST_F(PaletteResources, OpeningAndClosingLeaksNoWindowsOrGdiObjects) {
  SetCursorPos(0, 0);
  ShowLoadedWindow();
  // Each round repaints the highlight, shows a tooltip's tool and ends one way or another.
  auto round = [](bool dialog) {
    std::vector<DropDownScript::Step> steps{[] {
                                              PostMessageW(FindPalettePopup(), WM_MOUSEMOVE, 0,
                                                           At(EntryCentre(5)));
                                              return true;
                                            },
                                            [] {
                                              PostKey(VK_DOWN);
                                              return true;
                                            },
                                            [] {
                                              UpdateWindow(FindPalettePopup());
                                              PostKey(VK_ESCAPE);
                                              return true;
                                            }};
    if (dialog) {
      steps = {[] {
                 PostClick(FindPalettePopup(), EntryCentre(kMoreColoursEntry));
                 return true;
               },
               [] {
                 HWND found = FindColourDialog();
                 if (found != nullptr) PostMessageW(found, WM_COMMAND, IDCANCEL, 0);
                 return found != nullptr;
               }};
    }
    return DropDownScript::Run(steps);
  };
  auto choose = [] {
    return DropDownScript::Run({[] {
      PostClick(FindPalettePopup(), EntryCentre(7));
      return true;
    }});
  };
  // First rounds make whatever the system keeps for the rest of the run.
  ASSERT_TRUE(round(false));
  ASSERT_TRUE(round(true));
  ASSERT_TRUE(choose());
  PumpMessagesFor(50);
  const DWORD gdiBefore = GdiObjectCount();
  const DWORD windowsBefore = UserObjectCount();
  for (int i = 0; i < 15; ++i) {
    ASSERT_TRUE(round(false));
    ASSERT_TRUE(choose());
    ASSERT_TRUE(round(i % 5 == 0));
  }
  PumpMessagesFor(50);
  EXPECT_EQ(UserObjectCount(), windowsBefore);
  EXPECT_EQ(GdiObjectCount(), gdiBefore);
}

}  // namespace
}  // namespace quorvel::testing
