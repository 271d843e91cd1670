// The style sheet properties whose values may hold a colour. Pasted as
// "color: #0c2238", such a name says where the colour goes, not what it is
// called, so it names nothing.
#pragma once

#include <string_view>

namespace quorvel {

// Lower case; vendor-prefixed names ("-webkit-...") are properties too.
bool IsCssColourProperty(std::string_view name);

}  // namespace quorvel
