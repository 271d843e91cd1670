#include "settings/palette_declarations.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "colour/colour_parse.h"
#include "settings/palette_bytes.h"
#include "settings/palette_identifiers.h"
#include "settings/palette_text_lines.h"

namespace quorvel {
namespace {

constexpr std::string_view kThemePrefix = "color-";

std::string_view Marker(StyleSheetKind kind) {
  switch (kind) {
    case StyleSheetKind::kSass: return "$";
    case StyleSheetKind::kLess: return "@";
    default: return "--";
  }
}

bool HasLineComments(StyleSheetKind kind) {
  return kind == StyleSheetKind::kSass || kind == StyleSheetKind::kLess;
}

// A name on one line, safe inside a block comment.
std::string CommentText(std::string_view name) {
  std::string text;
  for (char c : CleanName(name)) {
    if (c == '/' && !text.empty() && text.back() == '*') text += ' ';
    text += c;
  }
  return text;
}

std::string Comment(StyleSheetKind kind, std::string_view text) {
  return HasLineComments(kind) ? "// " + CleanName(text) : "/* " + CommentText(text) + " */";
}

bool IsIdentifierChar(char c) {
  return static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z') ||
         (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

struct Declaration {
  std::string identifier;  // with CSS escapes ("\\#") undone
  std::string_view value;
  std::string_view comment;  // on the same line after it; empty for none
};

// Walks a style sheet: comments, strings and blocks are passed over as the
// language has them, and each declaration of the kind is handed on. Linear
// in the text; nothing is nested on the stack.
class SheetScanner {
 public:
  // `lineComments` takes "//" to the line's end as a comment in CSS too.
  SheetScanner(StyleSheetKind kind, std::string_view text, bool lineComments)
      : kind_(kind), text_(text), lineComments_(lineComments || HasLineComments(kind)) {}

  // The next declaration, or false at the end. `leading` gets the first
  // one-line block or line comment met before any declaration.
  bool Next(Declaration& found, std::string_view& leading) {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (StartsWith("/*")) {
        const std::size_t end = text_.find("*/", at_ + 2);
        const std::string_view body =
            text_.substr(at_ + 2, (end == std::string_view::npos ? text_.size() : end) - at_ - 2);
        NoteLeading(body, leading);
        at_ = end == std::string_view::npos ? text_.size() : end + 2;
      } else if (lineComments_ && StartsWith("//")) {
        const std::size_t end = std::min(text_.find('\n', at_), text_.size());
        NoteLeading(text_.substr(at_ + 2, end - at_ - 2), leading);
        at_ = end;
      } else if (c == '"' || c == '\'') {
        SkipString(c);
      } else if (c == '{') {
        ++depth_;
        ++at_;
      } else if (c == '}') {
        if (depth_ > 0) --depth_;
        if (depth_ < themeDepth_) themeDepth_ = 0;
        ++at_;
      } else if (kind_ == StyleSheetKind::kTailwind && StartsWith("@theme") &&
                 !IsIdentifierChar(At(at_ + 6))) {
        at_ += 6;
        pendingTheme_ = true;
      } else if (StartsWith(Marker(kind_)) && AfterBoundary() && Declare(found)) {
        seenDeclaration_ = true;
        return true;
      } else {
        if (c == '{' || c == ';') pendingTheme_ = false;
        ++at_;
      }
      if (pendingTheme_ && at_ < text_.size() && text_[at_] == '{') {
        pendingTheme_ = false;
        ++depth_;
        ++at_;
        themeDepth_ = depth_;
      }
    }
    return false;
  }

 private:
  char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
  bool StartsWith(std::string_view what) const { return text_.substr(at_, what.size()) == what; }
  bool AfterBoundary() const {
    if (at_ == 0) return true;
    const char before = text_[at_ - 1];
    return IsLineBlank(before) || before == '\n' || before == '{' || before == ';' || before == '}';
  }
  void NoteLeading(std::string_view body, std::string_view& leading) {
    if (seenDeclaration_ || !leading.empty() || body.find('\n') != std::string_view::npos) return;
    leading = TrimmedLine(body);
  }
  // After a backslash: up to six hex digits and one white space, a code
  // point, or any other character as itself. Where the escape ends.
  std::size_t Unescape(std::size_t i, std::string& out) const {
    std::uint32_t code = 0;
    std::size_t digits = 0;
    while (digits < 6 && i < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[i]))) {
      const char c = text_[i++];
      code = code * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
      ++digits;
    }
    if (digits == 0) {
      out += text_[i];
      return i + 1;
    }
    if (i < text_.size() && (IsLineBlank(text_[i]) || text_[i] == '\n')) ++i;
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) code = 0xFFFD;
    AppendUtf8(out, code);
    return i;
  }
  void SkipString(char quote) {
    ++at_;
    while (at_ < text_.size() && text_[at_] != quote && text_[at_] != '\n') {
      at_ += text_[at_] == '\\' ? 2 : 1;
    }
    ++at_;
  }
  // At a marker: "name: value;" with a comment after it on the line.
  bool Declare(Declaration& found) {
    std::size_t i = at_ + Marker(kind_).size();
    std::string identifier;
    while (i < text_.size()) {
      if (IsIdentifierChar(text_[i])) {
        identifier += text_[i++];
      } else if (text_[i] == '\\' && i + 1 < text_.size() && text_[i + 1] != '\n') {
        i = Unescape(i + 1, identifier);
      } else {
        break;
      }
    }
    while (i < text_.size() && IsLineBlank(text_[i])) ++i;
    if (identifier.empty() || At(i) != ':') {
      at_ = std::max(i, at_ + 1);
      return false;
    }
    ++i;
    const std::size_t valueStart = i;
    while (i < text_.size() && text_[i] != ';' && text_[i] != '}' && text_[i] != '\n' &&
           text_[i] != '{' && !(text_[i] == '/' && (At(i + 1) == '*' || At(i + 1) == '/'))) {
      ++i;
    }
    found.identifier = std::move(identifier);
    found.value = TrimmedLine(text_.substr(valueStart, i - valueStart));
    if (At(i) == ';') ++i;
    at_ = i;
    found.comment = {};
    while (i < text_.size() && IsLineBlank(text_[i])) ++i;
    const std::size_t lineEnd = std::min(text_.find('\n', i), text_.size());
    if (text_.substr(i, 2) == "/*") {
      const std::size_t end = text_.find("*/", i + 2);
      if (end != std::string_view::npos && end < lineEnd) {
        found.comment = TrimmedLine(text_.substr(i + 2, end - i - 2));
        at_ = end + 2;
      }
    } else if (lineComments_ && text_.substr(i, 2) == "//") {
      found.comment = TrimmedLine(text_.substr(i + 2, lineEnd - i - 2));
      at_ = lineEnd;
    }
    if (kind_ == StyleSheetKind::kTailwind) {
      if (themeDepth_ == 0 || depth_ != themeDepth_) return false;
      if (found.identifier.substr(0, kThemePrefix.size()) != kThemePrefix) return false;
      found.identifier.erase(0, kThemePrefix.size());
      if (found.identifier.empty()) return false;
    }
    return true;
  }

