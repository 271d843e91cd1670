// What designers copy: lines of style sheets and code, not only values.
#include <algorithm>
#include <string>

#include "colour/colour_forms.h"
#include "colour/colour_parse.h"
#include "colour/css_scanner.h"

namespace quorvel {

namespace {

// The colours found, in the order of the text.
struct Tally {
  // The first colour seen; count includes it, so later colours only raise count.
  ParsedColour first;
  std::int32_t count = 0;

  void Add(const ParsedColour& parsed) {
    // Results that are neither a colour nor currentColor are not counted.
    if (!parsed.isColour && !parsed.currentColour) return;
    if (count++ == 0) first = parsed;
  }
};

bool IsQuote(char c) { return c == '"' || c == '\''; }
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == '-' || c == '_'; }
bool IsSeparator(char c) {
  return IsCssSpace(c) || c == ',' || c == ';' || c == '{' || c == '}' || c == '[' || c == ']';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsCssSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsCssSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The text inside the quotes that open here; false without a closing one.
bool Quoted(Scanner& in, std::string_view& inside) {
  // The character at the position is the opening quote and the next same character closes it; on
  // failure the position stays put.
  const char quote = in.Peek();
  const std::string_view text = in.Text();
  const std::size_t close = text.find(quote, in.Position() + 1);
  if (close == std::string_view::npos) return false;
  inside = text.substr(in.Position() + 1, close - in.Position() - 1);
  in.Seek(close + 1);
  return true;
}

// Any colours inside a declaration's value, among whatever else it holds:
// "1px solid #0c2238", "linear-gradient(90deg, red, blue)".
void ScanValue(std::string_view value, Tally& tally, std::int32_t depth) {
  // A '#' with its identifier is tried as a hex colour, a word before '(' as a colour function or
  // else as a bracket to search inside, and a bare word as a named colour; the identifier after a
  // number is consumed as its unit, so in "1px" the "px" is not tried as a name.
  Scanner in(value);
  while (!in.AtEnd()) {
    const std::size_t start = in.Position();
    const char c = in.Peek();
    if (c == '#') {
      in.Take('#');
      CssColour colour;
      if (HexColour(in.Identifier(), colour)) tally.Add(Finish(colour));
    } else if (IsLetter(c)) {
      const std::string_view word = in.Identifier();
      if (in.Take('(')) {
        std::string_view inside;
        if (IsColourFunction(word)) {
          in.Seek(start);
          CssColour colour;
          if (ReadCssColour(in, colour, 0)) {
            tally.Add(Finish(colour));
            continue;
          }
          // A colour function that fails to read is treated like any other bracket: back to just
          // after its '('.
          in.Seek(start + word.size() + 1);
        }
        // A bracket that Bracketed cannot read ends the scan of this value, keeping the colours
        // already found.
        if (!in.Bracketed(inside)) return;
        if (depth < kDeepestColour) ScanValue(inside, tally, depth + 1);
      } else {
        Scanner named(word);
        CssColour colour;
        if (ReadCssColour(named, colour, 0)) tally.Add(Finish(colour));
      }
    } else if (IsDigit(c) || c == '.') {
      double ignored = 0.0;
      // A character such as a lone '.' that is not a number is consumed so the scan moves on.
      if (!in.Number(ignored)) in.Take(c);
      in.Identifier();  // its unit
    } else {
      in.Take(c);
    }
  }
}

// "name: value", "--name: value", "$name: value", "@name: value",
// "\"name\": \"value\"" or "name = value", up to the end of the value.
bool Declaration(Scanner& in, BareNumber bare, Tally& tally) {
  // On any failure the position goes back to start, so ReadLine can try the same text as an item.
  const std::size_t start = in.Position();
  bool quotedName = false;
  std::string_view name;
  if (IsQuote(in.Peek())) {
    quotedName = Quoted(in, name);
  } else {
    in.Take('$') || in.Take('@');
    const std::size_t nameStart = in.Position();
    while (!in.AtEnd() && IsNameChar(in.Peek())) in.Take(in.Peek());
    name = in.Text().substr(nameStart, in.Position() - nameStart);
  }
  in.SkipSpace();
  if (name.empty() || !(in.Take(':') || in.Take('='))) {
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
      // Parentheses are counted so that separators inside "rgb(1, 2, 3)" do not end the value.
      depth += c == '(' ? 1 : c == ')' ? -1 : 0;
      in.Take(c);
    }
    value = Trim(in.Text().substr(valueStart, in.Position() - valueStart));
  }
  constexpr std::string_view kImportant = "!important";
  // Declarations are read from the lowercased text, so "!IMPORTANT" is removed too.
  if (value.size() >= kImportant.size() &&
      value.substr(value.size() - kImportant.size()) == kImportant) {
    value = Trim(value.substr(0, value.size() - kImportant.size()));
  }
  // Quotes left after that, as in "'#fff' !important", are removed.
  if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  // The value is tried whole first, so "rgb(0 0 0)" counts once; only when that fails is it
  // searched for colours inside.
  const ParsedColour whole = ParseColour(value, bare);
  if (whole.isColour || whole.currentColour) {
    tally.Add(whole);
  } else {
    ScanValue(value, tally, 0);
  }
  // A declaration counts as read even when its value holds no colour.
  return true;
}

// One item outside a declaration: a quoted text, or what runs to the next
// separator outside brackets.
std::string_view Item(Scanner& in) {
  std::string_view inside;
  if (IsQuote(in.Peek()) && Quoted(in, inside)) return inside;
  const std::size_t start = in.Position();
  std::int32_t depth = 0;
  while (!in.AtEnd() && (depth > 0 || !IsSeparator(in.Peek()))) {
    const char c = in.Peek();
    // Depth never drops below 0, so a stray ')' is just part of the item.
    depth += c == '(' ? 1 : (c == ')' && depth > 0) ? -1 : 0;
    in.Take(c);
  }
  return in.Text().substr(start, in.Position() - start);
}

// Text that is not a colour may stand before a "{" (a rule's selector);
// anywhere else it makes the whole text not a colour.
bool SkipSelector(Scanner& in) {
  const std::string_view text = in.Text();
  const std::size_t end = text.find_first_of("{;}:\n", in.Position());
  // Only a '{' reached before any ';', '}', ':' or newline counts: "div.note {" is skipped past
  // the brace.
  if (end == std::string_view::npos || text[end] != '{') return false;
  in.Seek(end + 1);
  return true;
}

bool ReadLine(std::string_view line, BareNumber bare, Tally& tally) {
  std::string_view whole = Trim(line);
  // Trailing commas and semicolons go, so "#fff;" and "red," read as one colour.
  while (!whole.empty() && (whole.back() == ',' || whole.back() == ';')) {
    whole = Trim(whole.substr(0, whole.size() - 1));
  }
  if (whole.empty()) return true;
  const ParsedColour parsed = ParseColour(whole, bare);
  if (parsed.isColour || parsed.currentColour) {
    tally.Add(parsed);
    return true;
  }
  Scanner in(line);
  while (true) {
    while (!in.AtEnd() && IsSeparator(in.Peek())) in.Take(in.Peek());
    if (in.AtEnd()) return true;
    if (Declaration(in, bare, tally)) continue;
    const std::size_t start = in.Position();
    const std::string_view item = Item(in);
    // An empty item, such as an empty quoted text, is not parsed.
    const ParsedColour one = item.empty() ? ParsedColour{} : ParseColour(item, bare);
    if (one.isColour || one.currentColour) {
      tally.Add(one);
      continue;
    }
    in.Seek(start);
    // Text that is neither a declaration, a colour item nor a selector rejects the line, and with
    // it the whole pasted text.
    if (!SkipSelector(in)) return false;
  }
}

}  // namespace

ParsedColour ReadPastedColour(std::string_view text, BareNumber bare) {
  const ParsedColour whole = ParseColour(text, bare);
  if (whole.isColour || whole.currentColour) return whole;
  // Full-width folding runs only when some byte is outside ASCII; then ASCII letters are
  // lowercased and other bytes left as they are.
  Text lowered = std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; })
                     ? FoldFullWidth(text)
                     : Text(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  Tally tally;
  std::string_view rest = lowered;
  while (!rest.empty()) {
    // find gives npos on the last line, and min turns it into that line's end.
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    if (!ReadLine(rest.substr(0, end), bare, tally)) return NotAColour();
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  if (tally.count == 0) return NotAColour();
  ParsedColour parsed = tally.first;
  // The first colour is returned, with moreColours counting the rest.
  parsed.moreColours = tally.count - 1;
  return parsed;
}

}  // namespace quorvel
