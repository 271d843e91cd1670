// Typed RGB values and the swatch's drop-down fill the readouts, but only
// while sampling is stopped: a running tick would overwrite them anyway.
#include "colour/colour.h"
#include "window/form.h"
#include "window/handlers/handlers.h"
#include "window/loupe/loupe_switch.h"

namespace quorvel {
namespace {

bool SamplingStopped() { return Form().时钟1.Period() == 0; }

// Every readout comes from what the swatch holds, read anew for each.
void FillReadoutsFromSwatch() {
  MainForm& form = Form();
  form.标签18.SetCaption(IntegerText(form.颜色选择器2.Colour()));
  form.标签12.SetCaption(ChannelText(form.颜色选择器2.Colour(), 1));
  form.标签13.SetCaption(ChannelText(form.颜色选择器2.Colour(), 2));
  form.标签14.SetCaption(ChannelText(form.颜色选择器2.Colour(), 3));
  form.标签16.SetCaption(FormatHtmlCode(form.颜色选择器2.Colour()));
  form.entered = true;
  ShowEnteredColourInLoupe();
}

}  // namespace

void 按钮1_被单击() {
  if (!SamplingStopped()) return;
  MainForm& form = Form();
  const std::int32_t red = TextToInteger(form.编辑框1.Text());
  const std::int32_t green = TextToInteger(form.编辑框2.Text());
  const std::int32_t blue = TextToInteger(form.编辑框3.Text());
  form.颜色选择器2.SetColour(PackRgb(red, green, blue));
  FillReadoutsFromSwatch();
}

void 颜色选择器2_颜色被改变() {
  if (!SamplingStopped()) return;
  FillReadoutsFromSwatch();
}

}  // namespace quorvel
