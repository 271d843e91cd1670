#include "colour/contrast.h"

#include <algorithm>
#include <cmath>

#include "colour/colour_space.h"

namespace quorvel {

namespace {

// WCAG's own transfer function: the sRGB one, with its 0.04045 threshold.
double WcagLinear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

const char* Mark(bool passes) { return passes ? "√" : "×"; }

}  // namespace

double RelativeLuminance(ColorValue colour) {
  const Triple srgb = SrgbOf(colour);
  return 0.2126 * WcagLinear(srgb[0]) + 0.7152 * WcagLinear(srgb[1]) + 0.0722 * WcagLinear(srgb[2]);
}

double ContrastRatio(ColorValue first, ColorValue second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::int32_t TruncatedHundredths(double ratio) {
  if (!std::isfinite(ratio) || ratio <= 0.0) return 0;
  const double hundredths = std::min(ratio, 1e6) * 100.0;
  return static_cast<std::int32_t>(std::floor(hundredths + 1e-9));
}

ContrastVerdict JudgeContrast(ColorValue first, ColorValue second) {
  const std::int32_t hundredths = TruncatedHundredths(ContrastRatio(first, second));
  return {hundredths, hundredths >= 300, hundredths >= 450, hundredths >= 700};
}

Text ContrastRatioText(std::int32_t hundredths) {
  const std::int32_t fraction = hundredths % 100;
  return JoinTexts(
      {IntegerText(hundredths / 100), fraction < 10 ? ".0" : ".", IntegerText(fraction), ":1"});
}

Text ContrastLine(ColorValue first, ColorValue second) {
  const ContrastVerdict v = JudgeContrast(first, second);
  return JoinTexts({"对比度 ", ContrastRatioText(v.hundredths), " · AA 大字 ", Mark(v.largeText),
                    " · AA 正文 ", Mark(v.bodyText), " · AAA ", Mark(v.enhanced)});
}

}  // namespace quorvel
