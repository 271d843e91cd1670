// One sample at the pointer, as the sampling tick takes it.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/screen_block.h"

namespace quorvel {

// Where the pointer last rested outside the program's windows while the hold
// is on, so that coming onto the window brings back the colour the user
// looked at rather than the last pixel crossed on the way in. A rest is the
// pointer staying within kRadius pixels of one place for kTime: a hand that
// stops to look holds that still (a hand's tremor stays within a pixel or
// two). A slow move in two strokes creeps through such a spot for some
// 140 ms where one stroke ends and the correction starts, and longer when
// the hand pauses there: 250 ms brings back looks of 300 ms at every speed
// while pauses of 80 ms on the way are never taken for one (bench/rest_bench).
// Timed, not counted in ticks, so that it holds at any rate.
class RestedSample {
 public:
  static constexpr int kRadius = 2;
  static constexpr ULONGLONG kTime = 250;

  // Other thresholds only for the benchmark that weighs them.
  explicit RestedSample(int radius = kRadius, ULONGLONG time = kTime)
      : radius_(radius), time_(time) {}

  // A sample taken outside at `now` (milliseconds).
  void Outside(const Sample& sample, ULONGLONG now);
  // Over the program's windows: the rested sample, once a visit; then nothing.
  std::optional<Sample> OnEntry();
  void Forget() { *this = RestedSample(radius_, time_); }

 private:
  int radius_;
  ULONGLONG time_;
  bool settling_ = false;  // anchor_ and since_ hold where and when the pointer settled
  POINT anchor_{};
  ULONGLONG since_ = 0;
  std::optional<Sample> rested_;  // its place and colour, without the block
  bool given_ = false;
};

// Reads the pointer once and the block around it in one screen read, and
// shows the sample in the readouts, the swatch and the loupe. Over one of the
// program's own windows, while the hold is on, nothing is read: the readouts
// show once where the pointer last rested outside (RestedSample), and
// everything keeps that. False when the loupe still
// stood where the pointer now is: it has stepped aside and nothing was shown,
// since the screen there still showed the loupe.
bool TakeSample();

// A sample the user asked for with a key. `overOwnWindows`: taken even over
// the program's own windows (the copy key samples whatever is at the
// pointer). When the loupe was in the way, the screen it uncovered is given a
// moment to paint again and the sample is taken once more.
void TakeSampleNow(bool overOwnWindows = false);

}  // namespace quorvel
