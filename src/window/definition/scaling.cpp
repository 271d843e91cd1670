#include "window/definition/scaling.h"

#include <limits>

namespace quorvel {

std::int32_t ScaleBetween(std::int32_t length, std::int32_t from, std::int32_t to) {
  if (from <= 0 || to == from) return length;
  const std::int64_t product = static_cast<std::int64_t>(length) * to;
  const std::int64_t half = from / 2;
  const std::int64_t result = (product >= 0 ? product + half : product - half) / from;
  if (result > std::numeric_limits<std::int32_t>::max() ||
      result < -std::numeric_limits<std::int32_t>::max()) {
    return length;
  }
  return static_cast<std::int32_t>(result);
}

std::int32_t ScaleLength(std::int32_t length, std::int32_t dpi) {
  return ScaleBetween(length, kDefinitionDpi, dpi > 0 ? dpi : kDefinitionDpi);
}

ScaledPlace ScalePlace(const ControlDefinition& control, std::int32_t dpi) {
  return {ScaleLength(control.left, dpi), ScaleLength(control.top, dpi),
          ScaleLength(control.width, dpi), ScaleLength(control.height, dpi)};
}

ScaledPlace ScalePlace(const WindowDefinition& window, std::int32_t dpi) {
  return {ScaleLength(window.left, dpi), ScaleLength(window.top, dpi),
          ScaleLength(window.width, dpi), ScaleLength(window.height, dpi)};
}

std::int32_t ScaleFontHeight(const FontDefinition& font, std::int32_t dpi) {
  return ScaleLength(font.height, dpi);
}

}  // namespace quorvel
