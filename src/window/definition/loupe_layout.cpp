#include "window/definition/loupe_layout.h"

#include <cstdint>

#include "window/definition/scaling.h"

namespace quorvel::loupe {
namespace {

// The loupe at 96 DPI.
constexpr std::int32_t kSquare = 8;
constexpr std::int32_t kLine = 1;
constexpr std::int32_t kTextBand = 18;
constexpr std::int32_t kNameBand = 14;
constexpr std::int32_t kFontHeight = 12;
constexpr std::int32_t kOffset = 24;
// Far above any display (4800% scaling), low enough that no sum overflows.
constexpr std::int32_t kMaximumDpi = 4608;

// Start of the loupe along one axis: after the pointer when it fits, else
// before it, else on the side with more room.
std::int64_t Side(std::int32_t pointer, std::int32_t size, std::int32_t offset, std::int32_t low,
                  std::int32_t high) {
  const std::int64_t after = static_cast<std::int64_t>(pointer) + offset;
  const std::int64_t before = static_cast<std::int64_t>(pointer) + 1 - offset - size;
  if (after + size <= high) return after;
  if (before >= low) return before;
  const std::int64_t roomAfter = high - static_cast<std::int64_t>(pointer);
  const std::int64_t roomBefore = static_cast<std::int64_t>(pointer) + 1 - low;
  return roomAfter >= roomBefore ? after : before;
}

}  // namespace

std::int32_t ClampedCoordinate(std::int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

std::int32_t ScaleLengthCapped(std::int32_t length96, std::int32_t dpi) {
  // The window's own scaling, with the DPI capped.
  return quorvel::ScaleLength(length96, dpi > kMaximumDpi ? kMaximumDpi : dpi);
}

Metrics MetricsFor(std::int32_t dpi) {
  Metrics m{};
  m.square = ScaleLengthCapped(kSquare, dpi);
  m.line = ScaleLengthCapped(kLine, dpi);
  if (m.line < 1) m.line = 1;
  if (m.square < 1) m.square = 1;
  m.grid = kSide * m.square + (kSide + 1) * m.line;
  m.textBand = ScaleLengthCapped(kTextBand, dpi);
  m.nameBand = ScaleLengthCapped(kNameBand, dpi);
  m.fontHeight = ScaleLengthCapped(kFontHeight, dpi);
  m.width = m.grid;
  m.height = m.grid + m.textBand + m.nameBand;
  m.offset = ScaleLengthCapped(kOffset, dpi);
  return m;
}

Rect SquareRect(const Metrics& metrics, std::int32_t column, std::int32_t row) {
  const std::int32_t pitch = metrics.square + metrics.line;
  const std::int32_t left = metrics.line + column * pitch;
  const std::int32_t top = metrics.line + row * pitch;
  return {left, top, left + metrics.square, top + metrics.square};
}

Rect PlaceLoupe(Point pointer, Rect workArea, std::int32_t dpi) {
  const Metrics m = MetricsFor(dpi);
  const std::int64_t left = Side(pointer.x, m.width, m.offset, workArea.left, workArea.right);
  const std::int64_t top = Side(pointer.y, m.height, m.offset, workArea.top, workArea.bottom);
  return {ClampedCoordinate(left), ClampedCoordinate(top), ClampedCoordinate(left + m.width),
          ClampedCoordinate(top + m.height)};
}

}  // namespace quorvel::loupe
