// Helpers for tests that load the real main window in-process under Wine.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/colour_patch.h"
#include "window/form.h"
#include "window/load.h"

namespace quorvel::testing {

// Loads the main window (hidden, created handler run) before each test and
// destroys it after; ShowLoadedWindow shows it as start-up would.
class LoadedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  MainForm& form() { return Form(); }
  void ShowLoadedWindow();
};

// The readouts as a sample of red 12, green 34, blue 56 (#0C2238) at
// (250, 70) leaves them.
void ShowKnownSample(MainForm& form);

// Dispatches the thread's messages for the given time, the window's keys first.
void PumpMessagesFor(DWORD milliseconds);
// Dispatches until the predicate holds or the time runs out; returns the predicate.
template <typename Predicate>
bool PumpUntil(Predicate done, DWORD timeoutMilliseconds = 3000) {
  const ULONGLONG end = GetTickCount64() + timeoutMilliseconds;
  while (!done()) {
    if (GetTickCount64() >= end) return done();
    PumpMessagesFor(5);
  }
  return true;
}

// Moves the track bar's thumb as the user would and sends the notification
// that such a move gives, with the given notification code.
void MoveSlider(const SliderBar& slider, int position, int code);

// GDI objects of this process. Wine answers GetGuiResources with 0; then the
// process's live, non-stock entries of the GDI handle table are counted instead.
DWORD GdiObjectCount();
// USER objects of this process; under Wine, the windows of this thread and
// their children.
DWORD UserObjectCount();

// A control's window text as code page 936 bytes.
std::string WindowText(HWND window);
// The copy notice's text while it is shown, or "(no notice)".
std::string NoticeText();

// Ctrl and a letter as the keyboard gives them to a window of this thread:
// Ctrl is down in the key state while the key's messages are handled.
void PressCtrlKey(HWND focus, WORD letter);

}  // namespace quorvel::testing
