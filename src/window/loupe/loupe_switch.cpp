#include "window/loupe/loupe_switch.h"

#include "colour/colour.h"
#include "platform/screen_block.h"
#include "platform/window_services.h"
#include "window/form.h"
#include "window/sample_side.h"

namespace quorvel {
namespace {

// Often enough to step aside before the user notices being covered.
constexpr UINT kWatchMilliseconds = 50;

bool SamplingStopped(const MainForm& form) { return form.时钟1.Period() == 0; }

// What the readouts show, as the loupe shows it while sampling is stopped:
// the screen as it is now around their X and Y (it may have changed there
// since), their colour on the code line, the averaged square outlined.
Sample ReadoutSample(MainForm& form) {
  const POINT at{TextToInteger(form.标签11.Caption()), TextToInteger(form.标签15.Caption())};
  Sample sample = ReadSample(form.screen, at, loupe::kSide);
  sample.colour = SplitColour(form.颜色选择器2.Colour());
  sample.averagedSide = SampleSide();
  return sample;
}

// An entered colour has no place on the screen: the loupe shows the screen
// around the pointer and the colour only on its code line.
Sample EnteredSample(MainForm& form) {
  Sample sample = ReadSample(form.screen, form.screen.Pointer(), loupe::kSide);
  sample.colour = SplitColour(form.颜色选择器2.Colour());
  sample.fromScreen = false;
  return sample;
}

Sample FirstSample(MainForm& form) {
  if (form.entered) return EnteredSample(form);
  if (form.sampled) return ReadoutSample(form);
  return ReadSample(form.screen, form.screen.Pointer(), loupe::kSide);
}

}  // namespace

bool LoupeOn() { return FormLoaded() && Form().loupe.On(); }

HWND LoupeWindow() { return FormLoaded() ? Form().loupe.Window() : nullptr; }

void WaitForLoupe() {
  if (FormLoaded()) Form().loupe.WaitUntilShown();
}

void TurnLoupeOn() {
  if (!FormLoaded() || LoupeOn()) return;
  MainForm& form = Form();
  if (!form.loupe.TurnOn(form.window.Handle())) return;
  // The aim keys are held before the loupe is seen: an arrow pressed as soon as
  // it shows is already ours.
  SendMessageW(form.window.Handle(), kLoupeSwitchedMessage, TRUE, 0);
  // Something to see at once, whether sampling runs or not: the readouts'
  // place, never the menu item the pointer may be on; before the first
  // sample or for an entered colour, the pointer's. A running tick moves it
  // to the pointer next.
  form.loupe.Show(FirstSample(form));
  form.loupe.WaitUntilShown();
  SetTimer(form.window.Handle(), kLoupeWatchTimer, kWatchMilliseconds, nullptr);
}

void TurnLoupeOff() {
  if (!FormLoaded()) return;
  KillTimer(Form().window.Handle(), kLoupeWatchTimer);
  Form().loupe.TurnOff();
  SendMessageW(Form().window.Handle(), kLoupeSwitchedMessage, FALSE, 0);
}

void ShowEnteredColourInLoupe() {
  if (!LoupeOn()) return;
  Form().loupe.Show(EnteredSample(Form()));
}

void WatchLoupeWhileStopped() {
  if (!LoupeOn()) return;
  MainForm& form = Form();
  if (!SamplingStopped(form)) return;  // the tick steps it aside
  form.loupe.MoveAsideFrom(form.screen.Pointer());
}

void ToggleLoupe() {
  if (LoupeOn()) {
    TurnLoupeOff();
  } else {
    TurnLoupeOn();
  }
}

}  // namespace quorvel
