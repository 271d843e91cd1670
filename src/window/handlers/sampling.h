// One sample at the pointer, as the sampling tick takes it.
#pragma once

namespace quorvel {

// Reads the pointer once and the colour there, and shows both. False when
// the loupe still stood where the pointer now is: it has stepped aside and
// nothing was shown, since the screen there still showed the loupe.
bool TakeSample();

// A sample the user asked for (the copy and freeze keys): when the loupe was
// in the way, the screen it uncovered is given a moment to paint again and
// the sample is taken once more.
void TakeSampleNow();

}  // namespace quorvel
