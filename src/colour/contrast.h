// The WCAG 2.x contrast ratio between two colours and the menu's one-line
// verdict on it. The ratio is shown with two decimals, truncated and never
// rounded up, and the verdicts follow the number shown: 4.499 shows as 4.49
// and fails the 4.5 that body text needs.
#pragma once

#include <cstdint>

#include "colour/colour.h"

namespace quorvel {

// Relative luminance from 0 (black) to 1 (white).
double RelativeLuminance(ColorValue colour);
// (lighter + 0.05) / (darker + 0.05): from 1 to 21, whichever is given first.
double ContrastRatio(ColorValue first, ColorValue second);
// The ratio in whole hundredths, truncated. A ratio within 1e-9 of a hundredth
// counts as that hundredth, so that a ratio of exactly 4.5 that the arithmetic
// gives as 4.4999999999999 still shows 4.50.
std::int32_t TruncatedHundredths(double ratio);

struct ContrastVerdict {
  std::int32_t hundredths;  // 447 for 4.47:1
  bool largeText;           // AA for large text: at least 3
  bool bodyText;            // AA for body text: at least 4.5
  bool enhanced;            // AAA for body text: at least 7
};

ContrastVerdict JudgeContrast(ColorValue first, ColorValue second);
// "4.47:1"
Text ContrastRatioText(std::int32_t hundredths);
// "对比度 4.47:1 · AA 大字 √ · AA 正文 × · AAA ×". Code page 936 has no
// ✓ or ✗; √ and × are its check and cross.
Text ContrastLine(ColorValue first, ColorValue second);

}  // namespace quorvel
