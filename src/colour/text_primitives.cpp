#include <algorithm>
#include <cstddef>
#include <limits>

#include "colour/colour.h"

namespace quorvel {

namespace {

// Callers only ever pass counts that were checked to be positive.
std::size_t Clamped(std::int32_t count, std::size_t length) {
  return std::min(static_cast<std::size_t>(count), length);
}

}  // namespace

std::int32_t TextLength(std::string_view text) {
  constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(std::min(text.size(), kMax));
}

Text LeftText(std::string_view text, std::int32_t count) {
  if (count <= 0) {
    return Text();
  }
  return Text(text.substr(0, Clamped(count, text.size())));
}

Text RightText(std::string_view text, std::int32_t count) {
  if (count <= 0) {
    return Text();
  }
  const std::size_t taken = Clamped(count, text.size());
  return Text(text.substr(text.size() - taken));
}

Text MiddleText(std::string_view text, std::int32_t start, std::int32_t count) {
  if (start < 1 || static_cast<std::size_t>(start) > text.size() || count <= 0) {
    return Text();
  }
  return Text(text.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(count)));
}

Text RepeatText(std::int32_t count, std::string_view text) {
  Text result;
  if (count <= 0 || text.empty()) {
    return result;
  }
  result.reserve(static_cast<std::size_t>(count) * text.size());
  for (std::int32_t i = 0; i < count; ++i) {
    result.append(text);
  }
  return result;
}

Text JoinTexts(std::initializer_list<std::string_view> texts) {
  std::size_t total = 0;
  for (std::string_view text : texts) {
    total += text.size();
  }
  Text result;
  result.reserve(total);
  for (std::string_view text : texts) {
    result.append(text);
  }
  return result;
}

Text FoldFullWidth(std::string_view text) {
  Text result;
  result.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      result.push_back(text[i]);
      ++i;
      continue;
    }
    if (i + 1 == text.size()) {
      break;  // a lead byte without its trail byte is an unfinished character
    }
    const auto trail = static_cast<unsigned char>(text[i + 1]);
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
      // Row A3 holds the full-width forms of printable ASCII in ASCII order.
      result.push_back(static_cast<char>(trail - 0x80));
    } else if (lead == 0xA1 && trail == 0xA1) {
      result.push_back(' ');
    } else if (lead == 0xA1 && trail == 0xAB) {
      result.push_back('~');
    } else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) {
      result.push_back('*');
    } else {
      result.push_back(text[i]);
      result.push_back(text[i + 1]);
    }
    i += 2;
  }
  return result;
}

}  // namespace quorvel
