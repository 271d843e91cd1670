#include "colour/colour_parse.h"

#include <algorithm>
#include <array>
#include <string>

#include "colour/colour_forms.h"
#include "colour/css_scanner.h"

namespace quorvel {

namespace {

ParsedColour Finished(const CssColour& colour) { return Finish(colour); }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }

ParsedColour HexCode(std::string_view digits) {
  CssColour colour;
  return HexColour(digits, colour) ? Finished(colour) : NotAColour();
}

// 0xRRGGBB, or 0xAARRGGBB as written for HEX integers.
ParsedColour HexInteger(std::string_view digits) {
  if (digits.size() == 6) return HexCode(digits);
  if (digits.size() != 8) return NotAColour();
  std::string reordered(digits.substr(2));
  reordered += digits.substr(0, 2);
  return HexCode(reordered);
}

ParsedColour BareInteger(std::string_view digits, BareNumber bare) {
  if (bare == BareNumber::kHex &&
      (digits.size() == 3 || digits.size() == 6 || digits.size() == 8)) {
    ParsedColour parsed = HexCode(digits);
    parsed.bare = BareReading::kHex;
    return parsed;
  }
  if (digits.size() > 8) return NotAColour();
  std::int32_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  if (value > 0xFFFFFF) return NotAColour();
  const std::int32_t low = value & 0xFF;
  const std::int32_t high = (value >> 16) & 0xFF;
  const std::int32_t middle = (value >> 8) & 0xFF;
  const bool rgbOrder = bare == BareNumber::kRgbOrder;
  ParsedColour parsed = Finished(LegacySrgb(
      {(rgbOrder ? high : low) / 255.0, middle / 255.0, (rgbOrder ? low : high) / 255.0}));
  parsed.bare = rgbOrder ? BareReading::kRgbOrder : BareReading::kColourValue;
  return parsed;
}

// Three, six or eight hex digits with a letter among them: a hex code
// without its "#", as design tools copy it.
ParsedColour BareHex(std::string_view digits) {
  ParsedColour parsed = HexCode(digits);
  if (digits.size() == 4) return NotAColour();  // #rgba is not copied bare
  parsed.bare = BareReading::kHex;
  return parsed;
}

// NCol as written: "C50, 4.71%, 78.04%", a letter for each sixth of the wheel.
ParsedColour Ncol(std::string_view text) {
  static constexpr std::string_view kLetters = "rygcbm";
  const std::size_t sixth = kLetters.find(text[0]);
  Triple v{};
  if (!ReadThree(text.substr(1), {{{0.0}, {100.0}, {100.0}}}, 1u, v)) return NotAColour();
  if (v[0] < 0.0 || v[0] > 100.0) return NotAColour();
  const Triple hwb{(static_cast<double>(sixth) * 100.0 + v[0]) * 0.6, std::clamp(v[1], 0.0, 100.0),
                   std::clamp(v[2], 0.0, 100.0)};
  return Finished(LegacySrgb(HwbToSrgb(hwb)));
}

// "12, 34, 56" or "12 34 56": red, green and blue from 0 to 255.
ParsedColour RgbList(std::string_view text) {
  Triple rgb{};
  if (!ReadThree(text, {}, 7u, rgb)) return NotAColour();
  for (double& c : rgb) {
    if (c < 0.0 || c > 255.0) return NotAColour();
    c /= 255.0;
  }
  return Finished(LegacySrgb(rgb));
}

std::string_view Trimmed(std::string_view text) {
  std::size_t start = 0;
  std::size_t end = text.size();
  while (start < end && IsCssSpace(text[start])) ++start;
  while (end > start && IsCssSpace(text[end - 1])) --end;
  if (end > start && text[end - 1] == ';') {  // as copied from a style sheet
    --end;
    while (end > start && IsCssSpace(text[end - 1])) --end;
  }
  return text.substr(start, end - start);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A function at the top level: the text must end with its bracket.
ParsedColour WholeFunction(std::string_view name, Scanner& in) {
  CssColour colour;
  if (!ReadFunction(name, in, colour, 0)) return NotAColour();
  in.SkipSpace();
  return in.AtEnd() ? Finished(colour) : NotAColour();
}

ParsedColour LoweredColour(std::string_view s, BareNumber bare) {
  if (s.empty()) return NotAColour();
  if (s[0] == '#') return HexCode(s.substr(1));
  if (s.size() > 2 && s[0] == '0' && s[1] == 'x') return HexInteger(s.substr(2));
  if (std::all_of(s.begin(), s.end(), IsDigit)) return BareInteger(s, bare);
  if (s.size() <= 8 && std::all_of(s.begin(), s.end(), IsHexDigit)) {
    const ParsedColour parsed = BareHex(s);
    if (parsed.isColour) return parsed;
  }
  if (s[0] == '(') {
    Scanner in(s.substr(1));
    return WholeFunction("", in);
  }
  if (IsLetter(s[0])) {
    Scanner in(s);
    const std::string_view word = in.Word();
    in.SkipSpace();
    if (in.Take('(')) return WholeFunction(word, in);
    if (word.size() == s.size()) {
      Scanner whole(s);
      CssColour colour;
      return ReadCssColour(whole, colour, 0) && whole.AtEnd() ? Finished(colour) : NotAColour();
    }
    if (s.size() > 1 && std::string_view("rygcbm").find(s[0]) != std::string_view::npos &&
        (IsDigit(s[1]) || s[1] == '.')) {
      return Ncol(s);
    }
    return NotAColour();
  }
  return RgbList(s);
}

}  // namespace

ParsedColour ParseColour(std::string_view text, BareNumber bare) {
  // Text from a Chinese document may carry full-width digits, commas and
  // brackets; they read as their ASCII forms.
  Text folded;
  if (std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; })) {
    folded = FoldFullWidth(text);
    text = folded;
  }
  const std::string_view trimmed = Trimmed(text);
  // Short texts, which all colours are, are lowered on the stack.
  std::array<char, 96> buffer{};
  std::string heap;
  char* lowered = buffer.data();
  if (trimmed.size() > buffer.size()) {
    heap.resize(trimmed.size());
    lowered = heap.data();
  }
  std::transform(trimmed.begin(), trimmed.end(), lowered, Lower);
  return LoweredColour(std::string_view(lowered, trimmed.size()), bare);
}

}  // namespace quorvel
