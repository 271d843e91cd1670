// The definition is in 96-DPI units; these give its lengths at another DPI,
// rounded as MulDiv rounds (halves away from zero). Portable: no <windows.h>.
#pragma once

#include <cstdint>

#include "window/definition/window_definition.h"

namespace quorvel {

inline constexpr std::int32_t kDefinitionDpi = 96;

// length * to / from, rounded half away from zero. A from of 0 or below, or a
// result out of range, leaves the length as it is.
std::int32_t ScaleBetween(std::int32_t length, std::int32_t from, std::int32_t to);
// A definition length (96 DPI) at the given DPI; a DPI of 0 or below counts as 96.
std::int32_t ScaleLength(std::int32_t length, std::int32_t dpi);

struct ScaledPlace {
  std::int32_t left, top, width, height;
};

// A control's place and size, each scaled on its own.
ScaledPlace ScalePlace(const ControlDefinition& control, std::int32_t dpi);
// The window's outer size (left and top as defined, scaled).
ScaledPlace ScalePlace(const WindowDefinition& window, std::int32_t dpi);
// A font's height (negative: character height) at the given DPI.
std::int32_t ScaleFontHeight(const FontDefinition& font, std::int32_t dpi);

}  // namespace quorvel
