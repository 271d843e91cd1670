// The loupe's two threads: a window closed from outside turns the loupe off
// and never leaves a wait hanging, and the waits on the interface thread
// answer messages sent to it meanwhile.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "support/pixel_patch.h"
#include "support/window_test_support.h"
#include "window/handlers/handlers.h"
#include "window/handlers/sampling.h"
#include "window/keys/aim_keys.h"
#include "window/loupe/loupe_switch.h"

namespace quorvel::testing {
namespace {

using LoupeThreads = LoadedWindowTest;

// Another program (here another thread) closes the loupe's window just after
// a tick handed it a frame. The wait for that frame must end at once, not
// sleep until some timeout.
TEST_F(LoupeThreads, AWindowClosedFromOutsideNeverLeavesAWaitHanging) {
  ShowLoadedWindow();
  PixelPatch patch({60, 60}, 41, 41);
  std::atomic<HWND> target{nullptr};
  std::atomic<bool> stop{false};
  HANDLE go = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE posted = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  std::thread closer([&] {
    while (WaitForSingleObject(go, INFINITE) == WAIT_OBJECT_0 && !stop) {
      PostMessageW(target.load(), WM_CLOSE, 0, 0);
      SetEvent(posted);
    }
  });
  int slow = 0;
  constexpr int kRounds = 150;
  for (int round = 0; round < kRounds; ++round) {
    SetCursorPos(patch.Centre().x + round % 7, patch.Centre().y);
    TurnLoupeOn();
    ASSERT_TRUE(LoupeOn()) << round;
    target = LoupeWindow();
    SetCursorPos(patch.Centre().x + round % 7 + 1, patch.Centre().y + 1);
    时钟1_周期事件();  // hands over a frame
    SetEvent(go);
    // Every other round the close is posted before the wait; the others race it.
    const bool before = round % 2 == 0;
    if (before) WaitForSingleObject(posted, INFINITE);
    const ULONGLONG start = GetTickCount64();
    WaitForLoupe();
    // A wait left to end at a timeout would take a second or more; less is the
    // scheduler of a busy machine.
    if (GetTickCount64() - start > 1000) ++slow;
    if (!before) WaitForSingleObject(posted, INFINITE);
    // The window goes, and the loupe counts as off.
    EXPECT_TRUE(PumpUntil([] { return !LoupeOn(); })) << round;
    WaitForLoupe();
  }
  stop = true;
  SetEvent(go);
  closer.join();
  CloseHandle(go);
  CloseHandle(posted);
  EXPECT_EQ(slow, 0);
}

// The loupe's thread, while showing a frame, sends a message to the interface
// thread (here from a subclass of its window, which runs on its thread). A
// wait that did not answer it would lock the two threads together.
struct SendingSubclass {
  static inline HWND main = nullptr;
  static inline WNDPROC original = nullptr;
  static inline std::atomic<int> answered{0};
  static inline std::atomic<int> unanswered{0};
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_WINDOWPOSCHANGED) {
      DWORD_PTR length = 0;
      if (SendMessageTimeoutW(main, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &length) != 0 &&
          length > 0) {
        ++answered;
      } else {
        ++unanswered;
      }
    }
    return CallWindowProcW(original, window, message, wParam, lParam);
  }
};

TEST_F(LoupeThreads, AMessageSentToTheInterfaceThreadDuringAWaitIsAnswered) {
  ShowLoadedWindow();
  PixelPatch patch({60, 60}, 41, 41);
  SetCursorPos(patch.Centre().x, patch.Centre().y);
  TurnLoupeOn();
  ASSERT_TRUE(LoupeOn());
  SendingSubclass::main = form().window.Handle();
  SendingSubclass::answered = 0;
  SendingSubclass::unanswered = 0;
  HWND loupe = LoupeWindow();
  SendingSubclass::original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      loupe, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SendingSubclass::Procedure)));
  ASSERT_NE(SendingSubclass::original, nullptr);
  for (int step = 1; step <= 5; ++step) {
    SetCursorPos(patch.Centre().x + step, patch.Centre().y);
    时钟1_周期事件();  // the loupe moves: its window gets WM_WINDOWPOSCHANGED
    WaitForLoupe();    // no pumping here: only the wait can answer
  }
  SetWindowLongPtrW(loupe, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SendingSubclass::original));
  EXPECT_GE(SendingSubclass::answered.load(), 5);
  EXPECT_EQ(SendingSubclass::unanswered.load(), 0);
  TurnLoupeOff();
}

// Another program closes the loupe's window while the pointer rests where the
// loupe stood. The loupe is off as if the user had turned it off (the aim keys
// go back), and the next tick samples there instead of stepping aside from a
// loupe that is gone.
TEST_F(LoupeThreads, AWindowClosedFromOutsideTurnsTheLoupeOffAndTheNextTickSamples) {
  ShowLoadedWindow();
  PixelPatch patch({100, 100}, 200, 200);
  SetCursorPos(130, 130);
  TurnLoupeOn();
  ASSERT_TRUE(LoupeOn());
  ASSERT_EQ(AimKeysHeld(), 8);
  时钟1_周期事件();
  WaitForLoupe();
  const HWND window = LoupeWindow();
  RECT stood{};
  GetWindowRect(window, &stood);
  const POINT on{(stood.left + stood.right) / 2, (stood.top + stood.bottom) / 2};
  const RECT patchPlace = patch.Place();
  ASSERT_TRUE(PtInRect(&patchPlace, on));

  std::thread([window] { SendMessageW(window, WM_CLOSE, 0, 0); }).join();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(LoupeOn());
  EXPECT_EQ(LoupeWindow(), nullptr);
  SetCursorPos(on.x, on.y);
  PumpMessagesFor(50);  // the patch paints again where the loupe stood
  EXPECT_EQ(AimKeysHeld(), 0);

  EXPECT_TRUE(TakeSample());
  EXPECT_EQ(WindowText(form().标签11.Handle()), std::to_string(on.x));
  EXPECT_EQ(WindowText(form().标签16.Handle()), HtmlOf(patch.ColourAtScreen(on)));
  WaitForLoupe();  // returns at once: nothing is on

  TurnLoupeOn();
  EXPECT_TRUE(LoupeOn());
  EXPECT_EQ(AimKeysHeld(), 8);
  TurnLoupeOff();
  EXPECT_EQ(AimKeysHeld(), 0);
}

}  // namespace
}  // namespace quorvel::testing
