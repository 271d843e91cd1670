#include "colour/colour_vision.h"

#include <algorithm>
#include <cmath>

#include "colour/colour_vision_matrices.h"

namespace quorvel {

namespace {

using vision_matrices::Matrix;

Triple Multiply(const Matrix& m, const Triple& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
          m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

std::int32_t EncodedByte(double linear) {
  const double encoded = LinearToSrgb(std::clamp(linear, 0.0, 1.0));
  return static_cast<std::int32_t>(std::lround(encoded * 255.0));
}

}  // namespace

Triple SimulateLinear(const Triple& linear, Vision vision, std::int32_t tenths) {
  const auto severity = static_cast<std::size_t>(std::clamp(tenths, 0, kFullSeverity));
  switch (vision) {
    case Vision::kProtan: return Multiply(vision_matrices::kProtan[severity], linear);
    case Vision::kDeutan: return Multiply(vision_matrices::kDeutan[severity], linear);
    case Vision::kTritan: return Multiply(vision_matrices::kTritan[severity], linear);
    case Vision::kAchroma: {
      // The luminance row of the sRGB-to-XYZ matrix, mixed in by severity.
      const double y = LinearSrgbToXyzD65(linear)[1];
      const double t = static_cast<double>(severity) / kFullSeverity;
      return {linear[0] + t * (y - linear[0]), linear[1] + t * (y - linear[1]),
              linear[2] + t * (y - linear[2])};
    }
    case Vision::kNormal: break;
  }
  return linear;
}

ColorValue SimulateVision(ColorValue colour, Vision vision, std::int32_t tenths) {
  const Triple seen = SimulateLinear(LinearSrgbOf(colour), vision, tenths);
  return PackRgb(EncodedByte(seen[0]), EncodedByte(seen[1]), EncodedByte(seen[2]));
}

}  // namespace quorvel
