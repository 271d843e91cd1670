#include "window/definition/notice_layout.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quorvel::notice {
namespace {

using loupe::ClampedCoordinate;

// The notice at 96 DPI.
constexpr std::int32_t kFrame = 1;
constexpr std::int32_t kPadding = 6;
constexpr std::int32_t kSwatch = 16;
constexpr std::int32_t kGap = 6;
constexpr std::int32_t kFontHeight = 14;
constexpr std::int32_t kOffset = 16;

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool Meets(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Start along one axis, pushed into [low, high) where it can be; a notice
// larger than the range starts at its low end.
std::int64_t PushedInto(std::int64_t start, std::int32_t size, std::int32_t low,
                        std::int32_t high) {
  return std::max<std::int64_t>(low, std::min<std::int64_t>(start, std::int64_t{high} - size));
}

}  // namespace

Metrics MetricsFor(std::int32_t dpi) {
  Metrics m{};
  m.frame = std::max(1, loupe::ScaleLengthCapped(kFrame, dpi));
  m.padding = loupe::ScaleLengthCapped(kPadding, dpi);
  m.swatch = std::max(1, loupe::ScaleLengthCapped(kSwatch, dpi));
  m.gap = loupe::ScaleLengthCapped(kGap, dpi);
  m.fontHeight = std::max(1, loupe::ScaleLengthCapped(kFontHeight, dpi));
  m.offset = loupe::ScaleLengthCapped(kOffset, dpi);
  return m;
}

Size NoticeSize(const Metrics& m, Size text, bool withSwatch) {
  const std::int64_t inset = 2 * (std::int64_t{m.frame} + m.padding);
  const std::int64_t textWidth = std::max(0, text.width);
  const std::int64_t textHeight = std::max(0, text.height);
  const std::int64_t width = withSwatch ? std::int64_t{m.swatch} + m.gap + textWidth : textWidth;
  const std::int64_t height =
      withSwatch ? std::max<std::int64_t>(m.swatch, textHeight) : textHeight;
  return {ClampedCoordinate(inset + width), ClampedCoordinate(inset + height)};
}

Rect SwatchRect(const Metrics& m, Size notice) {
  const std::int32_t left = m.frame + m.padding;
  const std::int32_t top = (notice.height - m.swatch) / 2;
  return {left, top, left + m.swatch, top + m.swatch};
}

Rect TextRect(const Metrics& m, Size notice, bool withSwatch) {
  const std::int32_t inset = m.frame + m.padding;
  const std::int32_t left = withSwatch ? inset + m.swatch + m.gap : inset;
  return {left, inset, notice.width - inset, notice.height - inset};
}

Rect PlaceNotice(Point pointer, Size size, Rect workArea, std::int32_t offset, const Rect* avoid) {
  // As the loupe stands off the pointer's pixel [x, x + 1), on either side.
  const std::int64_t right = std::int64_t{pointer.x} + offset;
  const std::int64_t below = std::int64_t{pointer.y} + offset;
  const std::int64_t left = std::int64_t{pointer.x} + 1 - offset - size.width;
  const std::int64_t above = std::int64_t{pointer.y} + 1 - offset - size.height;
  const auto at = [&](std::int64_t x, std::int64_t y) {
    return Rect{ClampedCoordinate(x), ClampedCoordinate(y), ClampedCoordinate(x + size.width),
                ClampedCoordinate(y + size.height)};
  };
  const std::array candidates{at(right, below), at(right, above), at(left, below), at(left, above)};
  for (const Rect& place : candidates) {
    if (Inside(place, workArea) && (avoid == nullptr || !Meets(place, *avoid))) return place;
  }
  for (const Rect& place : candidates) {
    if (Inside(place, workArea)) return place;
  }
  return at(PushedInto(right, size.width, workArea.left, workArea.right),
            PushedInto(below, size.height, workArea.top, workArea.bottom));
}

}  // namespace quorvel::notice
