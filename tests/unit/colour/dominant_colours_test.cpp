#include "colour/dominant_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "colour/colour_space.h"

namespace quorvel {
namespace {

std::uint32_t Rgb(int red, int green, int blue) {
  return static_cast<std::uint32_t>(red << 16 | green << 8 | blue);
}

ColorValue Packed(std::uint32_t rgb) {
  return PackRgb(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8 & 0xFF),
                 static_cast<int>(rgb & 0xFF));
}

// A picture drawn by the test, pixel by pixel.
struct Picture {
  std::int32_t width;
  std::int32_t height;
  std::vector<std::uint32_t> pixels;

  Picture(std::int32_t w, std::int32_t h, const std::function<std::uint32_t(int, int)>& paint)
      : width(w), height(h) {
    for (int row = 0; row < h; ++row) {
      for (int column = 0; column < w; ++column) pixels.push_back(paint(column, row));
    }
  }
  PixelArea Area() const { return {pixels, width, height, 0}; }
};

// Columns 0-49 navy, 50-79 orange, 80-99 teal: 50 %, 30 % and 20 %.
const std::uint32_t kNavy = Rgb(0x1B, 0x3A, 0x5C);
const std::uint32_t kOrange = Rgb(0xE8, 0x8A, 0x2E);
const std::uint32_t kTeal = Rgb(0x2A, 0xA1, 0x98);
std::uint32_t ThreeStripes(int column) {
  return column < 50 ? kNavy : column < 80 ? kOrange : kTeal;
}

// A small deterministic generator, so that every run sees the same noise.
struct Noise {
  std::uint32_t state = 12345;
  int Next(int spread) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(2 * spread + 1)) - spread;
  }
  std::uint32_t Around(std::uint32_t rgb, int spread) {
    const auto channel = [&](int shift) {
      return std::clamp(static_cast<int>(rgb >> shift & 0xFF) + Next(spread), 0, 255);
    };
    return Rgb(channel(16), channel(8), channel(0));
  }
};

double OklabDistance(ColorValue a, ColorValue b) {
  const auto lab = [](ColorValue c) { return XyzD65ToOklab(LinearSrgbToXyzD65(LinearSrgbOf(c))); };
  const Triple x = lab(a), y = lab(b);
  return std::hypot(x[0] - y[0], x[1] - y[1], x[2] - y[2]);
}

void ExpectStripes(const AreaColours& result) {
  ASSERT_EQ(result.dominant.size(), 3u);
  EXPECT_EQ(result.dominant[0].colour, Packed(kNavy));
  EXPECT_EQ(result.dominant[1].colour, Packed(kOrange));
  EXPECT_EQ(result.dominant[2].colour, Packed(kTeal));
  EXPECT_EQ(result.dominant[0].shareTenths, 500);
  EXPECT_EQ(result.dominant[1].shareTenths, 300);
  EXPECT_EQ(result.dominant[2].shareTenths, 200);
}

TEST(DominantColours, FlatColoursComeBackExactWithTheirShares) {
  const Picture stripes(100, 60, [](int c, int) { return ThreeStripes(c); });
  for (std::int32_t count : {2, 3, 6, 16}) {
    SCOPED_TRACE(count);
    const AreaColours result = ColoursOfArea(stripes.Area(), {count, false, false});
    EXPECT_EQ(result.pixels, 6000u);
    EXPECT_EQ(result.counted, 6000u);
    if (count >= 3) {
      ExpectStripes(result);
    } else {
      // Two asked of three: the two largest stand, the teal joins one of them.
      ASSERT_EQ(result.dominant.size(), 2u);
      EXPECT_EQ(result.dominant[0].colour, Packed(kNavy));
      EXPECT_EQ(result.dominant[0].pixels + result.dominant[1].pixels, 6000u);
    }
  }
  EXPECT_EQ(DominantColoursText(ColoursOfArea(stripes.Area(), {}).dominant),
            "#1B3A5C 50.0%\r\n#E88A2E 30.0%\r\n#2AA198 20.0%\r\n");
}

TEST(DominantColours, IgnoringTheBackgroundLeavesOutTheBorderColour) {
  // The stripes inside a white frame four pixels wide.
  const Picture framed(108, 68, [](int c, int r) {
    return c < 4 || c >= 104 || r < 4 || r >= 64 ? Rgb(255, 255, 255) : ThreeStripes(c - 4);
  });
  const AreaColours kept = ColoursOfArea(framed.Area(), {});
  ASSERT_EQ(kept.dominant.size(), 4u);
  EXPECT_EQ(kept.dominant[2].colour, Packed(Rgb(255, 255, 255)));
  EXPECT_FALSE(kept.background.has_value());

  const AreaColours left = ColoursOfArea(framed.Area(), {6, true, false});
  EXPECT_EQ(left.background, Packed(Rgb(255, 255, 255)));
  EXPECT_EQ(left.pixels, 108u * 68u);
  EXPECT_EQ(left.counted, 6000u);  // shares are of what is left
  ExpectStripes(left);
}

