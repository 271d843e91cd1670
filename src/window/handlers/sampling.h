// One sample at the pointer, as the sampling tick takes it.
#pragma once

namespace quorvel {

// Reads the pointer once and the block around it in one screen read, and
// shows the sample in the readouts, the swatch and the loupe. Over one of the
// program's own windows, while the hold is on, nothing is read and
// everything keeps the last sample taken outside. False when the loupe still
// stood where the pointer now is: it has stepped aside and nothing was shown,
// since the screen there still showed the loupe.
bool TakeSample();

// A sample the user asked for with a key. `overOwnWindows`: taken even over
// the program's own windows (the copy key samples whatever is at the
// pointer). When the loupe was in the way, the screen it uncovered is given a
// moment to paint again and the sample is taken once more.
void TakeSampleNow(bool overOwnWindows = false);

}  // namespace quorvel
