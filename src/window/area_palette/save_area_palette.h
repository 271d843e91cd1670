// The colours of an area kept as a palette of the user's, named for when it
// was taken ("屏幕 2026-12-13 14:05"), so that it can be found and renamed in
// the palette window.
#pragma once

#include <span>

#include "colour/dominant_colours.h"

namespace quorvel {

// Makes the palette with the colours in their order and says so, or why not,
// in the notice.
void SaveAreaColoursAsPalette(std::span<const DominantColour> colours);

}  // namespace quorvel
