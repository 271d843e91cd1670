#include "colour/pasted_colours.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "colour/colour_forms.h"
#include "colour/css_colour_properties.h"
#include "colour/css_scanner.h"
#include "colour/pasted_text.h"

namespace quorvel {

namespace {

bool IsQuote(char c) { return c == '"' || c == '\''; }
// Bytes beyond ASCII are characters of a name ("--品牌"); the scanned text
// keeps every byte of such a character out of ASCII.
bool IsNameChar(char c) {
  return IsLetter(c) || IsDigit(c) || c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool IsSeparator(char c) {
  return IsCssSpace(c) || c == ',' || c == ';' || c == '{' || c == '}' || c == '[' || c == ']';
}
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsCssSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsCssSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsColour(const ParsedColour& parsed) { return parsed.isColour || parsed.currentColour; }

// The text inside the quotes that open here; false without a closing one.
bool Quoted(Scanner& in, std::string_view& inside) {
  const char quote = in.Peek();
  const std::string_view text = in.Text();
  const std::size_t close = text.find(quote, in.Position() + 1);
  if (close == std::string_view::npos) return false;
  inside = text.substr(in.Position() + 1, close - in.Position() - 1);
  in.Seek(close + 1);
  return true;
}

// A whole number from 0 to 255 and the blanks after it, off the front.
std::optional<std::int32_t> TakeChannel(std::string_view& line) {
  std::size_t digits = 0;
  std::int32_t value = 0;
  while (digits < line.size() && IsDigit(line[digits])) {
    if (++digits > 3) return std::nullopt;
    value = value * 10 + (line[digits - 1] - '0');
  }
  if (digits == 0 || value > 255) return std::nullopt;
  if (digits < line.size() && !IsBlank(line[digits])) return std::nullopt;
  line.remove_prefix(digits);
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  return value;
}

// A GIMP palette's line "R G B<tab>name": its colour, and its name in `name`
// (empty for none). Outside a palette a name must follow a tab or start with
// something other than a digit, so that a row of numbers stays a row.
bool GimpLine(std::string_view line, bool inPalette, ColorValue& colour, std::string_view& name) {
  std::string_view rest = Trim(line);
  std::array<std::int32_t, 3> channels{};
  for (std::int32_t& channel : channels) {
    const std::optional<std::int32_t> taken = TakeChannel(rest);
    if (!taken) return false;
    channel = *taken;
  }
  rest = Trim(rest);
  if (!inPalette) {
    if (rest.empty()) return false;  // a plain "12 34 56", which ParseColour reads
    std::size_t before = static_cast<std::size_t>(rest.data() - line.data());
    bool afterTab = false;
    while (before > 0 && IsBlank(line[before - 1])) afterTab |= line[--before] == '\t';
    if (!afterTab && IsDigit(rest.front())) return false;
  }
  colour = PackRgb(channels[0], channels[1], channels[2]);
  // GIMP writes "Untitled" for no name, and this program the HTML code.
  const bool noName = rest == "untitled" || (rest.size() == 7 && rest[0] == '#' &&
                                             ColourFromHtml(rest) == std::optional(colour));
  name = noName ? std::string_view() : rest;
  return true;
}

bool IsGimpPalette(std::string_view text) { return Trim(text).starts_with("gimp palette"); }

// The lines of a GIMP palette that are not colours.
bool IsGimpHeaderLine(std::string_view line) {
  return line.empty() || line.front() == '#' || line.starts_with("name:") ||
         line.starts_with("columns:") || line.starts_with("gimp palette");
}

class Reader {
 public:
  Reader(std::string_view original, const ScannedText& scanned, BareNumber bare)
      : original_(original), scanned_(scanned), text_(scanned.text), bare_(bare) {}

  // False when text other than colours stands in the way.
  bool ReadAll() {
    if (IsGimpPalette(text_)) return ReadPalette();
    std::size_t at = 0;
    while (at < text_.size()) {
      const std::optional<std::size_t> next = ReadLine(at);
      if (!next) return false;
      at = *next;
    }
    return true;
  }

  std::vector<PastedColour> Take() { return std::move(colours_); }

 private:
  void Add(const ParsedColour& parsed, std::string_view name) {
    if (!IsColour(parsed)) return;
    colours_.push_back({parsed, name.empty() ? Text() : Text(scanned_.Original(original_, name))});
  }

  bool ReadPalette() {
    std::string_view rest = text_;
    while (!rest.empty()) {
      const std::size_t end = std::min(rest.find('\n'), rest.size());
      const std::string_view line = Trim(rest.substr(0, end));
      rest.remove_prefix(std::min(end + 1, rest.size()));
      ColorValue colour = 0;
      std::string_view name;
      // Lines that are neither, the palette reader passes over too.
      if (IsGimpHeaderLine(line) || !GimpLine(line, true, colour, name)) continue;
      Add(Finish(LegacySrgb(SrgbOf(colour))), name);
    }
    return true;
  }

  // Any colours inside a declaration's value, among whatever else it holds:
  // "1px solid #0c2238", "linear-gradient(90deg, red, blue)".
  void ScanValue(std::string_view value, std::int32_t depth) {
    Scanner in(value);
    while (!in.AtEnd()) {
      const std::size_t start = in.Position();
      const char c = in.Peek();
      if (c == '#') {
        in.Take('#');
        CssColour colour;
        if (HexColour(in.Identifier(), colour)) Add(Finish(colour), {});
      } else if (IsLetter(c)) {
        const std::string_view word = in.Identifier();
        if (in.Take('(')) {
          std::string_view inside;
          if (IsColourFunction(word)) {
            in.Seek(start);
            CssColour colour;
            if (ReadCssColour(in, colour, 0)) {
              Add(Finish(colour), {});
              continue;
            }
            in.Seek(start + word.size() + 1);
          }
          if (!in.Bracketed(inside)) return;
          if (depth < kDeepestColour) ScanValue(inside, depth + 1);
        } else {
          Scanner named(word);
          CssColour colour;
          if (ReadCssColour(named, colour, 0)) Add(Finish(colour), {});
        }
      } else if (IsDigit(c) || c == '.') {
        double ignored = 0.0;
        if (!in.Number(ignored)) in.Take(c);
        in.Identifier();  // its unit
      } else {
        in.Take(c);
      }
    }
  }

  // What the declaration's name calls its colour: a custom property's or a
  // variable's name without its sigil, a key; not a style sheet property.
  static std::string_view NameOf(std::string_view written, bool quoted) {
    if (quoted) return Trim(written);
    if (written.starts_with("--")) return written.substr(2);
    if (written.starts_with('$') || written.starts_with('@')) return written.substr(1);
    return IsCssColourProperty(written) ? std::string_view() : written;
  }

  // The colours a declaration's value added since `from`, named after it.
  void NameSince(std::size_t from, std::string_view name) {
    const std::size_t added = colours_.size() - from;
    if (name.empty() || added == 0) return;
    const Text original(scanned_.Original(original_, name));
    for (std::size_t i = from; i < colours_.size(); ++i) {
      colours_[i].name = added == 1 ? original : original + "-" + std::to_string(i - from + 1);
    }
  }

  // "name: value", "--name: value", "$name: value", "@name: value",
  // "\"name\": \"value\"" or "name = value", up to the end of the value.
  bool Declaration(Scanner& in) {
    const std::size_t start = in.Position();
    bool quotedName = false;
    std::string_view written;
    if (IsQuote(in.Peek())) {
      quotedName = Quoted(in, written);
    } else {
      const std::size_t nameStart = in.Position();
      in.Take('$') || in.Take('@');
      while (!in.AtEnd() && IsNameChar(in.Peek())) in.Take(in.Peek());
      written = in.Text().substr(nameStart, in.Position() - nameStart);
    }
    in.SkipSpace();
    if (Trim(written).empty() || written == "$" || written == "@" ||
        !(in.Take(':') || in.Take('='))) {
      in.Seek(start);
      return false;
    }
    in.SkipSpace();
    std::string_view value;
    if (IsQuote(in.Peek()) && Quoted(in, value)) {
      in.SkipSpace();
    } else {
      const std::size_t valueStart = in.Position();
      std::int32_t depth = 0;
      while (!in.AtEnd()) {
        const char c = in.Peek();
        if (depth == 0 &&
            (c == ';' || c == '\n' || c == '}' || c == '{' || (quotedName && c == ','))) {
          break;
        }
        depth += c == '(' ? 1 : (c == ')' && depth > 0) ? -1 : 0;
        in.Take(c);
      }
      value = Trim(in.Text().substr(valueStart, in.Position() - valueStart));
    }
    constexpr std::string_view kImportant = "!important";
    if (value.ends_with(kImportant))
      value = Trim(value.substr(0, value.size() - kImportant.size()));
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    const std::size_t before = colours_.size();
    const ParsedColour whole = ParseColour(value, bare_);
    if (IsColour(whole)) {
      Add(whole, {});
    } else {
      ScanValue(value, 0);
    }
    NameSince(before, NameOf(written, quotedName));
    return true;
  }

  // One item outside a declaration: a quoted text, or what runs to the next
  // separator outside brackets.
  static std::string_view Item(Scanner& in) {
    std::string_view inside;
    if (IsQuote(in.Peek()) && Quoted(in, inside)) return inside;
    const std::size_t start = in.Position();
    std::int32_t depth = 0;
    while (!in.AtEnd() && (depth > 0 || !IsSeparator(in.Peek()))) {
      const char c = in.Peek();
      depth += c == '(' ? 1 : (c == ')' && depth > 0) ? -1 : 0;
      in.Take(c);
    }
    return in.Text().substr(start, in.Position() - start);
  }

  // Text that is not a colour may stand before a "{" (a rule's selector,
  // ":root", "a:hover", "@media (...)", a selector list over several lines);
  // where reading goes on, after the "{", or nothing.
  std::optional<std::size_t> SkipSelector(std::size_t at) const {
    const std::size_t end = text_.find_first_of("{;}", at);
    if (end == std::string_view::npos || text_[end] != '{') return std::nullopt;
    return end + 1;
  }

  // The line from `at`; where the next one starts, or nothing when the line
  // holds text other than colours.
  std::optional<std::size_t> ReadLine(std::size_t at) {
    const std::size_t end = std::min(text_.find('\n', at), text_.size());
    const std::string_view line = text_.substr(at, end - at);
    std::string_view whole = Trim(line);
    while (!whole.empty() && (whole.back() == ',' || whole.back() == ';')) {
      whole = Trim(whole.substr(0, whole.size() - 1));
    }
    if (whole.empty()) return end + 1;
    const ParsedColour parsed = ParseColour(whole, bare_);
    if (IsColour(parsed)) {
      Add(parsed, {});
      return end + 1;
    }
    ColorValue colour = 0;
    std::string_view name;
    if (GimpLine(line, false, colour, name)) {
      Add(Finish(LegacySrgb(SrgbOf(colour))), name);
      return end + 1;
    }
    Scanner in(text_.substr(0, end));
    in.Seek(at);
    while (true) {
      while (!in.AtEnd() && IsSeparator(in.Peek())) in.Take(in.Peek());
      if (in.AtEnd()) return end + 1;
      if (Declaration(in)) continue;
      const std::size_t start = in.Position();
      const std::string_view item = Item(in);
      const ParsedColour one = item.empty() ? ParsedColour{} : ParseColour(item, bare_);
      if (IsColour(one)) {
        Add(one, {});
        continue;
      }
      const std::optional<std::size_t> after = SkipSelector(start);
      if (!after) return std::nullopt;
      if (*after > end) return after;  // the selector ran over lines: on after its "{"
      in.Seek(*after);
    }
  }

  std::string_view original_;
  const ScannedText& scanned_;
  std::string_view text_;
  BareNumber bare_;
  std::vector<PastedColour> colours_;
};

}  // namespace

std::vector<PastedColour> ReadPastedColours(std::string_view text, BareNumber bare) {
  const ParsedColour whole = ParseColour(text, bare);
  if (IsColour(whole)) return {{whole, {}}};
  ScannedText scanned = ScanPastedText(text);
  // A palette's names are its own, "//" and all.
  if (!IsGimpPalette(scanned.text)) BlankComments(scanned.text);
  Reader reader(text, scanned, bare);
  if (!reader.ReadAll()) return {};
  return reader.Take();
}

ParsedColour ReadPastedColour(std::string_view text, BareNumber bare) {
  const std::vector<PastedColour> colours = ReadPastedColours(text, bare);
  if (colours.empty()) return NotAColour();
  ParsedColour parsed = colours.front().parsed;
  parsed.moreColours = static_cast<std::int32_t>(colours.size() - 1);
  return parsed;
}

}  // namespace quorvel
