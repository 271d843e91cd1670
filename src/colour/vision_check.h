// Which colours of a palette become hard to tell apart for a type of colour
// vision: the pairs whose simulated colours lie closer in OKLab than a
// threshold.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "colour/colour.h"
#include "colour/colour_vision.h"

namespace quorvel {

// 0.05 in OKLab, two and a half times the just-noticeable difference (0.02,
// the one CSS gamut mapping uses). Side by side 0.02 is just visible, but chart
// series are compared across a gap and at small sizes: the usual chart red
// and green (#D62728, #2CA02C) are 0.04 apart to a deuteranope and are mixed
// up, while pairs 0.08 apart in the same palettes are still told apart.
inline constexpr double kHardToTellApart = 0.05;

struct ConfusedPair {
  std::size_t first = 0;  // indices into the palette, first < second
  std::size_t second = 0;
  ColorValue firstSeen = 0;  // as seen with that vision
  ColorValue secondSeen = 0;
  double distance = 0.0;  // OKLab distance of the colours as seen
};

// Pairs of different colours only (a colour listed twice is no confusion),
// closest first.
std::vector<ConfusedPair> ConfusedPairs(std::span<const ColorValue> palette, Vision vision,
                                        std::int32_t tenths = kFullSeverity,
                                        double threshold = kHardToTellApart);

}  // namespace quorvel
