// The loupe's picture, all but its text: the magnified block, the grid lines
// between the squares, the rings around the centre square, the outline of
// the averaged square, the band for the HTML code and the name and the frame. Portable:
// no <windows.h>.
#pragma once

#include <cstdint>

#include "window/definition/loupe_layout.h"

namespace quorvel::loupe {

// Pixels are 0x00RRGGBB, as in a 32-bit DIB section.
inline constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;
// Grid lines take a light or a dark grey against the squares they separate.
inline constexpr std::uint32_t kLightLine = 0xD0D0D0, kDarkLine = 0x303030;
inline constexpr std::uint32_t kFrame = 0x404040, kTextBackground = 0xF0F0F0;

// 0..255; a colour counts as light from 128 up.
int Luminance(std::uint32_t pixel);

// The band under the grid that holds the HTML code, inside the frame.
Rect TextBand(const Metrics& metrics);
// The line under it with the colour's name, down to the frame.
Rect NameBand(const Metrics& metrics);

// The squares a sample averages: an odd side, 1 (the centre pixel alone) to kSide.
int AveragedSide(int side);

// Draws the picture for `block` (kSide x kSide pixels, row by row) into
// `picture` (metrics.width x metrics.height pixels, top row first). Without
// the text band, the rows under the grid are left as they are: the HTML code
// there is drawn again only when the centre pixel changes. With an averaged
// side above 1, the centred square of that side is outlined on the grid lines
// around it, each piece black or white against the squares it touches, with a
// ring of the other colour outside it, as the centre is ringed.
void DrawPicture(const Metrics& metrics, const std::uint32_t* block, std::uint32_t* picture,
                 bool withTextBand = true, int averagedSide = 1);

}  // namespace quorvel::loupe