  StyleSheetKind kind_;
  std::string_view text_;
  bool lineComments_;
  std::size_t at_ = 0;
  std::size_t depth_ = 0;
  std::size_t themeDepth_ = 0;  // the depth inside an @theme block; 0 outside
  bool pendingTheme_ = false;   // "@theme" seen, its "{" not yet
  bool seenDeclaration_ = false;
};

std::optional<ColorValue> ColourOfValue(std::string_view value) {
  // Flags that follow a value in these languages say nothing of the colour.
  for (std::string_view flag : {"!important", "!default", "!global"}) {
    if (const std::size_t at = value.find(flag); at != std::string_view::npos) {
      value = TrimmedLine(value.substr(0, at));
    }
  }
  if (value.empty()) return std::nullopt;
  const ParsedColour parsed = ParseColour(value, BareNumber::kHex);
  if (!parsed.isColour || parsed.bare != BareReading::kNone) return std::nullopt;
  return parsed.colour;
}

}  // namespace

std::string OklchText(ColorValue colour) {
  const Triple lch = SrgbToOklch(SrgbOf(colour));
  char text[64];
  std::snprintf(text, sizeof text, "oklch(%.4f%% %.5f %.3f)", lch[0] * 100.0, lch[1],
                lch[1] < 1e-6 ? 0.0 : lch[2]);
  return text;
}

std::string WriteStyleSheet(StyleSheetKind kind, const std::vector<Favourite>& colours,
                            std::string_view paletteName, ThemeNotation notation) {
  std::string text = Comment(kind, paletteName) + "\n";
  const bool block = kind == StyleSheetKind::kCss || kind == StyleSheetKind::kTailwind;
  std::string indent;
  if (block) {
    text += kind == StyleSheetKind::kCss ? ":root {\n" : "@theme {\n";
    indent = "  ";
  }
  const std::vector<std::string> identifiers = UniqueIdentifiers(colours);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const std::string value = kind == StyleSheetKind::kTailwind && notation == ThemeNotation::kOklch
                                  ? OklchText(colours[i].colour)
                                  : FormatHtmlCode(colours[i].colour);
    text += indent;
    text += Marker(kind);
    if (kind == StyleSheetKind::kTailwind) text += kThemePrefix;
    text += identifiers[i];
    text += ": ";
    text += value;
    text += ";";
    const std::string name = CleanName(colours[i].name);
    if (!name.empty() && (name != identifiers[i] || IsUnnamedIdentifier(name, colours[i].colour))) {
      text += " ";
      text += Comment(kind, name);
    }
    text += "\n";
  }
  if (block) text += "}\n";
  return text;
}

FormatRead ReadStyleSheet(StyleSheetKind kind, std::string_view text) {
  FormatRead read;
  read.palettes.emplace_back();
  PaletteFromFile& palette = read.palettes.back();
  SheetScanner scanner(kind, WithoutByteOrderMark(text), false);
  Declaration found;
  std::string_view leading;
  while (scanner.Next(found, leading)) {
    const auto colour = ColourOfValue(found.value);
    if (!colour) continue;
    std::string name(found.comment.empty() ? found.identifier : found.comment);
    if (found.comment.empty() &&
        (IsUnnamedIdentifier(name, *colour) || ColourFromHtml(name) == *colour)) {
      name.clear();
    }
    palette.colours.push_back({*colour, std::move(name)});
  }
  palette.name = leading;
  return read;
}

std::size_t CountColourDeclarations(StyleSheetKind kind, std::string_view text) {
  // A Sass or Less file's line comments may hold anything, a CSS declaration
  // too; a CSS file holds "//" only where no colour is.
  SheetScanner scanner(kind, WithoutByteOrderMark(text), true);
  Declaration found;
  std::string_view leading;
  std::size_t count = 0;
  while (scanner.Next(found, leading)) {
    if (ColourOfValue(found.value)) ++count;
  }
  return count;
}

}  // namespace quorvel
