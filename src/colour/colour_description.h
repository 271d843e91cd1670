// A Chinese description of a colour made by rule from its OKLCH: a hue family
// (红 橙 黄 黄绿 绿 青 蓝 紫 品红 粉 棕) or, for greys, an achromatic word
// (黑 深灰 灰 浅灰 白), with lightness and chroma words where they apply:
// 深蓝, 浅灰绿, 暗橙.
#pragma once

#include "colour/colour.h"
#include "colour/colour_space.h"

namespace quorvel {

// Code page 936.
Text DescribeColour(ColorValue colour);
// The same for OKLCH (L 0..1, C, h in degrees), for colours between bytes.
Text DescribeOklch(const Triple& oklch);

}  // namespace quorvel
