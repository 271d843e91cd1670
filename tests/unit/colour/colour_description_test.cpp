#include <cstdint>

#include <gtest/gtest.h>

#include "colour/colour_description.h"
#include "escaped.h"

namespace quorvel {
namespace {

using test::Escaped;

ColorValue Rgb(std::uint32_t rgb) {
  return PackRgb(static_cast<std::int32_t>(rgb >> 16), static_cast<std::int32_t>((rgb >> 8) & 0xFF),
                 static_cast<std::int32_t>(rgb & 0xFF));
}

TEST(ColourDescription, GreysHaveNoHueWhateverTheirLightness) {
  for (std::int32_t v = 0; v < 256; ++v) {
    const Text word = DescribeColour(PackRgb(v, v, v));
    EXPECT_TRUE(word == "黑" || word == "深灰" || word == "灰" || word == "浅灰" || word == "白")
        << v << " " << Escaped(word);
  }
  EXPECT_EQ("黑", DescribeColour(Rgb(0x000000)));
  EXPECT_EQ("白", DescribeColour(Rgb(0xFFFFFF)));
}

TEST(ColourDescription, DescribesWellKnownColours) {
  const struct {
    std::uint32_t rgb;
    const char* words;
  } cases[] = {
      {0x404040, "深灰"}, {0x808080, "灰"},   {0xC0C0C0, "浅灰"},   {0xFF0000, "红"},
      {0x00FF00, "绿"},   {0x0000FF, "蓝"},   {0xFFFF00, "黄"},     {0x00FFFF, "青"},
      {0xFF00FF, "品红"}, {0xFFA500, "橙"},   {0x9ACD32, "黄绿"},   {0x000080, "深蓝"},
      {0x800000, "深红"}, {0x006400, "深绿"}, {0x800080, "紫"},     {0x8B4513, "棕"},
      {0xFFC0CB, "浅粉"}, {0xFF69B4, "粉"},   {0x708090, "灰蓝"},   {0x87CEEB, "浅蓝"},
      {0xFA8072, "亮粉"}, {0x008080, "深青"}, {0xB0C4B0, "浅灰绿"}, {0x9370DB, "亮紫"},
      {0x4B0082, "深紫"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Escaped(c.words), Escaped(DescribeColour(Rgb(c.rgb)))) << std::hex << c.rgb;
  }
}

// Each boundary of the rule's tables, a hair either side.
TEST(ColourDescription, BoundariesOfTheRule) {
  constexpr double e = 1e-6;
  const struct {
    Triple oklch;
    const char* words;
  } cases[] = {
      // Grey below a chroma of 0.02, whatever the hue.
      {{0.6, 0.02 - e, 140}, "灰"},
      {{0.6, 0.02 + e, 140}, "灰绿"},
      // The achromatic words by lightness.
      {{0.25 - e, 0, 0}, "黑"},
      {{0.25 + e, 0, 0}, "深灰"},
      {{0.50 - e, 0, 0}, "深灰"},
      {{0.50 + e, 0, 0}, "灰"},
      {{0.75 - e, 0, 0}, "灰"},
      {{0.75 + e, 0, 0}, "浅灰"},
      {{0.95 - e, 0, 0}, "浅灰"},
      {{0.95 + e, 0, 0}, "白"},
      // Hue families, at the cusp's lightness and chroma so that no tone word comes in.
      {{0.70, 0.20, 45 - e}, "红"},
      {{0.75, 0.20, 45 + e}, "橙"},
      {{0.80, 0.19, 80 - e}, "橙"},
      {{0.85, 0.19, 80 + e}, "黄"},
      {{0.93, 0.22, 118 - e}, "黄"},
      {{0.93, 0.22, 118 + e}, "黄绿"},
      {{0.88, 0.27, 136 - e}, "黄绿"},
      {{0.88, 0.27, 136 + e}, "绿"},
      {{0.88, 0.22, 170 - e}, "绿"},
      {{0.88, 0.22, 170 + e}, "青"},
      {{0.76, 0.20, 215 - e}, "青"},
      {{0.76, 0.20, 215 + e}, "蓝"},
      {{0.48, 0.30, 290 - e}, "蓝"},
      {{0.48, 0.30, 290 + e}, "紫"},
      {{0.63, 0.32, 320 - e}, "紫"},
      {{0.70, 0.32, 320 + e}, "品红"},
      {{0.70, 0.30, 345 - e}, "品红"},
      {{0.70, 0.30, 345 + e}, "红"},
      {{0.63, 0.26, 360 - e}, "红"},
      {{0.63, 0.26, 720 + 29.2}, "红"},  // a hue past a full turn
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Escaped(c.words), Escaped(DescribeOklch(c.oklch)))
        << c.oklch[0] << " " << c.oklch[1] << " " << c.oklch[2];
  }
}

TEST(ColourDescription, ToneWordsAtTheirBoundaries) {
  // Along blue's triangle (cusp L 0.452, C 0.313): saturation s = C / 0.313,
  // whiteness w = L - 0.452 s, blackness 1 - s - w.
  constexpr double e = 1e-4;
  constexpr double kCuspL = 0.452;
  constexpr double kCuspC = 0.313;
  const auto at = [&](double s, double w) {
    return DescribeOklch({w + s * kCuspL, s * kCuspC, 264.05});
  };
  const struct {
    double s, w;
    const char* words;
  } cases[] = {
      {0.2 - e, 0.5, "灰蓝"},
      {0.2 + e, 0.5, "浅蓝"},  // dull
      {0.5, 0.15 - e, "深蓝"},
      {0.5, 0.15 + e, "蓝"},  // blackness 0.35
      {0.4 - e, 0.1, "暗蓝"},
      {0.4 + e, 0.1, "深蓝"},  // deep or dim
      {0.3, 0.45 - e, "蓝"},
      {0.3, 0.45 + e, "浅蓝"},  // whiteness 0.45
      {0.45 - e, 0.35, "蓝"},
      {0.45 + e, 0.35, "亮蓝"},  // bright needs saturation
      {0.6, 0.3 - e, "蓝"},
      {0.6, 0.3 + e, "亮蓝"},  // and whiteness
      // A dull colour takes the greys' lightness words (L 0.5 and 0.75).
      {0.1, 0.5 - 0.0452 - e, "深灰蓝"},
      {0.1, 0.5 - 0.0452 + e, "灰蓝"},
      {0.1, 0.75 - 0.0452 - e, "灰蓝"},
      {0.1, 0.75 - 0.0452 + e, "浅灰蓝"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Escaped(c.words), Escaped(at(c.s, c.w))) << "s " << c.s << " w " << c.w;
  }
}

TEST(ColourDescription, NamedShadesAndTints) {
  // Orange's cusp lies between red's and yellow's: at hue 60 about L 0.758, C 0.240.
  const auto orange = [](double s, double w) {
    const double t = (60 - 29.23) / (109.77 - 29.23);
    const double cuspL = 0.628 + t * (0.968 - 0.628);
    const double cuspC = 0.258 + t * (0.211 - 0.258);
    return DescribeOklch({w + s * cuspL, s * cuspC, 60});
  };
  constexpr double e = 1e-4;
  EXPECT_EQ(Escaped("深橙"), Escaped(orange(0.5, 0.1 + e)));  // blackness just under 0.4
  EXPECT_EQ(Escaped("棕"), Escaped(orange(0.5, 0.1 - e)));    // and just over: brown
  EXPECT_EQ(Escaped("暗橙"), Escaped(orange(0.3, 0.33)));
  EXPECT_EQ(Escaped("棕"), Escaped(orange(0.35, 0.05 + e)));  // brown is dark already
  EXPECT_EQ(Escaped("深棕"), Escaped(orange(0.35, 0.05 - e)));
  EXPECT_EQ(Escaped("灰棕"), Escaped(orange(0.15, 0.39)));
  // Red: a tint a quarter white is pink.
  const auto red = [](double s, double w) {
    return DescribeOklch({w + s * 0.628, s * 0.258, 29.23});
  };
  EXPECT_EQ(Escaped("红"), Escaped(red(0.7, 0.25 - e)));
  EXPECT_EQ(Escaped("粉"), Escaped(red(0.7, 0.25 + e)));
  EXPECT_EQ(Escaped("浅粉"), Escaped(red(0.3, 0.65 + e)));
}

}  // namespace
}  // namespace quorvel
