#include "colour/colour_template.h"

#include <array>

#include "colour/colour_vision.h"
#include "colour/numeric_notations.h"

namespace quorvel {

namespace {

using Piece = ColourTemplate::Piece;

enum Kind : std::int32_t {
  kLiteral,
  kDecimal,
  kHexLower,
  kHexUpper,
  kFraction,
  kHtml,
  kX,
  kY,
  kNotation,
  kNumeric,
  kComponent,
  kSimulated,
};

struct SimulatedToken {
  std::string_view name;
  Vision vision;
};
// The HTML code of the colour as seen at full severity.
constexpr std::array kSimulatedTokens{
    SimulatedToken{"protan", Vision::kProtan},
    SimulatedToken{"deutan", Vision::kDeutan},
    SimulatedToken{"tritan", Vision::kTritan},
    SimulatedToken{"achroma", Vision::kAchroma},
};

// Longer than anyone types; keeps a pasted book from becoming a menu item.
constexpr std::size_t kLongest = 4096;
constexpr std::int32_t kDefaultDecimals = 3;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::int32_t ChannelOf(char c) {
  switch (c) {
    case 'R':
    case 'r': return 0;
    case 'G':
    case 'g': return 1;
    case 'B':
    case 'b': return 2;
    default: return -1;
  }
}

std::int32_t ChannelByte(ColorValue colour, std::int32_t channel) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(colour) >> (8 * channel)) & 0xFFu);
}

// A name without braces or inside them; false when no token has it.
bool NameToken(std::string_view name, Piece& piece) {
  if (name.size() == 1 || name.size() == 2) {
    const std::int32_t channel = ChannelOf(name[0]);
    const bool upper = name[0] >= 'A' && name[0] <= 'Z';
    if (channel >= 0) {
      piece.channel = channel;
      if (name.size() == 1) {
        piece.kind = upper ? kDecimal : kFraction;
        piece.decimals = kDefaultDecimals;
        return true;
      }
      if (upper && (name[1] == 'x' || name[1] == 'X')) {
        piece.kind = name[1] == 'x' ? kHexLower : kHexUpper;
        return true;
      }
      return false;
    }
  }
  if (name == "hex")
    piece.kind = kHtml;
  else if (name == "x")
    piece.kind = kX;
  else if (name == "y")
    piece.kind = kY;
  else
    return false;
  return true;
}

// Inside braces: a notation's key, or space.component.
bool BracedToken(std::string_view name, Piece& piece) {
  if (NameToken(name, piece)) return true;
  for (const SimulatedToken& token : kSimulatedTokens) {
    if (token.name == name) {
      piece.kind = kSimulated;
      piece.channel = static_cast<std::int32_t>(token.vision);
      return true;
    }
  }
  const auto notations = AllNotations();
  for (std::size_t i = 0; i < notations.size(); ++i) {
    if (notations[i].key == name) {
      piece.kind = kNotation;
      piece.notation = static_cast<std::int32_t>(i);
      return true;
    }
  }
  const auto numeric = NumericNotations();
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) {
    // A space's name stands for its whole notation: %{oklch}.
    for (std::size_t i = 0; i < numeric.size(); ++i) {
      if (numeric[i].space == name) {
        piece.kind = kNumeric;
        piece.notation = static_cast<std::int32_t>(i);
        return true;
      }
    }
    return false;
  }
  for (std::size_t i = 0; i < numeric.size(); ++i) {
    if (numeric[i].space != name.substr(0, dot)) continue;
    for (std::int32_t c = 0; c < numeric[i].count; ++c) {
      if (name.substr(dot + 1) == numeric[i].components[c].name) {
        piece.kind = kComponent;
        piece.notation = static_cast<std::int32_t>(i);
        piece.component = c;
        return true;
      }
    }
  }
  return false;
}

// ".N" after a fraction token; the digits run to the first non-digit.
bool TakeDecimals(std::string_view text, std::size_t& i, Piece& piece) {
  if (piece.kind != kFraction || i + 1 >= text.size() || text[i] != '.' || text[i + 1] < '0' ||
      text[i + 1] > '9') {
    return true;
  }
  std::size_t j = i + 1;
  std::int32_t decimals = 0;
  while (j < text.size() && text[j] >= '0' && text[j] <= '9' && decimals < 100) {
    decimals = decimals * 10 + (text[j] - '0');
    ++j;
  }
  if (j - i - 1 > 1 || decimals > 9) return false;
  piece.decimals = decimals;
  i = j;
  return true;
}

ColourTemplate Failed(std::string_view reason, std::string_view token, std::size_t at) {
  ColourTemplate result;
  result.error = JoinTexts({reason, token});
  result.errorPosition = static_cast<std::int32_t>(at + 1);
  return result;
}

void AppendHex(Text& out, std::int32_t byte, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  out.push_back(digits[(byte >> 4) & 0xF]);
  out.push_back(digits[byte & 0xF]);
}

}  // namespace

