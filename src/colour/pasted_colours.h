// What designers copy: lines of style sheets, code and palettes, not only
// values. Texts are code page 936.
#pragma once

#include <string_view>
#include <vector>

#include "colour/colour.h"
#include "colour/colour_parse.h"

namespace quorvel {

struct PastedColour {
  ParsedColour parsed;  // a colour, or currentcolor (parsed.currentColour: none of its own)
  Text name;            // as the text writes it, "" where no name stands before the colour
};

// Every colour in the text, in its order: any text ParseColour reads, or
// colours, declarations and assignments separated by white space, commas,
// semicolons or lines, as a style sheet's rule, a ":root" block, lines of hex
// codes, a list or a JSON object write them, and a GIMP palette's colour
// lines ("12 34 56<tab>Navy"; with its "GIMP Palette" header every other line
// is passed over, as its reader does). CSS comments are skipped.
//
// A name is taken where one stands before the colour: "--brand-500: ..."
// gives "brand-500", "$brand: ...", "@brand: ...", "brand = ..." and
// "\"brand\": ..." give "brand", a palette line its name; a style sheet's
// property ("color: ...") names nothing. A value with several colours names
// them "name-1", "name-2"...
//
// Any other text (outside a declaration's value or a rule's selector) makes
// the whole text no colours: the list is empty.
std::vector<PastedColour> ReadPastedColours(std::string_view text, BareNumber bare);

// The first of them, with moreColours counting the rest; NotAColour for none.
ParsedColour ReadPastedColour(std::string_view text, BareNumber bare);

}  // namespace quorvel
