// The sampling tick: pointer, pixel and every readout, from one fresh reading.
#include "window/handlers/sampling.h"

#include "colour/colour.h"
#include "platform/window_services.h"
#include "window/form.h"
#include "window/handlers/handlers.h"
#include "window/loupe/loupe.h"

namespace quorvel {
namespace {

// Long enough for the windows under the loupe's last place to paint again.
constexpr DWORD kRepaintMilliseconds = 50;

// Lets pending paints run, ours included, for a while; nothing else is taken
// from the queue.
void LetPaintsRun(DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT)) {
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_PAINT);
  }
}

}  // namespace

bool TakeSample() {
  MainForm& form = Form();
  const POINT at = PointerPosition();
  if (LoupeOn() && LoupeStepsAsideFrom(at)) return false;
  form.标签11.SetCaption(IntegerText(at.x));
  form.标签15.SetCaption(IntegerText(at.y));
  // With the loupe on, the colour is the centre of the block it shows, read at
  // the same position: readouts, swatch and loupe can never disagree.
  const Rgb pixel = LoupeOn() ? LoupeSampleAt(at) : ColourAt(at);
  form.标签12.SetCaption(IntegerText(pixel.red));
  form.标签13.SetCaption(IntegerText(pixel.green));
  form.标签14.SetCaption(IntegerText(pixel.blue));
  const ColorValue value = PackRgb(pixel.red, pixel.green, pixel.blue);
  form.标签16.SetCaption(FormatHtmlCode(value));
  form.颜色选择器2.SetColour(PackRgb(pixel.red, pixel.green, pixel.blue));
  form.标签18.SetCaption(IntegerText(form.颜色选择器2.Colour()));
  ShowLoupeSample();
  return true;
}

void TakeSampleNow() {
  if (TakeSample()) return;
  WaitForLoupe();
  LetPaintsRun(kRepaintMilliseconds);
  TakeSample();
}

void 时钟1_周期事件() { TakeSample(); }

}  // namespace quorvel
