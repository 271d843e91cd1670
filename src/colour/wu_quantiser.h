// Xiaolin Wu's colour quantiser (Graphics Gems II, 1991): the colour cube is
// cut, box by box, where the cut lowers the summed squared error the most,
// using cumulative moments over a 32-level-per-channel histogram. Fast and
// deterministic, it gives the starting centres that k-means then refines.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "colour/colour_histogram.h"

namespace quorvel {

// The weighted mean of a box of the cube, in sRGB channel units (0 to 255).
struct WuCentre {
  double red = 0;
  double green = 0;
  double blue = 0;
  double weight = 0;
};

// At most `count` centres, one per box, fewer when the colours fall into
// fewer cells of the cube than that. Colours with a zero count are ignored.
std::vector<WuCentre> WuCentres(std::span<const ColourCount> colours, std::int32_t count);

}  // namespace quorvel
