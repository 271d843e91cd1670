#include "window/keys/key_actions.h"

#include <cstdint>

#include "window/clipboard/colour_copy.h"
#include "window/form.h"
#include "window/handlers/frame_rate.h"
#include "window/handlers/handlers.h"
#include "window/handlers/sampling.h"

namespace quorvel {
namespace {

constexpr std::int32_t kStoppedStep = 1;
constexpr std::int32_t kFastestStep = 7;

// The step a freeze left, for the window that froze; a new window starts
// with no memory.
struct FrozenStep {
  HWND window = nullptr;
  std::int32_t step = 0;
};
FrozenStep g_frozen;

// As the user's move would: the thumb goes there, then the slider's handler runs.
void MoveFrameRateSlider(std::int32_t step) {
  Form().滑块条1.SetPosition(step);
  滑块条1_位置被改变();
}

void FreezeOrResumeSampling(bool lastSample) {
  MainForm& form = Form();
  HWND window = form.window.Handle();
  if (form.时钟1.Period() != 0) {
    if (lastSample) TakeSampleNow();
    g_frozen = {window, form.滑块条1.Position()};
    MoveFrameRateSlider(kStoppedStep);
    return;
  }
  const bool remembered = g_frozen.window == window && g_frozen.step != kStoppedStep;
  const std::int32_t step = remembered ? g_frozen.step : kFastestStep;
  g_frozen = {};
  MoveFrameRateSlider(step);
}

}  // namespace

void CopyAtPointer() {
  // The key itself samples at the pointer, over our own windows too.
  TakeSampleNow(true);
  CopyShownColour();
}

void FreezeOrResume() { FreezeOrResumeSampling(true); }
void FreezeOrResumeAsShown() { FreezeOrResumeSampling(false); }

}  // namespace quorvel
