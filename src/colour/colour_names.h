// A name for every colour: its CSS keyword when it is one exactly, else the
// nearest name of the shipped list by distance in OKLab, and always a Chinese
// description made by rule (colour_description.h).
#pragma once

#include <cstddef>
#include <string_view>

#include "colour/colour.h"

namespace quorvel {

struct ColourName {
  Text name;             // the CSS keyword, or the list's name (ASCII)
  bool keyword = false;  // name is a CSS keyword for exactly this colour
  double deltaE = 0.0;   // OKLab distance to the named colour, times 100; 0 for a keyword
  Text description;      // code page 936: 深蓝, 浅灰绿
};

ColourName NameOf(ColorValue colour);

// What a glance needs: "rebeccapurple" for a keyword, "≈ Deep Sea Blue  ΔE 1.8"
// otherwise (code page 936).
Text FormatNameLine(const ColourName& name);
// Shorter, for a glance where room is scarce: "rebeccapurple" or "≈ Deep Sea Blue".
Text FormatNameGlance(const ColourName& name);

// The first CSS keyword in alphabetical order whose colour this is ("aqua"
// before "cyan"); empty when none is.
std::string_view CssKeywordOf(ColorValue colour);

// An entry of the shipped list and its OKLab distance from the colour asked.
// Of entries at the same distance the one first in the list wins.
struct ListedName {
  std::size_t index = 0;
  double distance = 0.0;
};
// Through a k-d tree built on the first call.
ListedName NearestListedName(ColorValue colour);
// The same by looking at every entry: what the tree must agree with.
ListedName NearestListedNameByScan(ColorValue colour);

}  // namespace quorvel
