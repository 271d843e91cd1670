#include "settings/palette_paint_net.h"

#include <algorithm>
#include <optional>

#include "settings/palette_text_lines.h"

namespace quorvel {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<ColorValue> ColourOfLine(std::string_view line) {
  if (line.size() != 8 && line.size() != 6) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : line) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return PackRgb(static_cast<int>(value >> 16 & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                 static_cast<int>(value & 0xFF));
}

}  // namespace

std::string WritePaintNet(const std::vector<Favourite>& colours, std::string_view paletteName) {
  std::string text = "; paint.net Palette File\n; " + CleanName(paletteName) + "\n";
  for (std::size_t i = 0; i < std::min(colours.size(), kPaintNetColoursLimit); ++i) {
    text += "FF" + FormatHtmlCode(colours[i].colour).substr(1) + "\n";
  }
  return text;
}

FormatRead ReadPaintNet(std::string_view text) {
  text = WithoutByteOrderMark(text);
  FormatRead read;
  read.palettes.emplace_back();
  while (!text.empty()) {
    const std::string_view line = TrimmedLine(TakeLine(text));
    if (line.empty() || line.front() == ';') continue;
    if (const auto colour = ColourOfLine(line)) {
      read.palettes.back().colours.push_back({*colour, ""});
    } else {
      ++read.badEntries;
    }
  }
  return read;
}

bool LooksLikePaintNet(std::string_view text) {
  text = WithoutByteOrderMark(text);
  bool any = false;
  while (!text.empty()) {
    const std::string_view line = TrimmedLine(TakeLine(text));
    if (line.empty()) continue;
    if (line.front() != ';' && !ColourOfLine(line)) return false;
    any = true;
  }
  return any;
}

}  // namespace quorvel
