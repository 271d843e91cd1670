// The shipped list of colour names: a constant table made by
// scripts/make-colour-names.py, read only when a name is asked for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvel {

std::size_t ColourNameCount();
// 0xRRGGBB of the entry.
std::uint32_t ColourNameRgb(std::size_t index);
// Printable ASCII.
std::string_view ColourNameText(std::size_t index);

}  // namespace quorvel
