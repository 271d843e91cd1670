#include "window/keys/key_actions.h"

#include <cstdint>

#include "window/clipboard/colour_copy.h"
#include "window/form.h"
#include "window/handlers/frame_rate.h"
#include "window/handlers/handlers.h"
#include "window/handlers/sampling.h"
#include "window/palette_window/palette_window.h"

namespace quorvel {
namespace {

constexpr std::int32_t kStoppedStep = 1;
constexpr std::int32_t kFastestStep = 7;

// As the user's move would: the thumb goes there, then the slider's handler runs.
void MoveFrameRateSlider(std::int32_t step) {
  Form().滑块条1.SetPosition(step);
  滑块条1_位置被改变();
}

void FreezeOrResumeSampling(bool lastSample) {
  // The step a freeze left belongs to this window: a new one starts with none.
  MainForm& form = Form();
  std::int32_t& frozen = form.keys.frozenStep;
  if (form.时钟1.Period() != 0) {
    if (lastSample) TakeSampleNow();
    frozen = form.滑块条1.Position();
    MoveFrameRateSlider(kStoppedStep);
    return;
  }
  const std::int32_t step = frozen != 0 && frozen != kStoppedStep ? frozen : kFastestStep;
  frozen = 0;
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

void OpenPaletteWindowByKey() { OpenPaletteWindow(PaletteOpening::KeepingFocus); }
void OpenPaletteWindowFromMenu() { OpenPaletteWindow(PaletteOpening::Activated); }

}  // namespace quorvel
