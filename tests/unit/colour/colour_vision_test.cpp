#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "colour/colour_vision.h"
#include "colour/colour_vision_matrices.h"
#include "colour/vision_check.h"

namespace quorvel {
namespace {

ColorValue Rgb(std::uint32_t rgb) {
  return PackRgb(static_cast<std::int32_t>(rgb >> 16), static_cast<std::int32_t>((rgb >> 8) & 0xFF),
                 static_cast<std::int32_t>(rgb & 0xFF));
}

std::uint32_t Hex(ColorValue colour) {
  const auto bits = static_cast<std::uint32_t>(colour);
  return ((bits & 0xFFu) << 16) | (bits & 0xFF00u) | ((bits >> 16) & 0xFFu);
}

constexpr Vision kTypes[] = {Vision::kProtan, Vision::kDeutan, Vision::kTritan, Vision::kAchroma};

TEST(ColourVision, SeesInLinearLight) {
  // Worked by hand from the published full-severity matrices: decode, multiply,
  // clamp, encode. Done on the encoded values, red would be #5E4700 to a
  // deuteranope.
  const struct {
    std::uint32_t rgb;
    Vision vision;
    std::uint32_t seen;
  } cases[] = {
      {0xFF0000, Vision::kDeutan, 0xA39000},
      {0xFF0000, Vision::kProtan, 0x6D5F00},
      {0xFF0000, Vision::kTritan, 0xFF000F},
      {0x00FF00, Vision::kDeutan, 0xEFD63A},
      {0x00FF00, Vision::kProtan, 0xFFE500},
      {0x00FF00, Vision::kTritan, 0x00F7D9},
      {0x0000FF, Vision::kDeutan, 0x003DFB},
      {0x0000FF, Vision::kProtan, 0x0059FF},
      {0x0000FF, Vision::kTritan, 0x006B96},
      {0x0C2238, Vision::kDeutan, 0x121F38},
      {0xFFA500, Vision::kTritan, 0xFF8E8D},
      {0x663399, Vision::kProtan, 0x004C9C},
      // Achromatopsia: the relative luminance as grey (red's is 0.2126).
      {0xFF0000, Vision::kAchroma, 0x7F7F7F},
      {0x00FF00, Vision::kAchroma, 0xDCDCDC},
      {0xFFFFFF, Vision::kAchroma, 0xFFFFFF},
      {0x000000, Vision::kNormal, 0x000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.seen, Hex(SimulateVision(Rgb(c.rgb), c.vision)))
        << std::hex << c.rgb << " type " << static_cast<int>(c.vision);
  }
}

TEST(ColourVision, EveryMatrixKeepsWhiteAndEveryGreyStays) {
  for (const auto* table :
       {&vision_matrices::kProtan, &vision_matrices::kDeutan, &vision_matrices::kTritan}) {
    for (const auto& matrix : *table) {
      for (const auto& row : matrix) EXPECT_NEAR(1.0, row[0] + row[1] + row[2], 1e-5);
    }
  }
  for (Vision vision : kTypes) {
    for (std::int32_t tenths = 0; tenths <= kFullSeverity; ++tenths) {
      for (std::int32_t v = 0; v < 256; ++v) {
        const std::uint32_t seen = Hex(SimulateVision(PackRgb(v, v, v), vision, tenths));
        for (int shift : {16, 8, 0}) {
          ASSERT_LE(std::abs(static_cast<int>((seen >> shift) & 0xFF) - v), 1)
              << "grey " << v << " type " << static_cast<int>(vision) << " tenths " << tenths;
        }
      }
    }
  }
}

TEST(ColourVision, SeverityZeroIsNormalVisionAndTheTypesDiffer) {
  std::mt19937 random(38);
  for (int i = 0; i < 2000; ++i) {
    const auto colour = static_cast<ColorValue>(random() & 0xFFFFFF);
    for (Vision vision : kTypes) {
      ASSERT_EQ(colour, SimulateVision(colour, vision, 0)) << std::hex << colour;
      ASSERT_EQ(colour, SimulateVision(colour, vision, -3)) << std::hex << colour;
    }
    ASSERT_EQ(colour, SimulateVision(colour, Vision::kNormal)) << std::hex << colour;
    // Past full severity is full severity.
    ASSERT_EQ(SimulateVision(colour, Vision::kDeutan), SimulateVision(colour, Vision::kDeutan, 12));
  }
  EXPECT_NE(SimulateVision(Rgb(0xFF0000), Vision::kProtan),
            SimulateVision(Rgb(0xFF0000), Vision::kDeutan));
  // Each tenth moves red further from itself.
  double previous = 0.0;
  for (std::int32_t tenths = 1; tenths <= kFullSeverity; ++tenths) {
    const Triple seen = SimulateLinear({1, 0, 0}, Vision::kDeutan, tenths);
    EXPECT_GT(1.0 - seen[0], previous) << tenths;
    previous = 1.0 - seen[0];
  }
}

TEST(PaletteVisionCheck, FindsTheChartRedAndGreenOnlyForRedGreenDeficiency) {
  // A chart's usual series: blue, orange, green, red, purple.
  const ColorValue palette[] = {Rgb(0x1F77B4), Rgb(0xFF7F0E), Rgb(0x2CA02C), Rgb(0xD62728),
                                Rgb(0x9467BD)};
  EXPECT_TRUE(ConfusedPairs(palette, Vision::kNormal).empty());
  const auto deutan = ConfusedPairs(palette, Vision::kDeutan);
  ASSERT_EQ(1u, deutan.size());
  EXPECT_EQ(2u, deutan[0].first);
  EXPECT_EQ(3u, deutan[0].second);
  EXPECT_LT(deutan[0].distance, kHardToTellApart);
  EXPECT_EQ(SimulateVision(Rgb(0x2CA02C), Vision::kDeutan), deutan[0].firstSeen);
  EXPECT_EQ(SimulateVision(Rgb(0xD62728), Vision::kDeutan), deutan[0].secondSeen);
  // A milder deuteranomaly still tells them apart.
  EXPECT_TRUE(ConfusedPairs(palette, Vision::kDeutan, 3).empty());
}

TEST(PaletteVisionCheck, SortsClosestFirstAndSkipsRepeatsAndTinyPalettes) {
  const ColorValue palette[] = {Rgb(0x808080), Rgb(0x808080), Rgb(0x828282), Rgb(0x818181)};
  const auto pairs = ConfusedPairs(palette, Vision::kNormal);
  ASSERT_EQ(5u, pairs.size());  // every pair but the repeated grey
  for (std::size_t i = 1; i < pairs.size(); ++i) {
    EXPECT_LE(pairs[i - 1].distance, pairs[i].distance);
  }
  EXPECT_TRUE(ConfusedPairs({}, Vision::kDeutan).empty());
  EXPECT_TRUE(ConfusedPairs(std::span(palette, 1), Vision::kDeutan).empty());
}

}  // namespace
}  // namespace quorvel
