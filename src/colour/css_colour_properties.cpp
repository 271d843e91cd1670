#include "colour/css_colour_properties.h"

#include <algorithm>
#include <array>

namespace quorvel {
namespace {

// Sorted, for the binary search.
constexpr std::array<std::string_view, 51> kProperties{
    "accent-color",
    "background",
    "background-color",
    "background-image",
    "border",
    "border-block",
    "border-block-color",
    "border-block-end",
    "border-block-end-color",
    "border-block-start",
    "border-block-start-color",
    "border-bottom",
    "border-bottom-color",
    "border-color",
    "border-image",
    "border-image-source",
    "border-inline",
    "border-inline-color",
    "border-inline-end",
    "border-inline-end-color",
    "border-inline-start",
    "border-inline-start-color",
    "border-left",
    "border-left-color",
    "border-right",
    "border-right-color",
    "border-top",
    "border-top-color",
    "box-shadow",
    "caret-color",
    "color",
    "column-rule",
    "column-rule-color",
    "fill",
    "filter",
    "flood-color",
    "lighting-color",
    "list-style",
    "list-style-image",
    "mask",
    "mask-image",
    "outline",
    "outline-color",
    "scrollbar-color",
    "stop-color",
    "stroke",
    "text-decoration",
    "text-decoration-color",
    "text-emphasis",
    "text-emphasis-color",
    "text-shadow",
};
static_assert(std::is_sorted(kProperties.begin(), kProperties.end()));

}  // namespace

bool IsCssColourProperty(std::string_view name) {
  if (name.size() > 1 && name[0] == '-' && name[1] != '-') return true;
  return std::binary_search(kProperties.begin(), kProperties.end(), name);
}

}  // namespace quorvel
