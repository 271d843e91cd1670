// The colours of an area of the screen or of a picture: its mean, and the few
// colours that cover most of it with the share of the area each covers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "colour/colour.h"
#include "colour/colour_histogram.h"

namespace quorvel {

inline constexpr std::int32_t kFewestDominantColours = 2;
inline constexpr std::int32_t kMostDominantColours = 16;
inline constexpr std::int32_t kDefaultDominantColours = 6;
// Below this OKLCH chroma a colour reads as grey to the eye (a slightly warm
// or cool paper, a shadow), so the near-grey switch leaves it out.
inline constexpr double kNearGreyChroma = 0.025;
// Colours closer than this in OKLab are not told apart side by side (the
// just noticeable difference CSS gamut mapping uses): the background takes in
// its compression noise, and two clusters this close are one colour.
inline constexpr double kSameColourDistance = 0.02;

struct DominantOptions {
  std::int32_t count = kDefaultDominantColours;  // clamped to 2..16
  bool ignoreBackground = false;
  bool ignoreNearGreys = false;
};

struct DominantColour {
  ColorValue colour = 0;     // a colour some pixel of the area holds
  std::uint64_t pixels = 0;  // the pixels of its cluster
  // Its cluster's share of the counted pixels (see AreaColours::counted), in
  // tenths of a percent, rounded half up.
  std::int32_t shareTenths = 0;
};

struct AreaColours {
  std::uint64_t pixels = 0;  // of the whole area
  // Of every pixel of the area, left-out ones too; none for an empty area.
  std::optional<ColorValue> mean;
  // The colour most of the area's outermost ring holds, when the background
  // was to be left out; its pixels and those within kSameColourDistance of
  // it were.
  std::optional<ColorValue> background;
  // The pixels the shares are relative to: what is left once the background
  // and the near-greys are out, so that the shares of what is shown add up to
  // 100 %.
  std::uint64_t counted = 0;
  // The most covering first, equal shares in increasing 0xRRGGBB order. At
  // most the count asked for; fewer when the area has fewer distinct colours
  // or some clusters came out the same colour.
  std::vector<DominantColour> dominant;
};

// Deterministic: the same pixels and options always give the same answer.
// An area that is not readable (see IsReadableArea) gives an empty answer.
AreaColours ColoursOfArea(const PixelArea& area, const DominantOptions& options);

// One line a colour, "#1B3A5C 50.0%", each ended by "\r\n" as the clipboard's
// text wants it.
Text DominantColoursText(std::span<const DominantColour> colours);

}  // namespace quorvel
