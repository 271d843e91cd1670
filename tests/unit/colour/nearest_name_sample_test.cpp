// The nearest-name tree against a scan of the whole list for every listed
// colour and a large random sample, optimized (see CMakeLists.txt).
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "colour/colour_name_table.h"
#include "colour/colour_names.h"

namespace quorvel {
namespace {

#ifdef QUORVEL_EXHAUSTIVE_STRIDE
constexpr int kSample = 200000 / QUORVEL_EXHAUSTIVE_STRIDE;
#else
constexpr int kSample = 200000;
#endif

TEST(NearestNameSample, TreeAgreesWithScan) {
  std::vector<ColorValue> colours;
  for (std::size_t i = 0; i < ColourNameCount(); ++i) {
    const std::uint32_t rgb = ColourNameRgb(i);
    // The listed colour and its neighbours a step away on each channel.
    for (std::uint32_t step : {0x000000u, 0x010000u, 0x000100u, 0x000001u}) {
      const std::uint32_t near = (rgb + step) & 0xFFFFFFu;
      colours.push_back(PackRgb(static_cast<std::int32_t>(near >> 16),
                                static_cast<std::int32_t>((near >> 8) & 0xFF),
                                static_cast<std::int32_t>(near & 0xFF)));
    }
  }
  std::mt19937 random(2009);
  for (int i = 0; i < kSample; ++i) colours.push_back(static_cast<ColorValue>(random() & 0xFFFFFF));
  std::int64_t disagreements = 0;
  ColorValue first = -1;
  for (ColorValue colour : colours) {
    const ListedName tree = NearestListedName(colour);
    const ListedName scan = NearestListedNameByScan(colour);
    if (tree.index != scan.index || tree.distance != scan.distance) {
      if (disagreements++ == 0) first = colour;
    }
  }
  EXPECT_EQ(0, disagreements) << "first at " << std::hex << first;
}

}  // namespace
}  // namespace quorvel
