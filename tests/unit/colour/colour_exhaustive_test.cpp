// Every colour through every exact notation: written, parsed back by the
// colour parser (the published inverse matrices, in double precision), and
// compared with the colour it was written from. A channel must come back
// within 0.4 of its 8-bit value, not merely round to it: the 0.1 left over is
// room for parsers whose arithmetic differs from ours in the last digits
// (single precision, matrices rounded to fewer digits).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "colour/colour_parse.h"
#include "colour/notation_table.h"
#include "colour/numeric_notations.h"

namespace quorvel {
namespace {

constexpr double kMostOff = 0.4;

// Under the sanitizers every colour would take minutes; a prime stride still
// reaches every value of each channel and the edges of each space.
#ifdef QUORVEL_EXHAUSTIVE_STRIDE
constexpr std::int32_t kCssStride = QUORVEL_EXHAUSTIVE_STRIDE;
#else
constexpr std::int32_t kCssStride = 1;
#endif
// The exact notations that are not CSS carry no promise to other parsers;
// every seventh colour keeps the test's time for the CSS ones.
constexpr std::int32_t kOtherStride = 7 * kCssStride;

struct Outcome {
  std::int64_t wrong = 0;
  ColorValue firstWrong = -1;
  double mostOff = 0.0;
  ColorValue mostOffColour = 0;
};

double Deviation(const ParsedColour& parsed, ColorValue colour) {
  double most = 0.0;
  for (std::int32_t i = 0; i < 3; ++i) {
    const double wanted = static_cast<double>((colour >> (8 * i)) & 0xFF);
    most = std::max(most, std::abs(parsed.srgb[static_cast<std::size_t>(i)] * 255.0 - wanted));
  }
  return most;
}

template <typename Write>
Outcome RoundTrip(Write write, BareNumber bare, std::int32_t stride) {
  const std::uint32_t threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<Outcome> outcomes(threads);
  std::vector<std::thread> workers;
  for (std::uint32_t t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      Outcome& o = outcomes[t];
      for (ColorValue c = static_cast<ColorValue>(t) * stride; c <= 0xFFFFFF;
           c += static_cast<ColorValue>(threads) * stride) {
        const ParsedColour parsed = ParseColour(write(c), bare);
        const double off = Deviation(parsed, c);
        if (!parsed.isColour || parsed.colour != c || parsed.gamutMapped) {
          if (o.wrong++ == 0) o.firstWrong = c;
        }
        if (off > o.mostOff) {
          o.mostOff = off;
          o.mostOffColour = c;
        }
      }
    });
  }
  for (std::thread& w : workers) w.join();
  Outcome all;
  for (const Outcome& o : outcomes) {
    if (o.wrong > 0 && (all.wrong == 0 || o.firstWrong < all.firstWrong))
      all.firstWrong = o.firstWrong;
    all.wrong += o.wrong;
    if (o.mostOff > all.mostOff) {
      all.mostOff = o.mostOff;
      all.mostOffColour = o.mostOffColour;
    }
  }
  return all;
}

void ExpectExact(const Notation& notation, std::int32_t stride) {
  SCOPED_TRACE(std::string(notation.key));
  const BareNumber bare =
      notation.key == "decimal-rgb" ? BareNumber::kRgbOrder : BareNumber::kColourValue;
  const Outcome o = RoundTrip(
      [&](ColorValue c) {
        return notation.format(Pick{c, 0, 0});
      },
      bare, stride);
  EXPECT_EQ(0, o.wrong) << "first " << notation.format(Pick{o.firstWrong, 0, 0});
  EXPECT_LE(o.mostOff, kMostOff) << notation.format(Pick{o.mostOffColour, 0, 0});
}

TEST(ExactNotations, EveryColourComesBackThroughEveryCssNotation) {
  for (const Notation& notation : AllNotations()) {
    if (notation.css) ExpectExact(notation, kCssStride);
  }
}

