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
// two), while even a slow move to the window leaves such a spot well within
// that time. Timed, not counted in ticks, so that it holds at any rate.
class RestedSample {
 public:
  static constexpr int kRadius = 2;
  static constexpr ULONGLONG kTime = 150;

  // A sample taken outside at `now` (milliseconds).
  void Outside(const Sample& sample, ULONGLONG now);
  // Over the program's windows: the rested sample, once a visit; then nothing.
  std::optional<Sample> OnEntry();
  void Forget() { *this = RestedSample(); }

 private:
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
