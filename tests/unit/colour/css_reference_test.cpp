// The conversions against reference/css_reference.inc, made by an
// independent Python script from the definitions (matrices derived from the
// chromaticities in exact arithmetic): our components agree with it, our texts
// are its values rounded, and the parser takes its values back to the colour.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "colour/colour_parse.h"
#include "colour/notation_table.h"
#include "colour/numeric_notations.h"

namespace quorvel {
namespace {

struct Reference {
  std::uint32_t rgb;
  const char* key;
  std::array<double, 3> values;
};

const Reference kReference[] = {
#include "reference/css_reference.inc"
};

ColorValue Packed(std::uint32_t rgb) {
  return PackRgb(static_cast<std::int32_t>(rgb >> 16), static_cast<std::int32_t>((rgb >> 8) & 0xFF),
                 static_cast<std::int32_t>(rgb & 0xFF));
}

bool IsHue(const NumericNotation& n, std::size_t i) {
  return n.hue != HueForm::kNone && std::string(n.components[i].name) == "h";
}

// Hue differences across the turn: 359.99 and 0.01 are close.
double Difference(double a, double b, bool hue) {
  const double d = std::abs(a - b);
  return hue ? std::min(d, 360.0 - d) : d;
}

TEST(CssReference, ComponentsAgreeWithTheIndependentScript) {
  ASSERT_GE(std::size(kReference), 500u);
  for (const Reference& r : kReference) {
    const NumericNotation* n = FindNumericNotation(r.key);
    ASSERT_NE(nullptr, n) << r.key;
    const Quad ours = n->values(Packed(r.rgb));
    SCOPED_TRACE(testing::Message() << r.key << " " << std::hex << r.rgb);
    // The hue of a grey is whatever rounding leaves; both write it as 0.
    const bool grey = (r.rgb & 0xFF) == ((r.rgb >> 8) & 0xFF) && (r.rgb & 0xFF) == (r.rgb >> 16);
    for (std::size_t i = 0; i < 3; ++i) {
      if (grey && IsHue(*n, i)) continue;
      EXPECT_LE(Difference(ours[i], r.values[i], IsHue(*n, i)),
                1e-9 * std::max(1.0, std::abs(r.values[i])))
          << "component " << i;
    }
  }
}

TEST(CssReference, TextsAreTheReferenceRounded) {
  for (const Reference& r : kReference) {
    const NumericNotation* n = FindNumericNotation(r.key);
    const Text text = FormatNumeric(*n, Packed(r.rgb));
    SCOPED_TRACE(text);
    const bool grey = (r.rgb & 0xFF) == ((r.rgb >> 8) & 0xFF) && (r.rgb & 0xFF) == (r.rgb >> 16);
    for (std::int32_t i = 0; i < n->count; ++i) {
      if (grey && IsHue(*n, static_cast<std::size_t>(i))) continue;
      const double written = std::strtod(FormatComponent(*n, Packed(r.rgb), i).c_str(), nullptr);
      const double step = std::pow(10.0, -n->components[i].decimals);
      EXPECT_LE(Difference(written, r.values[i], IsHue(*n, static_cast<std::size_t>(i))),
                step / 2 + 1e-9);
    }
  }
}

TEST(CssReference, TheParserTakesTheReferenceBack) {
  for (const Reference& r : kReference) {
    const NumericNotation* n = FindNumericNotation(r.key);
    // The reference at full precision, in the notation's own syntax.
    Text text = n->open;
    for (std::size_t i = 0; i < 3; ++i) {
      if (i > 0) text += n->separator;
      std::array<char, 32> number{};
      std::snprintf(number.data(), number.size(), "%.17g", r.values[i]);
      text += number.data();
      text += n->components[i].unit;
    }
    text += n->close;
    const ParsedColour parsed = ParseColour(text);
    ASSERT_TRUE(parsed.isColour) << text;
    EXPECT_EQ(Packed(r.rgb), parsed.colour) << text;
    for (std::size_t i = 0; i < 3; ++i) {
      const double channel = static_cast<double>((r.rgb >> (16 - 8 * i)) & 0xFF);
      EXPECT_NEAR(channel, parsed.srgb[i] * 255.0, 1e-6) << text;
    }
  }
}

}  // namespace
}  // namespace quorvel
