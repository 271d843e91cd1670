// The sampling tick: pointer, screen block and every readout, from one fresh
// reading, which the loupe shows too.
#include "window/handlers/sampling.h"

#include <cstdlib>
#include <utility>

#include "colour/colour.h"
#include "colour/square_average.h"
#include "platform/screen_block.h"
#include "platform/window_services.h"
#include "window/form.h"
#include "window/handlers/handlers.h"
#include "window/hold_over.h"
#include "window/loupe/loupe.h"
#include "window/loupe/loupe_switch.h"
#include "window/sample_side.h"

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

// The side of the block a tick reads: the averaged square (the pixel alone
// by default), or the loupe's block while it is on, which holds that square:
// readouts and loupe come from the one read and never disagree.
int SideToRead(const MainForm& form) { return form.loupe.On() ? loupe::kSide : SampleSide(); }

// The sample's colour: the centre pixel, or the mean of the square around it
// over the pixels that some monitor shows.
void AverageSquare(Sample& sample) {
  const int square = SampleSide();
  sample.averagedSide = square;  // the loupe outlines it
  if (square <= 1) return;
  const ScreenBlock& block = sample.block;
  const std::size_t cells = static_cast<std::size_t>(block.side) * block.side;
  const ColorValue mean = AverageOfCentreSquare(
      {std::span(block.pixels).first(cells), std::span(block.onScreen).first(cells), block.side},
      square);
  sample.colour = SplitColour(mean);
}

void ShowReadouts(MainForm& form, const Sample& sample) {
  form.标签11.SetCaption(IntegerText(sample.at.x));
  form.标签15.SetCaption(IntegerText(sample.at.y));
  const Rgb& pixel = sample.colour;
  form.标签12.SetCaption(IntegerText(pixel.red));
  form.标签13.SetCaption(IntegerText(pixel.green));
  form.标签14.SetCaption(IntegerText(pixel.blue));
  const ColorValue value = PackRgb(pixel.red, pixel.green, pixel.blue);
  form.标签16.SetCaption(FormatHtmlCode(value));
  form.颜色选择器2.SetColour(value);
  form.标签18.SetCaption(IntegerText(form.颜色选择器2.Colour()));
  // After the swatch, whose change may have marked the readouts entered.
  form.entered = false;
}

bool SampleAtPointer(bool overOwnWindows) {
  MainForm& form = Form();
  const POINT at = form.screen.Pointer();
  const bool hold = !overOwnWindows && HoldOverOwnWindows();
  // A picker must not read itself while the user reaches for it, and shows
  // what the user looked at before reaching.
  if (hold && IsOwnWindowAt(at)) {
    if (const std::optional<Sample> rested = form.rested.OnEntry()) ShowReadouts(form, *rested);
    return true;
  }
  if (form.loupe.MoveAsideFrom(at)) return false;
  Sample sample = ReadSample(form.screen, at, SideToRead(form));
  AverageSquare(sample);
  // The readouts first: the loupe's thread then moves and paints while this
  // thread goes back to its queue.
  ShowReadouts(form, sample);
  if (hold) {
    form.rested.Outside(sample, GetTickCount64());
  } else if (!overOwnWindows) {
    form.rested.Forget();
  }
  form.sampled = true;
  form.loupe.Show(sample);
  return true;
}

}  // namespace

void RestedSample::Outside(const Sample& sample, ULONGLONG now) {
  given_ = false;
  const POINT at = sample.at;
  if (!settling_ || std::abs(at.x - anchor_.x) > radius_ || std::abs(at.y - anchor_.y) > radius_) {
    settling_ = true;
    anchor_ = at;
    since_ = now;
    return;
  }
  if (now - since_ < time_) return;
  Sample kept;  // the block stays behind: the readouts need only the place and colour
  kept.at = at;
  kept.colour = sample.colour;
  kept.averagedSide = sample.averagedSide;
  rested_ = std::move(kept);
}

std::optional<Sample> RestedSample::OnEntry() {
  // Time over our windows is no rest outside.
  settling_ = false;
  if (given_ || !rested_) return std::nullopt;
  given_ = true;
  return rested_;
}

bool TakeSample() { return SampleAtPointer(false); }

void TakeSampleNow(bool overOwnWindows) {
  if (SampleAtPointer(overOwnWindows)) return;
  WaitForLoupe();
  LetPaintsRun(kRepaintMilliseconds);
  SampleAtPointer(overOwnWindows);
}

void 时钟1_周期事件() { TakeSample(); }

}  // namespace quorvel
