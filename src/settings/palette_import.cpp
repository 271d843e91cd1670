#include "settings/palette_import.h"

#include <algorithm>
#include <cmath>

namespace quorvel {
namespace {

int Round8(double channel) {
  if (!std::isfinite(channel)) return 0;
  return static_cast<int>(std::clamp(std::floor(channel * 255.0 + 0.5), 0.0, 255.0));
}

bool RoundsInside(const Triple& srgb) {
  return std::all_of(srgb.begin(), srgb.end(), [](double c) {
    const double scaled = c * 255.0;
    return scaled >= -0.5 && scaled < 255.5;  // also false for NaN
  });
}

}  // namespace

ColorValue ColourOfSrgb(const Triple& srgb) {
  const Triple in = RoundsInside(srgb) ? srgb : GamutMapToSrgb(SrgbToOklch(srgb));
  return PackRgb(Round8(in[0]), Round8(in[1]), Round8(in[2]));
}

ColorValue ColourOfLabD50(const Triple& lab) {
  const Triple xyz = XyzD50ToD65(LabToXyz(lab, White::kD50));
  const Triple srgb = LinearToSrgb(XyzD65ToLinearSrgb(xyz));
  if (RoundsInside(srgb)) return ColourOfSrgb(srgb);
  const Triple mapped = GamutMapToSrgb(ToPolar(XyzD65ToOklab(xyz)));
  return PackRgb(Round8(mapped[0]), Round8(mapped[1]), Round8(mapped[2]));
}

ColorValue ColourOfCmyk(double c, double m, double y, double k) {
  const auto ink = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; };
  const double white = 1.0 - ink(k);
  return ColourOfSrgb({(1.0 - ink(c)) * white, (1.0 - ink(m)) * white, (1.0 - ink(y)) * white});
}

}  // namespace quorvel
