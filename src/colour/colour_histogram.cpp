#include "colour/colour_histogram.h"

#include <algorithm>
#include <array>

namespace quorvel {
namespace {

constexpr std::uint32_t kColourBits = 0xFFFFFFu;
constexpr int kLowBits = 12;
constexpr std::uint32_t kLowMask = (1u << kLowBits) - 1;
constexpr std::size_t kDigits = std::size_t{1} << kLowBits;
// A bucket this large is counted through a table of every low digit rather
// than sorted: the table's one scan costs less than the sort.
constexpr std::size_t kTableBucket = kDigits / 8;

std::size_t RowStride(const PixelArea& area) {
  return static_cast<std::size_t>(area.stride == 0 ? area.width : area.stride);
}

// Counts the colours given one by one to `each`: the colours are bucketed by
// their high 12 bits, keeping only the low 12 of each, and every bucket is
// then counted on its own. Two passes over the pixels and 2 bytes a pixel,
// where a sort of whole pixels would take several passes and 8 bytes.
template <typename EachColour>
std::vector<ColourCount> CountColours(std::size_t total, EachColour each) {
  std::vector<std::size_t> starts(kDigits + 1, 0);
  each([&starts](std::uint32_t rgb) { ++starts[(rgb >> kLowBits) + 1]; });
  for (std::size_t digit = 1; digit < starts.size(); ++digit) starts[digit] += starts[digit - 1];
  std::vector<std::uint16_t> lows(total);
  std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
  each([&](std::uint32_t rgb) {
    lows[next[rgb >> kLowBits]++] = static_cast<std::uint16_t>(rgb & kLowMask);
  });
  std::vector<ColourCount> counts;
  std::vector<std::uint32_t> table(kDigits, 0);
  for (std::size_t high = 0; high < kDigits; ++high) {
    const auto first = lows.begin() + static_cast<std::ptrdiff_t>(starts[high]);
    const auto last = lows.begin() + static_cast<std::ptrdiff_t>(starts[high + 1]);
    const auto base = static_cast<std::uint32_t>(high << kLowBits);
    if (static_cast<std::size_t>(last - first) >= kTableBucket) {
      for (auto at = first; at != last; ++at) ++table[*at];
      for (std::size_t low = 0; low < kDigits; ++low) {
        if (table[low] == 0) continue;
        counts.push_back({base | static_cast<std::uint32_t>(low), table[low]});
        table[low] = 0;
      }
      continue;
    }
    std::sort(first, last);
    for (auto at = first; at != last;) {
      auto end = at;
      while (end != last && *end == *at) ++end;
      counts.push_back({base | *at, static_cast<std::uint32_t>(end - at)});
      at = end;
    }
  }
  return counts;
}

}  // namespace

bool IsReadableArea(const PixelArea& area) {
  if (area.width <= 0 || area.height <= 0 || area.stride < 0) return false;
  if (area.stride != 0 && area.stride < area.width) return false;
  const std::size_t needed = RowStride(area) * (static_cast<std::size_t>(area.height) - 1) +
                             static_cast<std::size_t>(area.width);
  return area.pixels.size() >= needed;
}

std::vector<ColourCount> DistinctColours(const PixelArea& area) {
  if (!IsReadableArea(area)) return {};
  const std::size_t stride = RowStride(area);
  return CountColours(static_cast<std::size_t>(area.width) * area.height, [&](auto&& take) {
    for (std::int32_t row = 0; row < area.height; ++row) {
      const std::uint32_t* pixel = area.pixels.data() + stride * row;
      for (std::int32_t column = 0; column < area.width; ++column) {
        take(pixel[column] & kColourBits);
      }
    }
  });
}

std::vector<ColourCount> BorderColours(const PixelArea& area) {
  if (!IsReadableArea(area)) return {};
  const std::size_t stride = RowStride(area);
  const auto at = [&](std::int32_t column, std::int32_t row) {
    return area.pixels[stride * row + column] & kColourBits;
  };
  const std::size_t rows = area.height > 1 ? 2 : 1;
  const std::size_t columns = area.width > 1 ? 2 : 1;
  const std::size_t ring = rows * area.width + columns * (area.height - rows);
  return CountColours(ring, [&](auto&& take) {
    for (std::int32_t column = 0; column < area.width; ++column) {
      take(at(column, 0));
      if (rows == 2) take(at(column, area.height - 1));
    }
    for (std::int32_t row = 1; row + 1 < area.height; ++row) {
      take(at(0, row));
      if (columns == 2) take(at(area.width - 1, row));
    }
  });
}

}  // namespace quorvel
