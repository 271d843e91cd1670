#include "window/loupe/loupe_switch.h"

#include "colour/colour.h"
#include "platform/screen_block.h"
#include "platform/window_services.h"
#include "window/form.h"
#include "window/sample_side.h"

namespace quorvel {
namespace {

// What the readouts show, as the loupe shows it while sampling is stopped:
// the block around their X and Y with their colour (which may have been typed
// in, or the screen may have changed there since): in the centre square for a
// single pixel, under the outlined square for an average.
Sample ReadoutSample(MainForm& form) {
  const POINT at{TextToInteger(form.标签11.Caption()), TextToInteger(form.标签15.Caption())};
  Sample sample = ReadSample(form.screen, at, loupe::kSide);
  sample.colour = SplitColour(form.颜色选择器2.Colour());
  sample.averagedSide = SampleSide();
  if (sample.averagedSide == 1) {
    ScreenBlock& block = sample.block;
    block.pixels[block.Index(block.side / 2, block.side / 2)] = JoinBlockPixel(sample.colour);
  }
  return sample;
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
  // Something to see at once, whether sampling runs or not: the readouts'
  // place, never the menu item the pointer may be on; before the first
  // sample, the pointer's. A running tick moves it to the pointer next.
  form.loupe.Show(form.sampled ? ReadoutSample(form)
                               : ReadSample(form.screen, form.screen.Pointer(), loupe::kSide));
  form.loupe.WaitUntilShown();
  SendMessageW(form.window.Handle(), kLoupeSwitchedMessage, TRUE, 0);
}

void TurnLoupeOff() {
  if (!FormLoaded()) return;
  Form().loupe.TurnOff();
  SendMessageW(Form().window.Handle(), kLoupeSwitchedMessage, FALSE, 0);
}

void ToggleLoupe() {
  if (LoupeOn()) {
    TurnLoupeOff();
  } else {
    TurnLoupeOn();
  }
}

}  // namespace quorvel