TEST(DominantColours, NoisyFlatColoursComeBackCloseToTheTruth) {
  Noise noise;
  const Picture noisy(200, 100, [&](int c, int) { return noise.Around(ThreeStripes(c / 2), 3); });
  for (std::int32_t count : {3, 6, 16}) {
    SCOPED_TRACE(count);
    const AreaColours result = ColoursOfArea(noisy.Area(), {count, false, false});
    // More colours asked than the picture has: the halves of one noisy area
    // are one colour.
    ASSERT_EQ(result.dominant.size(), 3u);
    const std::uint32_t truth[] = {kNavy, kOrange, kTeal};
    const int shares[] = {500, 300, 200};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_LT(OklabDistance(result.dominant[i].colour, Packed(truth[i])), 0.01);
      EXPECT_NEAR(result.dominant[i].shareTenths, shares[i], 5);
    }
  }
}

TEST(DominantColours, NearGreysCanBeLeftOut) {
  // Half a warm paper grey (chroma about 0.01), a quarter red, a quarter blue.
  const Picture picture(40, 10, [](int c, int) {
    return c < 20 ? Rgb(0xF2, 0xEF, 0xEA) : c < 30 ? Rgb(200, 30, 40) : Rgb(30, 60, 200);
  });
  EXPECT_EQ(ColoursOfArea(picture.Area(), {}).dominant.size(), 3u);
  const AreaColours result = ColoursOfArea(picture.Area(), {6, false, true});
  ASSERT_EQ(result.dominant.size(), 2u);
  EXPECT_EQ(result.counted, 200u);
  EXPECT_EQ(result.dominant[0].shareTenths, 500);
  // Equal shares go in increasing 0xRRGGBB order.
  EXPECT_EQ(result.dominant[0].colour, Packed(Rgb(30, 60, 200)));
  EXPECT_EQ(result.dominant[1].colour, Packed(Rgb(200, 30, 40)));
  // A grey picture with the greys left out has nothing to show, but its mean.
  const Picture grey(5, 5, [](int, int) { return Rgb(128, 128, 128); });
  const AreaColours none = ColoursOfArea(grey.Area(), {6, false, true});
  EXPECT_TRUE(none.dominant.empty());
  EXPECT_EQ(none.counted, 0u);
  EXPECT_EQ(none.mean, PackRgb(128, 128, 128));
  EXPECT_EQ(DominantColoursText(none.dominant), "");
}

TEST(DominantColours, MeanIsOfEveryPixelRoundedHalfUp) {
  // Navy, orange, teal and white in one row: 124.5, 126.25 and 115.25.
  const std::uint32_t row[] = {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(0, 255, 0), Rgb(243, 5, 206)};
  const Picture four(4, 1, [&](int c, int) { return row[c]; });
  EXPECT_EQ(ColoursOfArea(four.Area(), {6, true, true}).mean, PackRgb(125, 129, 115));
  // The top byte of a BGRA pixel is not part of its colour.
  const Picture alpha(2, 1, [](int c, int) { return c ? 0xFF000000u : 0x80010101u; });
  const AreaColours result = ColoursOfArea(alpha.Area(), {});
  EXPECT_EQ(result.mean, PackRgb(1, 1, 1));
  ASSERT_EQ(result.dominant.size(), 2u);
  EXPECT_EQ(result.dominant[0].colour, PackRgb(0, 0, 0));
}

TEST(DominantColours, EmptyTinyAndBadAreas) {
  const std::vector<std::uint32_t> one{Rgb(12, 34, 56)};
  const AreaColours single = ColoursOfArea({one, 1, 1, 0}, {6, true, false});
  EXPECT_EQ(single.mean, PackRgb(12, 34, 56));
  ASSERT_EQ(single.dominant.size(), 0u);  // the one pixel is its own background
  const AreaColours kept = ColoursOfArea({one, 1, 1, 0}, {});
  ASSERT_EQ(kept.dominant.size(), 1u);
  EXPECT_EQ(kept.dominant[0].shareTenths, 1000);
  EXPECT_EQ(DominantColoursText(kept.dominant), "#0C2238 100.0%\r\n");

  const std::vector<std::uint32_t> six(6, Rgb(1, 2, 3));
  const PixelArea bad[] = {
      {{}, 0, 0, 0},  {six, 0, 3, 0},  {six, 3, -1, 0}, {six, 4, 2, 0},
      {six, 3, 2, 2}, {six, 2, 3, -1}, {six, 2, 3, 3},  {std::span(six).first(5), 3, 2, 0},
  };
  for (const PixelArea& area : bad) {
    const AreaColours result = ColoursOfArea(area, {});
    EXPECT_FALSE(result.mean.has_value());
    EXPECT_TRUE(result.dominant.empty());
    EXPECT_EQ(result.pixels, 0u);
  }
}

