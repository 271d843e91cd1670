#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "colour/colour_parse.h"
#include "colour/notation_table.h"
#include "colour/numeric_notations.h"
#include "escaped.h"

namespace quorvel {
namespace {

using test::Escaped;

TEST(NotationTable, StartsWithTodaysSevenAsTheDefaultAndTheHtmlCode) {
  const auto shown = DefaultShownNotations();
  const auto all = AllNotations();
  ASSERT_EQ(7u, shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i], all[i].key);
  }
  const Pick pick{PackRgb(12, 34, 56), 250, 70};
  const char* today[] = {
      "#0C2238", "12, 34, 56", "rgb(12, 34, 56)", "hsl(210, 65%, 13%)", "hsv(210, 79%, 22%)",
      "3678732", "250, 70"};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(today[i], FindNotation(shown[i])->format(pick)) << shown[i];
  }
  ASSERT_NE(nullptr, FindNotation(kDefaultNotation));
  EXPECT_EQ("#0C2238", FindNotation(kDefaultNotation)->format(pick));
  EXPECT_EQ(nullptr, FindNotation("no-such-notation"));
}

TEST(NotationTable, KeysAndNamesAreUniqueAndPlain) {
  std::set<std::string_view> keys;
  std::set<std::string> names;
  for (const Notation& n : AllNotations()) {
    EXPECT_TRUE(keys.insert(n.key).second) << n.key;
    EXPECT_TRUE(names.insert(n.name).second) << Escaped(n.name);
    for (char c : n.key) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
  }
}

TEST(NotationTable, WritesEveryNotationOfOneColour) {
  const Pick pick{PackRgb(12, 34, 56), 250, 70};
  const struct {
    const char* key;
    const char* text;
  } cases[] = {
      {"css-hsl-exact", "hsl(210, 64.7%, 13.33%)"},
      {"css-hwb", "hwb(210 4.7% 78%)"},
      {"css-lab", "lab(12.405% -2.1599 -17.1683)"},
      {"css-lch", "lch(12.405% 17.3036 262.8295)"},
      {"css-oklab", "oklab(24.67% -0.0168 -0.04771)"},
      {"css-oklch", "oklch(24.67% 0.05058 250.603)"},
      {"css-display-p3", "color(display-p3 0.06897 0.13131 0.21278)"},
      {"css-xyz-d65", "color(xyz-d65 0.014374 0.01508 0.03957)"},
      {"cie-lab-d65", "L*a*b*(12.66, 0.126, -16.83)"},
      {"cmyk", "cmyk(79%, 39%, 0%, 78%)"},
      {"hsi", "hsi(210, 64.7%, 13.33%)"},
      {"ncol", "C50, 4.7%, 78%"},
      {"vec4", "(0.047f, 0.133f, 0.220f, 1f)"},
      {"hex-integer", "0xFF0C2238"},
      {"decimal-rgb", "795192"},
      {"name", "The Count's Black"},
      {"name-zh", "深灰蓝"},
  };
  for (const auto& c : cases) {
    const Notation* n = FindNotation(c.key);
    ASSERT_NE(nullptr, n) << c.key;
    EXPECT_EQ(c.text, n->format(pick)) << c.key;
  }
  // Every notation of the table is in one of the two lists.
  EXPECT_EQ(std::size(cases) + DefaultShownNotations().size(), AllNotations().size());
}

TEST(NotationTable, ANameReadsBackOnlyWhenItIsAKeyword) {
  const Notation* name = FindNotation("name");
  ASSERT_NE(nullptr, name);
  EXPECT_TRUE(NamesTheColour(*name) && name->colour && !name->exact && !name->css);
  const ColorValue purple = PackRgb(0x66, 0x33, 0x99);
  const ParsedColour keyword = ParseColour(name->format({purple, 0, 0}));
  EXPECT_TRUE(keyword.isColour && keyword.colour == purple);
  EXPECT_FALSE(ParseColour(name->format({PackRgb(12, 34, 56), 0, 0})).isColour);
  EXPECT_FALSE(NamesTheColour(*FindNotation("html")));
}

TEST(NotationTable, EdgesOfTheNumbers) {
  const auto lch = FindNotation("css-lch")->format;
  // A hue just short of 360 rounds to a full turn, which is written 0.
  EXPECT_EQ("lch(49.6946% 40.2764 0)", lch(Pick{PackRgb(0xB3, 0x58, 0x78)}));
  // Grey has no hue, and black and white no chroma or hue.
  EXPECT_EQ("lch(53.585% 0 0)", lch(Pick{PackRgb(128, 128, 128)}));
  EXPECT_EQ("oklch(0% 0 0)", FindNotation("css-oklch")->format(Pick{0}));
  EXPECT_EQ("oklab(100% 0 0)", FindNotation("css-oklab")->format(Pick{0xFFFFFF}));
  EXPECT_EQ("cmyk(0%, 0%, 0%, 100%)", FindNotation("cmyk")->format(Pick{0}));
  EXPECT_EQ("(1.000f, 0.000f, 0.502f, 1f)",
            FindNotation("vec4")->format(Pick{PackRgb(255, 0, 128)}));
  EXPECT_EQ("M99.6, 0%, 0%", FindNotation("ncol")->format(Pick{PackRgb(255, 0, 1)}));
  EXPECT_EQ("0xFFFFFFFF", FormatHexInteger(0xFFFFFF));
  EXPECT_EQ("16777215", FormatDecimalRgb(0xFFFFFF));
}

TEST(NotationTable, DecimalTextRoundsWithoutSignedZeroOrExponent) {
  const struct {
    double value;
    std::int32_t decimals;
    bool keepZeros;
    const char* text;
  } cases[] = {
      {0.0001, 2, false, "0"},
      {-0.004, 2, false, "0"},
      {-0.005, 2, false, "-0.01"},
      {2.5, 0, false, "3"},
      {-2.5, 0, false, "-3"},
      {0.22, 3, true, "0.220"},
      {0.22, 3, false, "0.22"},
      {1e-300, 5, false, "0"},
      {123456789.5, 1, false, "123456789.5"},
      {1e20, 2, false, "1000000000000000"},
      {NAN, 2, false, "0"},
      {0.5, 12, false, "0.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.text, DecimalText(c.value, c.decimals, c.keepZeros)) << c.value;
  }
}

// Over a spread of colours: no exponent, no negative zero, hues in [0, 360).
TEST(NotationTable, NumbersStayPlainForEveryColour) {
  for (ColorValue colour = 0; colour <= 0xFFFFFF; colour += 0x3F1D7) {
    for (const NumericNotation& n : NumericNotations()) {
      const Text text = FormatNumeric(n, colour);
      SCOPED_TRACE(text);
      for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        EXPECT_FALSE(digit && (text[i + 1] == 'e' || text[i + 1] == 'E'));
      }
      // A minus sign that starts a number (not the one in "display-p3").
      for (std::size_t i = text.find('-'); i != Text::npos; i = text.find('-', i + 1)) {
        if (i > 0 && text[i - 1] != ' ' && text[i - 1] != '(') continue;
        EXPECT_NE(0.0, std::strtod(text.c_str() + i, nullptr));
      }
      for (std::int32_t c = 0; c < n.count; ++c) {
        if (std::string_view(n.components[c].name) != "h" || n.hue != HueForm::kDegrees) continue;
        const double hue = std::strtod(FormatComponent(n, colour, c).c_str(), nullptr);
        EXPECT_GE(hue, 0.0);
        EXPECT_LT(hue, 360.0);
      }
    }
  }
}

}  // namespace
}  // namespace quorvel
