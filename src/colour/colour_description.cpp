#include "colour/colour_description.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quorvel {

namespace {

// Below this chroma a colour reads as grey: 0.02 is the just-noticeable
// difference in OKLab (the one CSS gamut mapping uses), and every R=G=B grey
// has a chroma of zero up to rounding, far below it.
constexpr double kGreyChroma = 0.02;

struct GreyWord {
  double lightnessBelow;
  const char* word;
};
// #202020 is about L 0.25, #666666 0.49, #AAAAAA 0.73, #F2F2F2 0.95.
constexpr std::array kGreyWords{
    GreyWord{0.25, "黑"},   GreyWord{0.50, "深灰"}, GreyWord{0.75, "灰"},
    GreyWord{0.95, "浅灰"}, GreyWord{2.0, "白"},
};

// The most chromatic colour sRGB has at a hue (its cusp), for the six
// corners of the RGB cube; between them the cusp is taken linearly. Where a
// colour lies between black, white and the cusp of its hue says whether it is
// a shade, a tint or a dull form of it, whatever the hue's own lightness
// (pure blue is darker than pure yellow, yet neither is "dark").
struct Cusp {
  double hue;
  double lightness;
  double chroma;
};
constexpr std::array kCusps{
    Cusp{29.23, 0.628, 0.258},   // red
    Cusp{109.77, 0.968, 0.211},  // yellow
    Cusp{142.50, 0.866, 0.295},  // green
    Cusp{194.77, 0.905, 0.155},  // cyan
    Cusp{264.05, 0.452, 0.313},  // blue
    Cusp{328.36, 0.702, 0.322},  // magenta
};

// A hue family up to (not including) a hue in degrees. A shade of it at least
// darkFrom black, or a tint at least lightFrom white, has a name of its own.
struct HueFamily {
  double hueBelow;
  const char* word;
  const char* darkWord = nullptr;
  double darkFrom = 2.0;
  const char* lightWord = nullptr;
  double lightFrom = 2.0;
};
constexpr std::array kHueFamilies{
    HueFamily{45, "红", nullptr, 2.0, "粉", 0.25},
    HueFamily{80, "橙", "棕", 0.40},
    HueFamily{118, "黄"},
    HueFamily{136, "黄绿"},
    HueFamily{170, "绿"},
    HueFamily{215, "青"},
    HueFamily{290, "蓝"},
    HueFamily{320, "紫"},
    HueFamily{345, "品红", "紫", 0.35, "粉", 0.40},
    HueFamily{360.1, "红", nullptr, 2.0, "粉", 0.25},
};

// The words before the family, by saturation (chroma over the cusp's) and by
// how much black or white is in the colour.
constexpr double kDull = 0.2;        // saturation below which: 灰, with the greys' lightness words
constexpr double kDark = 0.35;       // blackness from which: 深, or 暗 when not saturated
constexpr double kDeep = 0.4;        // the saturation a dark colour needs to be 深, not 暗
constexpr double kPale = 0.45;       // whiteness from which: 浅
constexpr double kBright = 0.3;      // whiteness from which a saturated colour is 亮
constexpr double kBrightSat = 0.45;  // the saturation 亮 needs
constexpr double kNamedShade = 0.6;  // blackness from which a 棕 or 紫 shade is 深 still
constexpr double kNamedTint = 0.65;  // whiteness from which 粉 is 浅 still

Cusp CuspAt(double hue) {
  for (std::size_t i = 0; i < kCusps.size(); ++i) {
    const Cusp& a = kCusps[i];
    const Cusp& b = kCusps[(i + 1) % kCusps.size()];
    const double span = NormalizedHue(b.hue - a.hue);
    const double along = NormalizedHue(hue - a.hue);
    if (along <= span) {
      const double t = along / span;
      return {hue, a.lightness + t * (b.lightness - a.lightness),
              a.chroma + t * (b.chroma - a.chroma)};
    }
  }
  return kCusps[0];
}

}  // namespace

Text DescribeOklch(const Triple& oklch) {
  const double lightness = oklch[0];
  const double chroma = oklch[1];
  if (!(chroma >= kGreyChroma)) {  // NaN reads as grey too
    for (const GreyWord& grey : kGreyWords) {
      if (lightness < grey.lightnessBelow) return grey.word;
    }
    return kGreyWords.back().word;
  }
  const double hue = NormalizedHue(oklch[2]);
  const Cusp cusp = CuspAt(hue);
  const double saturation = std::clamp(chroma / cusp.chroma, 0.0, 1.0);
  const double white = std::clamp(lightness - saturation * cusp.lightness, 0.0, 1.0);
  const double black = std::clamp(1.0 - saturation - white, 0.0, 1.0);

  const HueFamily* family = &kHueFamilies.back();
  for (const HueFamily& f : kHueFamilies) {
    if (hue < f.hueBelow) {
      family = &f;
      break;
    }
  }
  const char* word = family->word;
  bool named = false;
  if (family->darkWord && black >= family->darkFrom) {
    word = family->darkWord;
    named = true;
  } else if (family->lightWord && white >= family->lightFrom) {
    word = family->lightWord;
    named = true;
  }
  const double darkFrom = named ? kNamedShade : kDark;
  const double paleFrom = named ? kNamedTint : kPale;

  const char* tone = "";
  if (saturation < kDull) {
    tone = lightness < kGreyWords[1].lightnessBelow   ? "深灰"
           : lightness < kGreyWords[2].lightnessBelow ? "灰"
                                                      : "浅灰";
  } else if (black >= darkFrom) {
    tone = named || saturation >= kDeep ? "深" : "暗";
  } else if (white >= paleFrom) {
    tone = "浅";
  } else if (white >= kBright && saturation >= kBrightSat) {
    tone = "亮";
  }
  return JoinTexts({tone, word});
}

Text DescribeColour(ColorValue colour) {
  return DescribeOklch(ToPolar(XyzD65ToOklab(LinearSrgbToXyzD65(LinearSrgbOf(colour)))));
}

}  // namespace quorvel
