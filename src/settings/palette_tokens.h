// Design tokens in the W3C community group's format (2025.10): JSON groups of
// tokens, a colour token being an object with "$type": "color" and a "$value".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/palette_import.h"

namespace quorvel {

// One group named as the palette, one token a colour keyed by the identifier
// rule, its value {"colorSpace": "srgb", "components": [r, g, b], "hex":
// "#0c2238"} with each component v / 255 written so that it reads back
// exactly. A name that is not its key goes into the token's "$extensions"
// as "quorvel.name", and so does a palette name a group key cannot hold.
std::string WriteDesignTokens(const std::vector<Favourite>& colours, std::string_view paletteName);

// Each top-level group becomes a palette named by its key, holding the colour
// tokens anywhere inside it, each named by its path below the group joined
// with "."; tokens at the top level form one more, unnamed. A value may be the
// object form in any of the format's colour spaces (sRGB components are
// rounded as round(v * 255), the others converted by the colour parser and
// counted), a string the colour parser reads ("#0C2238"), or a reference
// "{group.token}" to another colour token. A type is inherited from the
// groups; a token without one is a colour when its value reads as one.
FormatRead ReadDesignTokens(std::string_view text);

}  // namespace quorvel
