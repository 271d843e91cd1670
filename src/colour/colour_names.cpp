#include "colour/colour_names.h"

#include "colour/colour_description.h"
#include "colour/colour_name_table.h"
#include "colour/numeric_notations.h"

namespace quorvel {

ColourName NameOf(ColorValue colour) {
  ColourName result;
  result.description = DescribeColour(colour);
  const std::string_view keyword = CssKeywordOf(colour);
  if (!keyword.empty()) {
    result.name = Text(keyword);
    result.keyword = true;
    return result;
  }
  const ListedName nearest = NearestListedName(colour);
  result.name = Text(ColourNameText(nearest.index));
  result.deltaE = nearest.distance * 100.0;
  return result;
}

Text FormatNameLine(const ColourName& name) {
  if (name.keyword) return name.name;
  return JoinTexts({"≈ ", name.name, "  ΔE ", DecimalText(name.deltaE, 1, true)});
}

Text FormatNameGlance(const ColourName& name) {
  return name.keyword ? name.name : JoinTexts({"≈ ", name.name});
}

}  // namespace quorvel
