// The frame-rate slider sets the sampling period, shows the rate and fills
// its band up to the thumb.
#include "window/handlers/frame_rate.h"

#include "window/form.h"
#include "window/handlers/handlers.h"

namespace quorvel {

void 滑块条1_位置被改变() {
  MainForm& form = Form();
  for (const FrameRateStep& step : kFrameRateSteps) {
    if (form.滑块条1.Position() != step.position) continue;
    form.时钟1.SetPeriod(step.period);
    form.标签10.SetCaption(step.text);
    form.滑块条1.SetSelectionLength(form.滑块条1.Position());
  }
}

}  // namespace quorvel
