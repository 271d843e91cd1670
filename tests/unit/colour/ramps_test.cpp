#include "colour/ramps.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "colour/colour_space.h"

namespace quorvel {
namespace {

constexpr ColorValue kColours[] = {
    0x000000, 0x808080, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000,  // greys and primaries
    0x38220C, 0xFAFCFE, 0x00FFFF, 0x3366CC, 0x010101, 0xFEFEFE,  // navy, near white, yellow
};

double Lightness(ColorValue colour) { return SrgbToOklch(SrgbOf(colour))[0]; }

int Channel(ColorValue colour, int shift) { return (colour >> shift) & 0xFF; }

bool IsGrey(ColorValue colour) {
  return Channel(colour, 0) == Channel(colour, 8) && Channel(colour, 8) == Channel(colour, 16);
}

bool WithinOneLevel(ColorValue a, ColorValue b) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(Channel(a, shift) - Channel(b, shift)) > 1) return false;
  }
  return true;
}

TEST(LightnessRamp, TheMiddleIsTheColourAndTheLightnessOnlyRises) {
  for (ColorValue colour : kColours) {
    for (int steps : {1, 3, 9, 15}) {
      const std::vector<ColorValue> ramp = LightnessRamp(colour, steps);
      ASSERT_EQ(ramp.size(), static_cast<std::size_t>(steps));
      EXPECT_EQ(ramp[ramp.size() / 2], colour) << FormatHtmlCode(colour) << " " << steps;
      for (std::size_t i = 0; i < ramp.size(); ++i) {
        EXPECT_EQ(ramp[i] & ~0xFFFFFF, 0) << "a packed sRGB colour";
        // Each step is rounded to a byte a channel, which moves its lightness
        // by less than half a level.
        if (i > 0) {
          EXPECT_GE(Lightness(ramp[i]) + 0.002, Lightness(ramp[i - 1]));
        }
      }
      if (IsGrey(colour)) {
        for (ColorValue step : ramp) EXPECT_TRUE(IsGrey(step)) << FormatHtmlCode(step);
      }
    }
  }
}

TEST(LightnessRamp, TheEndsAreNearBlackAndNearWhite) {
  for (ColorValue colour : {0x38220C, 0x0000FF, 0x808080, 0x00FFFF}) {
    const std::vector<ColorValue> ramp = LightnessRamp(colour);
    // The gamut mapping may move a clipped colour by up to its JND of 0.02.
    EXPECT_NEAR(Lightness(ramp.front()), kRampDarkest, 0.02) << FormatHtmlCode(colour);
    EXPECT_NEAR(Lightness(ramp.back()), kRampLightest, 0.02) << FormatHtmlCode(colour);
    EXPECT_NE(ramp.front(), 0x000000);
    EXPECT_NE(ramp.back(), 0xFFFFFF);
  }
  // Darker than the darkest end: the dark half stays at the colour.
  const std::vector<ColorValue> black = LightnessRamp(0x000000, 5);
  EXPECT_EQ(black[0], 0x000000);
  EXPECT_EQ(black[1], 0x000000);
  // An even count gains one, so that there is a middle.
  EXPECT_EQ(LightnessRamp(0x38220C, 8).size(), 9u);
}

TEST(LightnessRamp, KeepsTheHueWhereSrgbHoldsIt) {
  // A muted blue's steps: the hue stays within a few degrees while chroma
  // gives way, but for the ends, where little chroma is left to have a hue.
  const double hue = SrgbToOklch(SrgbOf(0xAA9966))[2];
  const std::vector<ColorValue> ramp = LightnessRamp(0xAA9966);
  for (std::size_t i = 1; i + 1 < ramp.size(); ++i) {
    EXPECT_NEAR(SrgbToOklch(SrgbOf(ramp[i]))[2], hue, 4.0) << FormatHtmlCode(ramp[i]);
  }
}

TEST(HueRotations, TurnsAndBackAgain) {
  for (ColorValue colour : kColours) {
    EXPECT_EQ(RotateHue(colour, 360.0), colour) << FormatHtmlCode(colour);
    EXPECT_EQ(RotateHue(colour, -720.0), colour) << FormatHtmlCode(colour);
    EXPECT_EQ(RotateHue(colour, 0.0), colour) << FormatHtmlCode(colour);
    if (IsGrey(colour)) {
      const HueRotations turns = HueRotationsOf(colour);
      for (ColorValue turned : {turns.complement, turns.analogous[0], turns.analogous[1],
                                turns.triadic[0], turns.triadic[1]}) {
        EXPECT_EQ(turned, colour) << FormatHtmlCode(colour);
      }
    }
  }
  // Colours whose complement sRGB holds: the complement's complement is the colour.
  for (ColorValue colour : {0x38220C, 0x7F7F80, 0x6699AA, 0x8899BB, 0x445566, 0xA0B0A8}) {
    const ColorValue complement = HueRotationsOf(colour).complement;
    EXPECT_TRUE(WithinOneLevel(HueRotationsOf(complement).complement, colour))
        << FormatHtmlCode(colour) << " " << FormatHtmlCode(complement);
    EXPECT_TRUE(WithinOneLevel(RotateHue(RotateHue(colour, 120.0), -120.0), colour))
        << FormatHtmlCode(colour);
  }
}

TEST(HueRotations, KeepLightnessAndTurnTheHue) {
  const Triple muted = SrgbToOklch(SrgbOf(0xAA9966));
  const HueRotations turns = HueRotationsOf(0xAA9966);
  const struct {
    ColorValue turned;
    double degrees;
  } cases[] = {{turns.complement, 180},
               {turns.analogous[0], -30},
               {turns.analogous[1], 30},
               {turns.triadic[0], -120},
               {turns.triadic[1], 120}};
  for (const auto& c : cases) {
    const Triple turned = SrgbToOklch(SrgbOf(c.turned));
    EXPECT_NEAR(turned[0], muted[0], 0.01) << c.degrees;
    const double difference = NormalizedHue(turned[2] - muted[2]);
    EXPECT_NEAR(std::min(difference, 360 - difference),
                std::abs(c.degrees) > 180 ? 360 - std::abs(c.degrees) : std::abs(c.degrees), 3.0)
        << c.degrees;
  }
  // Yellow turned to blue at its lightness leaves sRGB: it comes back inside, paler.
  const ColorValue blue = HueRotationsOf(0x00FFFF).complement;
  EXPECT_LT(SrgbToOklch(SrgbOf(blue))[1], SrgbToOklch(SrgbOf(0x00FFFF))[1]);
}

}  // namespace
}  // namespace quorvel