TEST(ExactNotations, ColoursComeBackThroughTheOtherExactNotations) {
  for (const Notation& notation : AllNotations()) {
    if (notation.exact && !notation.css) ExpectExact(notation, kOtherStride);
  }
}

TEST(ExactNotations, EveryCssNotationIsExact) {
  for (const Notation& notation : AllNotations()) {
    if (notation.css) {
      EXPECT_TRUE(notation.exact) << notation.key;
    }
  }
}

// The decimals are the fewest our parser needs (before those added for
// browsers): with one fewer on any component, some colour comes back further
// than the margin allows (often as another colour).
TEST(ExactNotations, OneDecimalFewerLosesSomeColour) {
  struct Witness {
    const char* key;
    std::int32_t component;
    std::uint32_t rgb;  // 0xRRGGBB
  };
  const Witness witnesses[] = {
      {"css-hsl-exact", 0, 0x0AF908},
      {"css-hsl-exact", 1, 0xF807F3},
      {"css-hsl-exact", 2, 0xFE0E19},
      {"css-hwb", 0, 0x82F907},
      {"css-hwb", 1, 0x11E20E},
      {"css-hwb", 2, 0xF1EE1D},
      {"css-lab", 0, 0x03EE00},
      {"css-lab", 1, 0x01EE05},
      {"css-lab", 2, 0x01EEFC},
      {"css-lch", 0, 0x00E709},
      {"css-lch", 1, 0x01F4B6},
      {"css-lch", 2, 0x03FF11},
      {"css-oklab", 0, 0x14D500},
      {"css-oklab", 1, 0x0AFCE9},
      {"css-oklab", 2, 0xFBFC01},
      {"css-oklch", 0, 0x14D500},
      {"css-oklch", 1, 0x09FEF9},
      {"css-oklch", 2, 0x02FC06},
      {"css-display-p3", 0, 0x07FF52},
      {"css-display-p3", 1, 0x08F623},
      {"css-display-p3", 2, 0xF1FE07},
      {"css-xyz-d65", 0, 0x04CC43},
      {"css-xyz-d65", 1, 0x270000},
      {"css-xyz-d65", 2, 0x070500},
      {"cie-lab-d65", 0, 0x00ED04},
      {"cie-lab-d65", 1, 0x06F0FD},
      {"cie-lab-d65", 2, 0x09F8FE},
      {"hsi", 0, 0xFB160F},
      {"hsi", 1, 0xFBEBEA},
      {"hsi", 2, 0xF30A06},
      {"ncol", 0, 0x03E9F9},
      {"ncol", 1, 0xEF0F0E},
      {"ncol", 2, 0xF110F0},
  };
  for (const Witness& w : witnesses) {
    const NumericNotation* notation = FindNumericNotation(w.key);
    ASSERT_NE(nullptr, notation) << w.key;
    const ColorValue colour = PackRgb(static_cast<std::int32_t>(w.rgb >> 16),
                                      static_cast<std::int32_t>((w.rgb >> 8) & 0xFF),
                                      static_cast<std::int32_t>(w.rgb & 0xFF));
    Decimals decimals{};
    for (std::size_t i = 0; i < decimals.size(); ++i) {
      decimals[i] = notation->components[i].decimals;
    }
    const Text exact = FormatNumeric(*notation, colour, decimals);
    // The fewest our parser needs everywhere, and one fewer on this component.
    for (std::size_t i = 0; i < decimals.size(); ++i) {
      decimals[i] -= notation->components[i].forBrowsers;
    }
    decimals[static_cast<std::size_t>(w.component)] -= 1;
    const Text fewer = FormatNumeric(*notation, colour, decimals);
    SCOPED_TRACE(exact + " / " + fewer);
    EXPECT_LE(Deviation(ParseColour(exact), colour), kMostOff);
    const ParsedColour back = ParseColour(fewer);
    EXPECT_TRUE(back.colour != colour || Deviation(back, colour) > kMostOff);
  }
}

}  // namespace
}  // namespace quorvel
