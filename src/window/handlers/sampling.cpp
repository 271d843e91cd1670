// The sampling tick: pointer, pixel and every readout, from one fresh reading.
#include "colour/colour.h"
#include "platform/window_services.h"
#include "window/form.h"
#include "window/handlers/handlers.h"
#include "window/loupe/loupe.h"

namespace quorvel {

void 时钟1_周期事件() {
  MainForm& form = Form();
  const POINT at = PointerPosition();
  // Where the loupe still stands the screen shows its picture: no sample this tick.
  if (LoupeOn() && LoupeStepsAsideFrom(at)) return;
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
}

}  // namespace quorvel
