#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "colour/colour_name_table.h"
#include "colour/colour_names.h"
#include "colour/colour_parse.h"
#include "escaped.h"

namespace quorvel {
namespace {

using test::Escaped;

ColorValue Rgb(std::uint32_t rgb) {
  return PackRgb(static_cast<std::int32_t>(rgb >> 16), static_cast<std::int32_t>((rgb >> 8) & 0xFF),
                 static_cast<std::int32_t>(rgb & 0xFF));
}

// Written out here rather than taken from the parser's table, so that a
// keyword lost there shows.
constexpr std::string_view kCssKeywords =
    "aliceblue antiquewhite aqua aquamarine azure beige bisque black blanchedalmond blue "
    "blueviolet brown burlywood cadetblue chartreuse chocolate coral cornflowerblue cornsilk "
    "crimson cyan darkblue darkcyan darkgoldenrod darkgray darkgreen darkgrey darkkhaki "
    "darkmagenta darkolivegreen darkorange darkorchid darkred darksalmon darkseagreen "
    "darkslateblue darkslategray darkslategrey darkturquoise darkviolet deeppink deepskyblue "
    "dimgray dimgrey dodgerblue firebrick floralwhite forestgreen fuchsia gainsboro ghostwhite "
    "gold goldenrod gray green greenyellow grey honeydew hotpink indianred indigo ivory khaki "
    "lavender lavenderblush lawngreen lemonchiffon lightblue lightcoral lightcyan "
    "lightgoldenrodyellow lightgray lightgreen lightgrey lightpink lightsalmon lightseagreen "
    "lightskyblue lightslategray lightslategrey lightsteelblue lightyellow lime limegreen "
    "linen magenta maroon mediumaquamarine mediumblue mediumorchid mediumpurple mediumseagreen "
    "mediumslateblue mediumspringgreen mediumturquoise mediumvioletred midnightblue mintcream "
    "mistyrose moccasin navajowhite navy oldlace olive olivedrab orange orangered orchid "
    "palegoldenrod palegreen paleturquoise palevioletred papayawhip peachpuff peru pink plum "
    "powderblue purple rebeccapurple red rosybrown royalblue saddlebrown salmon sandybrown "
    "seagreen seashell sienna silver skyblue slateblue slategray slategrey snow springgreen "
    "steelblue tan teal thistle tomato turquoise violet wheat white whitesmoke yellow "
    "yellowgreen";

TEST(ColourNames, EveryCssKeywordNamesItsColourExactly) {
  std::istringstream words{std::string(kCssKeywords)};
  std::string keyword;
  int count = 0;
  while (words >> keyword) {
    ++count;
    ColorValue colour = 0;
    ASSERT_TRUE(FindNamedColour(keyword, colour)) << keyword;
    const ColourName name = NameOf(colour);
    EXPECT_TRUE(name.keyword) << keyword;
    EXPECT_EQ(0.0, name.deltaE) << keyword;
    EXPECT_FALSE(name.description.empty()) << keyword;
    // Keywords that share a colour give the first of them, the same each time.
    ColorValue named = -1;
    ASSERT_TRUE(FindNamedColour(name.name, named)) << name.name;
    EXPECT_EQ(colour, named) << keyword;
    EXPECT_LE(name.name, keyword);
    EXPECT_EQ(name.name, FormatNameLine(name));
    EXPECT_EQ(name.name, FormatNameGlance(name));
  }
  EXPECT_EQ(148, count);
  EXPECT_EQ("aqua", NameOf(Rgb(0x00FFFF)).name);
  EXPECT_EQ("fuchsia", NameOf(Rgb(0xFF00FF)).name);
  EXPECT_EQ("gray", NameOf(Rgb(0x808080)).name);
  EXPECT_EQ("rebeccapurple", NameOf(Rgb(0x663399)).name);
}

TEST(ColourNames, OtherColoursTakeTheNearestListedNameWithItsDistance) {
  const struct {
    std::uint32_t rgb;
    const char* line;
  } cases[] = {
      {0xC93F38, "≈ 100 Mph  ΔE 0.0"},  // a listed colour itself
      {0xC93F39, "≈ 100 Mph  ΔE 0.1"}, {0x0C2238, "≈ The Count's Black  ΔE 1.5"},
      {0x000001, "≈ Black  ΔE 3.7"},  // black itself is a keyword
      {0xFFFFFE, "≈ White  ΔE 0.1"},   {0x7F7F7F, "≈ Grey  ΔE 0.3"},
  };
  for (const auto& c : cases) {
    const ColourName name = NameOf(Rgb(c.rgb));
    EXPECT_FALSE(name.keyword) << std::hex << c.rgb;
    EXPECT_EQ(Escaped(c.line), Escaped(FormatNameLine(name))) << std::hex << c.rgb;
    const Text line = c.line;
    EXPECT_EQ(Escaped(line.substr(0, line.find("  "))), Escaped(FormatNameGlance(name)));
  }
}

TEST(ColourNames, TheListIsPrintableAsciiWithoutEmptyNames) {
  ASSERT_GT(ColourNameCount(), 4000u);
  for (std::size_t i = 0; i < ColourNameCount(); ++i) {
    const std::string_view name = ColourNameText(i);
    ASSERT_FALSE(name.empty()) << i;
    for (char c : name) ASSERT_TRUE(c >= ' ' && c <= '~') << name;
    ASSERT_LE(ColourNameRgb(i), 0xFFFFFFu) << name;
  }
}

// A quick sample here; colour_exhaustive_tests takes a large one, optimized.
TEST(ColourNames, NearestNameAgreesWithAScanOfTheWholeList) {
  // Listed colours (ties between entries of one colour are the tree's hardest
  // case), the greys, the cube's corners and random colours.
  std::vector<ColorValue> colours;
  for (std::size_t i = 0; i < ColourNameCount(); i += 7) colours.push_back(Rgb(ColourNameRgb(i)));
  for (std::int32_t v = 0; v < 256; v += 3) colours.push_back(PackRgb(v, v, v));
  for (std::uint32_t corner = 0; corner < 8; ++corner) {
    colours.push_back(PackRgb(corner & 1 ? 255 : 0, corner & 2 ? 255 : 0, corner & 4 ? 255 : 0));
  }
  std::mt19937 random(38);
  for (int i = 0; i < 600; ++i) colours.push_back(static_cast<ColorValue>(random() & 0xFFFFFF));
  for (ColorValue colour : colours) {
    const ListedName tree = NearestListedName(colour);
    const ListedName scan = NearestListedNameByScan(colour);
    ASSERT_EQ(scan.index, tree.index) << std::hex << colour;
    ASSERT_EQ(scan.distance, tree.distance) << std::hex << colour;
  }
}

}  // namespace
}  // namespace quorvel