ColourTemplate CompileTemplate(std::string_view text) {
  if (text.empty()) return Failed("模板为空", "", 0);
  if (text.size() > kLongest) return Failed("模板太长", "", kLongest);
  ColourTemplate result;
  Text literal;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '%') {
      literal.push_back(c);
      ++i;
      continue;
    }
    const std::size_t start = i;
    ++i;
    if (i >= text.size()) return Failed("末尾的 % 后缺少记号", "", start);
    if (text[i] == '%') {
      literal.push_back('%');
      ++i;
      continue;
    }
    Piece piece;
    if (text[i] == '{') {
      std::size_t j = i + 1;
      // Names are ASCII; a double-byte character's second byte may look like "}".
      while (j < text.size() && text[j] != '}')
        j += static_cast<unsigned char>(text[j]) >= 0x80 ? 2 : 1;
      if (j >= text.size()) return Failed("缺少 } : ", text.substr(start, 24), start);
      const std::string_view name = text.substr(i + 1, j - i - 1);
      std::size_t k = 0;
      const bool fraction = name.size() >= 1 && ChannelOf(name[0]) >= 0 && name[0] >= 'a' &&
                            (name.size() == 1 || name[1] == '.');
      if (fraction) {
        // %{r.3}: the decimals are part of the name.
        NameToken(name.substr(0, 1), piece);
        k = 1;
        if (!TakeDecimals(name, k, piece) || k != name.size()) {
          return Failed("小数位数只能是 0 到 9: ", text.substr(start, j + 1 - start), start);
        }
      } else if (!BracedToken(name, piece)) {
        return Failed("未知记号 ", text.substr(start, j + 1 - start), start);
      }
      i = j + 1;
    } else {
      std::size_t j = i;
      while (j < text.size() && IsLetter(text[j])) ++j;
      const std::string_view name = text.substr(i, j - i);
      if (name.empty()) return Failed("未知记号 ", text.substr(start, 2), start);
      if (!NameToken(name, piece)) return Failed("未知记号 ", text.substr(start, j - start), start);
      if (!TakeDecimals(text, j, piece)) {
        return Failed("小数位数只能是 0 到 9: ", text.substr(start, j + 3 - start), start);
      }
      i = j;
    }
    if (!literal.empty()) {
      Piece plain;
      plain.literal = std::move(literal);
      result.pieces.push_back(std::move(plain));
      literal.clear();
    }
    result.pieces.push_back(piece);
  }
  if (!literal.empty()) {
    Piece plain;
    plain.literal = std::move(literal);
    result.pieces.push_back(std::move(plain));
  }
  result.ok = true;
  return result;
}

Text ExpandTemplate(const ColourTemplate& compiled, const Pick& pick) {
  Text out;
  if (!compiled.ok) return out;
  for (const Piece& p : compiled.pieces) {
    switch (p.kind) {
      case kLiteral: out += p.literal; break;
      case kDecimal: out += IntegerText(ChannelByte(pick.colour, p.channel)); break;
      case kHexLower: AppendHex(out, ChannelByte(pick.colour, p.channel), false); break;
      case kHexUpper: AppendHex(out, ChannelByte(pick.colour, p.channel), true); break;
      case kFraction:
        out += DecimalText(ChannelByte(pick.colour, p.channel) / 255.0, p.decimals, true);
        break;
      case kHtml: out += FormatHtmlCode(pick.colour & 0xFFFFFF); break;
      case kX: out += IntegerText(pick.x); break;
      case kY: out += IntegerText(pick.y); break;
      case kNotation:
        out += AllNotations()[static_cast<std::size_t>(p.notation)].format(pick);
        break;
      case kNumeric:
        out += FormatNumeric(NumericNotations()[static_cast<std::size_t>(p.notation)], pick.colour);
        break;
      case kComponent:
        out += FormatComponent(NumericNotations()[static_cast<std::size_t>(p.notation)],
                               pick.colour, p.component);
        break;
      case kSimulated:
        out += FormatHtmlCode(SimulateVision(pick.colour, static_cast<Vision>(p.channel)));
        break;
      default: break;
    }
  }
  return out;
}

namespace {

// The character (a double-byte character counts once) where a bad template's
// token starts, from 1.
std::int32_t ErrorColumn(std::string_view text, std::int32_t position) {
  std::int32_t column = 1;
  for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(position) && i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x81) ++i;  // a double-byte character
    ++column;
  }
  return column;
}

}  // namespace

TemplateResult FormatTemplate(std::string_view text, const Pick& pick) {
  const ColourTemplate compiled = CompileTemplate(text);
  if (compiled.ok) return {true, ExpandTemplate(compiled, pick)};
  // An empty or overlong template has no one place to point at.
  if (text.empty() || text.size() > kLongest) return {false, compiled.error};
  return {false,
          JoinTexts({compiled.error, "（第 ",
                     IntegerText(ErrorColumn(text, compiled.errorPosition)), " 个字符处）"})};
}

}  // namespace quorvel
