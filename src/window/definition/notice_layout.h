// The notice's geometry: its parts in 96-DPI units, scaled for a monitor's
// DPI, its size around a text, and where it goes beside the pointer.
// Portable: no <windows.h>.
#pragma once

#include <cstdint>

#include "window/definition/loupe_layout.h"

namespace quorvel::notice {

using loupe::Point;
using loupe::Rect;

struct Size {
  std::int32_t width, height;
};

// The notice's parts in pixels at one DPI: a frame, padding inside it, then
// an optional colour square, a gap and the text.
struct Metrics {
  std::int32_t frame;
  std::int32_t padding;
  std::int32_t swatch;
  std::int32_t gap;
  std::int32_t fontHeight;  // character height of the text's font
  std::int32_t offset;      // from the pointer's pixel to the near edge
};

Metrics MetricsFor(std::int32_t dpi);

// The whole notice around a text of the given extent.
Size NoticeSize(const Metrics& metrics, Size text, bool withSwatch);
// The swatch's square and the text's box inside a notice of that size.
Rect SwatchRect(const Metrics& metrics, Size notice);
Rect TextRect(const Metrics& metrics, Size notice, bool withSwatch);

// The notice's screen rectangle for the pointer's pixel: beside it by the
// offset, below and right, else above and right, below and left, above and
// left: the first of these that lies inside the work area and does not meet
// `avoid` (the loupe, where it stands; null for none), else the first inside
// the work area; where none fits, pushed into the work area (its left and top
// edges first when it is larger).
Rect PlaceNotice(Point pointer, Size size, Rect workArea, std::int32_t offset, const Rect* avoid);

}  // namespace quorvel::notice