// Gradients, noise and flat areas, as a screen of a photo beside a page has.
Picture Realistic(std::int32_t width, std::int32_t height) {
  Noise noise;
  return Picture(width, height, [&, width, height](int c, int r) {
    if (c < width / 3) return noise.Around(Rgb(c * 255 / width, 80, r * 255 / height), 4);
    if (r < height / 2) return Rgb(250, 250, 248);
    return c < 2 * width / 3 ? kOrange : noise.Around(kTeal, 2);
  });
}

TEST(DominantColours, SameAnswerEveryTimeAndOnlyColoursOfTheArea) {
  const Picture picture = Realistic(300, 200);
  const std::set<std::uint32_t> held(picture.pixels.begin(), picture.pixels.end());
  for (const DominantOptions& options : {DominantOptions{}, DominantOptions{16, true, true}}) {
    const AreaColours first = ColoursOfArea(picture.Area(), options);
    ASSERT_FALSE(first.dominant.empty());
    std::uint64_t pixels = 0;
    for (const DominantColour& c : first.dominant) {
      pixels += c.pixels;
      const auto bits = static_cast<std::uint32_t>(c.colour);
      EXPECT_TRUE(held.count(Rgb(bits & 0xFF, bits >> 8 & 0xFF, bits >> 16)));
    }
    EXPECT_EQ(pixels, first.counted);
    EXPECT_TRUE(std::is_sorted(first.dominant.begin(), first.dominant.end(),
                               [](const auto& a, const auto& b) { return a.pixels > b.pixels; }));
    for (int run = 0; run < 3; ++run) {
      const AreaColours again = ColoursOfArea(picture.Area(), options);
      EXPECT_EQ(DominantColoursText(again.dominant), DominantColoursText(first.dominant));
    }
  }
}

TEST(DominantColours, AreaReadInPlaceOutOfALargerPicture) {
  const Picture picture = Realistic(300, 200);
  // Columns 50-149 of rows 20-119, once copied out and once read in place.
  const Picture copied(100, 100,
                       [&](int c, int r) { return picture.pixels[(r + 20) * 300 + c + 50]; });
  const PixelArea inPlace{std::span(picture.pixels).subspan(20 * 300 + 50), 100, 100, 300};
  const AreaColours a = ColoursOfArea(copied.Area(), {8, true, false});
  const AreaColours b = ColoursOfArea(inPlace, {8, true, false});
  EXPECT_EQ(a.mean, b.mean);
  EXPECT_EQ(a.background, b.background);
  EXPECT_EQ(DominantColoursText(a.dominant), DominantColoursText(b.dominant));
}

TEST(DominantColours, AsManyColoursAsAskedWithinTwoToSixteen) {
  // Forty well-apart colours in equal columns.
  const Picture many(40, 4, [](int c, int) {
    return Rgb((c * 97) % 256, (c * 57 + 40) % 256, (c * 151 + 90) % 256);
  });
  const struct {
    std::int32_t asked, given;
  } cases[] = {{1, 2}, {2, 2}, {6, 6}, {16, 16}, {40, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(ColoursOfArea(many.Area(), {c.asked, false, false}).dominant.size(),
              static_cast<std::size_t>(c.given));
  }
}

TEST(DominantColours, AClusterLeftWithoutColoursIsDropped) {
  // Found by the fuzzer: 16 colours of a text's bytes, 13 asked for, the
  // background left out; one of Wu's centres ends with no colour nearest.
  using namespace std::string_literals;
  const std::string bytes =
      "\n\0\0\0Mp Palette\nhsle: \x18"
      "eed\n 12  34  56\tnavy\n300 0 0 \n3bad\n"s;
  std::vector<std::uint32_t> pixels;
  for (std::size_t at = 0; at + 2 < bytes.size() && pixels.size() < 16; at += 3) {
    pixels.push_back(Rgb(static_cast<unsigned char>(bytes[at]),
                         static_cast<unsigned char>(bytes[at + 1]),
                         static_cast<unsigned char>(bytes[at + 2])));
  }
  ASSERT_EQ(pixels.size(), 16u);
  const AreaColours result = ColoursOfArea({pixels, 8, 2, 0}, {13, true, false});
  std::uint64_t shown = 0;
  for (const DominantColour& c : result.dominant) shown += c.pixels;
  EXPECT_EQ(shown, result.counted);
  EXPECT_LE(result.dominant.size(), 13u);
}

}  // namespace
}  // namespace quorvel
