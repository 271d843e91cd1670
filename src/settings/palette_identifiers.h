// The one rule that turns colour names into identifiers, for every format
// that needs one: CSS custom properties, the Tailwind theme, Sass and Less
// variables and design-token keys. ASCII letters are lower-cased; everything
// but letters, digits, "-" and "_" becomes "-" (a run of them one "-", none
// at either end). Characters beyond ASCII go too: Tailwind makes no utility
// of a theme colour named with them and Less takes none in a variable; the
// name itself is kept beside the identifier in every format. A name with
// nothing left is its colour's HTML code ("#0C2238" gives "c-0c2238"), and an
// identifier that would begin with a digit gets "c-" before it, since Sass
// variables cannot. A name used twice gets "-2", "-3"... after it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_model.h"

namespace quorvel {

// The identifier of one name, before it is made unique.
std::string IdentifierOf(std::string_view name, ColorValue colour);
// The identifiers of a palette's colours, in its order, each unique.
std::vector<std::string> UniqueIdentifiers(const std::vector<Favourite>& colours);
// Whether a name read back from an identifier is no name: the one an unnamed
// colour is given, made unique or not. A writer gives a colour whose name
// looks so its name beside the identifier too.
bool IsUnnamedIdentifier(std::string_view identifier, ColorValue colour);

}  // namespace quorvel
