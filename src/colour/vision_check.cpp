#include "colour/vision_check.h"

#include <algorithm>
#include <cmath>

#include "colour/colour_space.h"

namespace quorvel {

std::vector<ConfusedPair> ConfusedPairs(std::span<const ColorValue> palette, Vision vision,
                                        std::int32_t tenths, double threshold) {
  std::vector<Triple> seen(palette.size());
  for (std::size_t i = 0; i < palette.size(); ++i) {
    Triple linear = SimulateLinear(LinearSrgbOf(palette[i]), vision, tenths);
    for (double& c : linear) c = std::clamp(c, 0.0, 1.0);
    seen[i] = XyzD65ToOklab(LinearSrgbToXyzD65(linear));
  }
  std::vector<ConfusedPair> pairs;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    for (std::size_t j = i + 1; j < palette.size(); ++j) {
      if ((palette[i] & 0xFFFFFF) == (palette[j] & 0xFFFFFF)) continue;
      const double distance =
          std::hypot(seen[i][0] - seen[j][0], seen[i][1] - seen[j][1], seen[i][2] - seen[j][2]);
      if (distance < threshold) {
        pairs.push_back({i, j, SimulateVision(palette[i], vision, tenths),
                         SimulateVision(palette[j], vision, tenths), distance});
      }
    }
  }
  std::stable_sort(pairs.begin(), pairs.end(), [](const ConfusedPair& a, const ConfusedPair& b) {
    return a.distance < b.distance;
  });
  return pairs;
}

}  // namespace quorvel
