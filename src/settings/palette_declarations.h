// Palettes as style-sheet variables: CSS custom properties in ":root", a
// Tailwind v4 "@theme" of "--color-*" properties, Sass "$name" and Less
// "@name" variables. Each colour is one declaration named by the identifier
// rule (palette_identifiers.h); when the name is not the identifier itself,
// it follows in a comment on the same line, which the reader takes back as
// the name, so a palette comes back whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/palette_import.h"

namespace quorvel {

enum class StyleSheetKind { kCss, kTailwind, kSass, kLess };
// How the Tailwind theme writes a colour: HTML hex, or oklch() with enough
// digits that it reads back as the same 8-bit colour.
enum class ThemeNotation { kHex, kOklch };

std::string WriteStyleSheet(StyleSheetKind kind, const std::vector<Favourite>& colours,
                            std::string_view paletteName,
                            ThemeNotation notation = ThemeNotation::kHex);

// Every declaration of the kind whose value the colour parser reads as a
// colour (a Tailwind theme's "--color-*" inside "@theme" alone); other
// declarations are passed over, since style sheets hold more than colours.
// The palette's name is that of a one-line comment before the first
// declaration, if any.
FormatRead ReadStyleSheet(StyleSheetKind kind, std::string_view text);

// How many declarations of the kind the text holds that are colours, for
// telling the formats apart: "//" comments are passed over in every kind.
std::size_t CountColourDeclarations(StyleSheetKind kind, std::string_view text);

// oklch() of a colour, as the Tailwind theme writes it.
std::string OklchText(ColorValue colour);

}  // namespace quorvel
