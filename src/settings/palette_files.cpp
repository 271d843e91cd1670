#include "settings/palette_files.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "settings/palette_declarations.h"
#include "settings/settings_json.h"

namespace quorvel {
namespace {

constexpr std::string_view kGimpHeader = "GIMP Palette";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(a) == lower(b);
  });
}

// Takes a whole number 0..255 and the blanks after it off the front of the line.
std::optional<int> TakeChannel(std::string_view& line) {
  std::size_t end = 0;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  const std::string_view word = line.substr(0, end);
  int value = -1;
  const auto [rest, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || error != std::errc() || rest != word.data() + word.size() || value < 0 ||
      value > 255) {
    return std::nullopt;
  }
  line = Trimmed(line.substr(end));
  return value;
}

// Whether CleanName cuts the name: its characters as cleaned, up to the
// last one that is not a space (trimmed anyway), run past the limit.
bool CutWhenCleaned(std::string_view utf8) {
  std::size_t bytes = 0;
  std::size_t toLastKept = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = Utf8SequenceLength(utf8.substr(i));
    const auto byte = static_cast<unsigned char>(utf8[i]);
    bytes += length == 0 ? 3 : length;  // an invalid byte becomes U+FFFD
    if (length != 1 || (byte > 0x20 && byte != 0x7F)) toLastKept = bytes;
    i += length == 0 ? 1 : length;
  }
  return toLastKept > kNameLimitBytes;
}

std::string ChannelsText(ColorValue colour) {
  std::string text;
  for (int shift : {0, 8, 16}) {
    const std::string number = std::to_string((colour >> shift) & 0xFF);
    text += std::string(3 - number.size(), ' ') + number + (shift < 16 ? " " : "");
  }
  return text;
}

// A title or name on one line, safe inside a CSS comment too.
std::string OneLine(std::string_view text) {
  std::string line;
  for (char c : CleanName(text)) {
    if (c == '/' && !line.empty() && line.back() == '*') line += ' ';
    line += c;
  }
  return line;
}

}  // namespace

std::string WriteGimpPalette(const std::vector<Favourite>& colours, std::string_view title) {
  std::string text =
      std::string(kGimpHeader) + "\nName: " + OneLine(title) + "\nColumns: " +
      std::to_string(std::min<std::size_t>(std::max<std::size_t>(colours.size(), 1), 16)) + "\n#\n";
  for (const Favourite& colour : colours) {
    const std::string name = CleanName(colour.name);
    text += ChannelsText(colour.colour) + "\t" +
            (name.empty() ? FormatHtmlCode(colour.colour) : name) + "\n";
  }
  return text;
}

PaletteRead ReadGimpPalette(std::string_view text) {
  PaletteRead read;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  bool header = false;
  std::unordered_map<ColorValue, std::size_t> first;  // where each colour was first read
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trimmed(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!header) {
      if (line.empty()) continue;
      if (!StartsWithNoCase(line, kGimpHeader)) return read;
      header = read.isPalette = true;
      continue;
    }
    if (StartsWithNoCase(line, "Name:")) {
      if (read.name.empty()) read.name = CleanName(line.substr(5));
      continue;
    }
    if (line.empty() || line.front() == '#' || StartsWithNoCase(line, "Columns:")) {
      continue;
    }
    std::string_view rest = line;
    const auto red = TakeChannel(rest);
    const auto green = red ? TakeChannel(rest) : std::nullopt;
    const auto blue = green ? TakeChannel(rest) : std::nullopt;
    if (!blue) {
      ++read.badLines;
      continue;
    }
    const ColorValue colour = PackRgb(*red, *green, *blue);
    std::string name = CleanName(rest);
    if (name == "Untitled" || ColourFromHtml(name) == colour) name.clear();
    // Nothing is lost to the favourites' limit here; the caller applies it.
    const auto [at, added] = first.try_emplace(colour, read.colours.size());
    // Counted where the name is kept: a duplicate's is not.
    const std::size_t cut = !name.empty() && CutWhenCleaned(rest) ? 1 : 0;
    if (added) {
      read.colours.push_back({colour, std::move(name)});
      read.shortenedNames += cut;
    } else if (read.colours[at->second].name.empty()) {
      read.colours[at->second].name = std::move(name);
      read.shortenedNames += cut;
    }
  }
  return read;
}

std::string WriteCssProperties(const std::vector<Favourite>& colours, std::string_view title) {
  return WriteStyleSheet(StyleSheetKind::kCss, colours, title);
}

}  // namespace quorvel
