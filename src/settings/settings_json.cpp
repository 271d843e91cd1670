#include "settings/settings_json.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

namespace quorvel {
namespace {

// The file is read in two steps. A scanner of our own checks the whole text
// against JSON's grammar, says where it first fails, and finds each top-level
// key and the bytes of its value; it decodes nothing. Then the JSON library
// decodes the values of the keys this version knows, one at a time, so that a
// value it refuses (a number past a double's range) is one value left out, not
// a bad file. The values of unknown keys are never decoded: they are kept and
// written back token for token, in time linear in the file's size.

// A sorted object, not the order-keeping one whose every insertion looks
// through the whole object. The top-level object, whose order matters, is
// laid out here; inside it every object written ("colour" before "name",
// "name" before "template") is in sorted order anyway. One instance of the
// library's templates: it is most of the program's growth.
using Json = nlohmann::json;

// Deeper values only come from a broken or hostile file.
constexpr int kDepthLimit = 32;
constexpr std::size_t kKeyLimitBytes = 64;
constexpr std::size_t kTemplateLimit = 100;
constexpr std::size_t kTemplateTextLimitBytes = 4096;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class Token : unsigned char {
  ObjectStart,
  ObjectEnd,
  ArrayStart,
  ArrayEnd,
  Colon,
  Comma,
  String,
  Number,
  Literal,     // true, false, null
  OutOfRange,  // NaN, Infinity, -Infinity: not JSON, but what some writers give for a number
  End,
  Bad,
};

// Splits JSON text into tokens and checks each one as the JSON library would:
// strict numbers, strings of valid UTF-8 without control characters, known
// escapes and paired surrogates. A lexer is a small value: copy it to look ahead.
class Lexer {
 public:
  explicit Lexer(std::string_view text, std::size_t at = 0) : text_(text), at_(at) {}

  // The next token; Begin() and End() give its bytes, or for Bad where the fault is.
  Token Next() {
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
    begin_ = at_;
    if (at_ == text_.size()) return Token::End;
    switch (text_[at_]) {
      case '{': return Single(Token::ObjectStart);
      case '}': return Single(Token::ObjectEnd);
      case '[': return Single(Token::ArrayStart);
      case ']': return Single(Token::ArrayEnd);
      case ':': return Single(Token::Colon);
      case ',': return Single(Token::Comma);
      case '"': return StringToken();
      case 't': return Word("true", Token::Literal);
      case 'f': return Word("false", Token::Literal);
      case 'n': return Word("null", Token::Literal);
      case 'N': return Word("NaN", Token::OutOfRange);
      case 'I': return Word("Infinity", Token::OutOfRange);
      case '-':
        if (text_.substr(at_ + 1, 1) == "I") return Word("-Infinity", Token::OutOfRange);
        return NumberToken();
      default:
        if (IsDigit(text_[at_])) return NumberToken();
        return Token::Bad;
    }
  }
  std::size_t Begin() const { return begin_; }
  std::size_t End() const { return at_; }
  std::string_view Text() const { return text_.substr(begin_, at_ - begin_); }
  bool HadEscape() const { return escaped_; }  // of the last string

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  Token Single(Token token) {
    ++at_;
    return token;
  }
  Token Fault(std::size_t at) {
    begin_ = at;
    return Token::Bad;
  }
  Token Word(std::string_view word, Token token) {
    if (text_.substr(at_, word.size()) != word) return Fault(at_);  // at the word's start
    at_ += word.size();
    return token;
  }
  std::size_t Digits() {
    const std::size_t first = at_;
    while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    return at_ - first;
  }
  bool Take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  Token NumberToken() {
    Take('-');
    if (!Take('0') && Digits() == 0) return Fault(at_);
    if (Take('.') && Digits() == 0) return Fault(at_);
    if (Take('e') || Take('E')) {
      if (!Take('+')) Take('-');
      if (Digits() == 0) return Fault(at_);
    }
    return Token::Number;
  }
  // The code unit of a \uXXXX escape at at_ (past the backslash and the u), or -1.
  int CodeUnit() {
    if (text_.size() - at_ < 4) return -1;
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexDigit(text_[at_ + i]);
      if (digit < 0) return -1;
      unit = unit * 16 + digit;
    }
    at_ += 4;
    return unit;
  }
  Token StringToken() {
    escaped_ = false;
    ++at_;
    while (at_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') return Single(Token::String);
      if (c < 0x20) return Fault(at_);
      if (c >= 0x80) {
        const std::size_t length = Utf8SequenceLength(text_.substr(at_));
        if (length == 0) return Fault(at_);
        at_ += length;
        continue;
      }
      if (c != '\\') {
        ++at_;
        continue;
      }
      escaped_ = true;
      const std::size_t escape = at_++;
      if (at_ == text_.size()) return Fault(escape);
      const char kind = text_[at_++];
      if (kind != 'u') {
        if (std::string_view("\"\\/bfnrt").find(kind) == std::string_view::npos) {
          return Fault(escape);
        }
        continue;
      }
      const int unit = CodeUnit();
      if (unit < 0) return Fault(escape);
      if (unit >= 0xDC00 && unit <= 0xDFFF) return Fault(escape);  // a low half alone
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        if (!Take('\\') || !Take('u')) return Fault(escape);
        const int low = CodeUnit();
        if (low < 0xDC00 || low > 0xDFFF) return Fault(escape);
      }
    }
    return Fault(at_);  // not closed
  }

  std::string_view text_;
  std::size_t at_;
  std::size_t begin_ = 0;
  bool escaped_ = false;
};

// Checks one whole value whose first token the lexer has just given, nested in
// `depth` containers already, and leaves the lexer at its last token. Returns
// false at a fault, with the lexer's Begin() at it.
bool CheckValue(Lexer& lexer, Token token, int depth) {
  std::array<bool, kDepthLimit> isObject{};  // the containers open inside this value
  int open = 0;
  const auto key = [&] {  // a key and its colon, then the value's first token
    if (lexer.Next() != Token::String) return false;
    if (lexer.Next() != Token::Colon) return false;
    token = lexer.Next();
    return true;
  };
  while (true) {
    // A value starts at `token`.
    switch (token) {
      case Token::ObjectStart:
      case Token::ArrayStart: {
        if (depth + open >= kDepthLimit) return false;
        const bool object = token == Token::ObjectStart;
        isObject[open++] = object;
        token = lexer.Next();
        if (token == (object ? Token::ObjectEnd : Token::ArrayEnd)) {
          --open;
          break;  // an empty container is a whole value
        }
        if (object) {
          if (token != Token::String || lexer.Next() != Token::Colon) return false;
          token = lexer.Next();
        }
        continue;
      }
      case Token::Number:
      case Token::OutOfRange:
      case Token::String:
      case Token::Literal: break;
      default: return false;
    }
    // A value has ended: close what it ends, up to the next one.
    bool more = false;
    while (open > 0 && !more) {
      const Token next = lexer.Next();
      if (next == Token::Comma) {
        if (isObject[open - 1]) {
          if (!key()) return false;
        } else {
          token = lexer.Next();
        }
        more = true;
      } else if (next == (isObject[open - 1] ? Token::ObjectEnd : Token::ArrayEnd)) {
        --open;
      } else {
        return false;
      }
    }
    if (!more) return true;
  }
}

// True when the JSON library would refuse the number: past a double's range.
bool LibraryRefuses(const Lexer& number, Token token) {
  if (token == Token::OutOfRange) return true;
  const std::string_view text = number.Text();
  // Below 300 characters without an exponent, a number is at most 10^300.
  if (text.size() < 300 && text.find_first_of("eE") == std::string_view::npos) return false;
  return !std::isfinite(std::strtod(std::string(text).c_str(), nullptr));
}

// The value's tokens without the white space between them, or laid out as the
// JSON library lays out with two spaces, starting at `level`.
void LayOut(std::string& out, std::string_view value, bool pretty, int level) {
  const auto newLine = [&] {
    if (!pretty) return;
    out += '\n';
    out.append(static_cast<std::size_t>(level) * 2, ' ');
  };
  Lexer lexer(value);
  for (Token token = lexer.Next(); token != Token::End && token != Token::Bad;
       token = lexer.Next()) {
    switch (token) {
      case Token::ObjectStart:
      case Token::ArrayStart: {
        out += lexer.Text();
        Lexer ahead = lexer;
        const Token next = ahead.Next();
        if (next == Token::ObjectEnd || next == Token::ArrayEnd) {
          out += ahead.Text();
          lexer = ahead;
        } else {
          ++level;
          newLine();
        }
        break;
      }
      case Token::ObjectEnd:
      case Token::ArrayEnd:
        --level;
        newLine();
        out += lexer.Text();
        break;
      case Token::Comma:
        out += ',';
        newLine();
        break;
      case Token::Colon: out += pretty ? ": " : ":"; break;
      default: out += lexer.Text(); break;
    }
  }
}

// True when the text is one JSON value that fits inside the top-level object.
bool IsNestedValue(std::string_view text) {
  Lexer lexer(text);
  return CheckValue(lexer, lexer.Next(), 1) && lexer.Next() == Token::End;
}

// Decodes a value checked before; a number the library would refuse becomes
// {}, which no known key takes, so it is left out and counted where it stands.
Json Decode(std::string_view value) {
  std::string mended;
  std::size_t copied = 0;
  Lexer lexer(value);
  for (Token token = lexer.Next(); token != Token::End && token != Token::Bad;
       token = lexer.Next()) {
    if ((token == Token::Number || token == Token::OutOfRange) && LibraryRefuses(lexer, token)) {
      mended.append(value.substr(copied, lexer.Begin() - copied)).append("{}");
      copied = lexer.End();
    }
  }
  if (copied > 0) {
    mended.append(value.substr(copied));
    value = mended;
  }
  return Json::parse(value.begin(), value.end(), nullptr, false);
}

// The first byte that shows the text is not UTF-8: a UTF-16 file (a zero in
// every other byte of its ASCII), or a byte outside a valid sequence (GBK).
std::optional<std::size_t> EncodingFault(std::string_view text) {
  if (text.size() >= 2 && (text[0] == '\0') != (text[1] == '\0')) return text[0] == '\0' ? 0 : 1;
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(text.substr(i));
    if (length == 0) return i;
    i += length;
  }
  return std::nullopt;
}

// The line and column, 1-based, of a byte of valid UTF-8 text: lines end at LF,
// CR LF or a lone CR; a column is a character; the byte order mark is none.
void Locate(std::string_view text, std::size_t offset, ParsedSettings& parsed) {
  std::size_t line = 1, column = 1;
  std::size_t i = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  for (; i < offset && i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++line;
      column = 1;
    } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++column;
    }
  }
  parsed.errorLine = line;
  parsed.errorColumn = column;
}

enum KnownKey : std::size_t {
  kFormat,
  kHistory,
  kFavourites,
  kHoldOverOwnWindows,
  kNotationsShown,
  kDefaultNotation,
  kTemplates,
  kContrastReference,
  kSampleSize,
  kPalettes,
  kPaletteWindow,
  kAreaColourCount,
  kPaletteWindowList,
  kKnownKeys
};
constexpr std::array<std::string_view, kKnownKeys> kKnownNames = {"format",
                                                                  "history",
                                                                  "favourites",
                                                                  "hold_over_own_windows",
                                                                  "notations_shown",
                                                                  "default_notation",
                                                                  "templates",
                                                                  "contrast_reference",
                                                                  "sample_size",
                                                                  "palettes",
                                                                  "palette_window",
                                                                  "area_colour_count",
                                                                  "palette_window_list"};

std::optional<std::size_t> Known(std::string_view key) {
  for (std::size_t i = 0; i < kKnownKeys; ++i) {
    if (kKnownNames[i] == key) return i;
  }
  return std::nullopt;
}

// The readers below take one value each and count it when it is left out.
class Reader {
 public:
  explicit Reader(std::size_t& ignored) : ignored_(ignored) {}

  std::optional<ColorValue> Colour(const Json& value) {
    if (value.is_string()) {
      if (auto colour = ColourFromHtml(value.get_ref<const std::string&>())) return colour;
    }
    return Ignore<ColorValue>();
  }

  std::optional<bool> Boolean(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    return Ignore<bool>();
  }

  std::optional<std::string> Key(const Json& value) {
    if (value.is_string()) {
      const auto& key = value.get_ref<const std::string&>();
      if (!key.empty() && key.size() <= kKeyLimitBytes) return key;
    }
    return Ignore<std::string>();
  }

  std::optional<int> AreaColourCount(const Json& value) {
    if (value.is_number_integer()) {
      const auto count = value.get<std::int64_t>();
      if (count >= kFewestDominantColours && count <= kMostDominantColours) {
        return static_cast<int>(count);
      }
    }
    return Ignore<int>();
  }

  std::optional<int> SampleSize(const Json& value) {
    if (value.is_number_integer()) {
      const auto size = value.get<std::int64_t>();
      if (size >= 0 && size <= 9 && IsSampleSize(static_cast<int>(size))) {
        return static_cast<int>(size);
      }
    }
    return Ignore<int>();
  }

  std::optional<Favourite> FavouriteEntry(const Json& value) {
    if (value.is_object()) {
      const auto colour = value.find("colour");
      const auto name = value.find("name");
      const bool nameFits = name == value.end() || name->is_string();
      if (colour != value.end() && nameFits) {
        if (auto packed = Colour(*colour)) {
          return Favourite{
              *packed, name == value.end() ? "" : CleanName(name->get_ref<const std::string&>())};
        }
        return std::nullopt;  // counted as the colour
      }
    }
    return Ignore<Favourite>();
  }

  std::optional<UserTemplate> Template(const Json& value) {
    if (value.is_object()) {
      const auto name = value.find("name");
      const auto text = value.find("template");
      if (name != value.end() && name->is_string() && text != value.end() && text->is_string() &&
          text->get_ref<const std::string&>().size() <= kTemplateTextLimitBytes) {
        std::string cleanName = CleanName(name->get_ref<const std::string&>());
        if (!cleanName.empty()) return UserTemplate{cleanName, text->get<std::string>()};
      }
    }
    return Ignore<UserTemplate>();
  }

  // A palette's colour: "#0C2238", or an object as a favourite's.
  std::optional<Favourite> PaletteColour(const Json& value) {
    if (value.is_string()) {
      if (auto colour = Colour(value)) return Favourite{*colour, ""};
      return std::nullopt;
    }
    return FavouriteEntry(value);
  }

  std::optional<WindowPlace> Place(const Json& value) {
    if (value.is_object()) {
      WindowPlace place;
      bool whole = true;
      for (const auto& [key, field] :
           {std::pair{"x", &place.x}, std::pair{"y", &place.y}, std::pair{"width", &place.width},
            std::pair{"height", &place.height}}) {
        const auto found = value.find(key);
        if (found == value.end() || !found->is_number_integer() ||
            std::llabs(found->get<std::int64_t>()) > kWindowCoordinateLimit) {
          whole = false;
          break;
        }
        *field = static_cast<int>(found->get<std::int64_t>());
      }
      if (whole && IsWindowPlace(place)) return place;
    }
    return Ignore<WindowPlace>();
  }

  // Each element through the reader; a value that is not an array counts once.
  template <typename ReadOne>
  bool EachOf(const Json& value, ReadOne readOne) {
    if (!value.is_array()) {
      ++ignored_;
      return false;
    }
    for (const Json& element : value) readOne(element);
    return true;
  }

  void Count() { ++ignored_; }

 private:
  template <typename T>
  std::optional<T> Ignore() {
    ++ignored_;
    return std::nullopt;
  }
  std::size_t& ignored_;
};

// A palette written by hand may have no id, or one another palette has: it
// gets one made from its name, the same at every read, so that a change this
// process made to it still finds it when the file is read again before its
// write.
std::string MadeId(const Settings& s, std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  const auto mix = [&](std::string_view bytes) {
    for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  };
  mix(name);
  while (true) {
    std::string id = "n";
    for (int shift = 60; shift >= 0; shift -= 4) id += "0123456789abcdef"[(hash >> shift) & 0xF];
    if (!FindPalette(s, id)) return id;
    mix("+");
  }
}

// One palette: a bad one (not an object, no name) or one past the limit is
// left out and counted; a bad colour in it is left out alone; a name another
// palette has is made unique rather than lose the palette.
void ReadPalette(const Json& value, Reader& read, Settings& s) {
  const auto name = value.is_object() ? value.find("name") : Json::const_iterator();
  if (!value.is_object() || name == value.end() || !name->is_string() ||
      CleanName(name->get_ref<const std::string&>()).empty() ||
      s.palettes.size() >= kPalettesLimit) {
    read.Count();
    return;
  }
  Palette palette;
  palette.name = UniquePaletteName(s, name->get_ref<const std::string&>());
  const auto id = value.find("id");
  if (id != value.end() && id->is_string() && !id->get_ref<const std::string&>().empty() &&
      id->get_ref<const std::string&>().size() <= kPaletteIdLimitBytes &&
      !FindPalette(s, id->get_ref<const std::string&>())) {
    palette.id = id->get<std::string>();
  } else {
    if (id != value.end()) read.Count();
    palette.id = MadeId(s, palette.name);
  }
  const auto colours = value.find("colours");
  if (colours != value.end()) {
    // As AddToPalette would take them, found by a hash: a full file is 65,536 colours.
    std::unordered_map<ColorValue, std::size_t> at;
    read.EachOf(*colours, [&](const Json& element) {
      auto colour = read.PaletteColour(element);
      if (!colour) return;
      const auto [found, added] = at.try_emplace(colour->colour, palette.colours.size());
      if (!added) {
        std::string& kept = palette.colours[found->second].name;
        if (kept.empty()) kept = std::move(colour->name);
      } else if (palette.colours.size() < kPaletteColoursLimit) {
        palette.colours.push_back(std::move(*colour));
      } else {
        at.erase(found);
        read.Count();
      }
    });
  }
  s.palettes.push_back(std::move(palette));
}

void ReadKnown(KnownKey key, const Json& value, Reader& read, Settings& s) {
  switch (key) {
    case kFormat:
      // Any version is read: what this one knows it takes, the rest it keeps.
      if (!value.is_number_integer()) read.Count();
      break;
    case kHistory:
      read.EachOf(value, [&](const Json& element) {
        const auto colour = read.Colour(element);
        if (!colour || s.history.size() == kHistoryLimit) return;
        if (std::find(s.history.begin(), s.history.end(), *colour) == s.history.end()) {
          s.history.push_back(*colour);
        }
      });
      break;
    case kFavourites:
      read.EachOf(value, [&](const Json& element) {
        if (auto favourite = read.FavouriteEntry(element)) {
          Apply(s, change::AddFavourite{*favourite});
        }
      });
      break;
    case kHoldOverOwnWindows:
      if (auto on = read.Boolean(value)) s.holdOverOwnWindows = *on;
      break;
    case kNotationsShown: {
      std::vector<std::string> keys;
      std::unordered_set<std::string> seen;
      if (read.EachOf(value, [&](const Json& element) {
            auto notation = read.Key(element);
            if (notation && seen.insert(*notation).second) keys.push_back(std::move(*notation));
          })) {
        s.notationsShown = std::move(keys);
      }
      break;
    }
    case kDefaultNotation:
      if (auto notation = read.Key(value)) s.defaultNotation = std::move(notation);
      break;
    case kTemplates:
      read.EachOf(value, [&](const Json& element) {
        auto entry = read.Template(element);
        if (entry && s.templates.size() < kTemplateLimit) s.templates.push_back(std::move(*entry));
      });
      break;
    case kContrastReference:
      if (!value.is_null()) s.contrastReference = read.Colour(value);
      break;
    case kSampleSize:
      if (auto size = read.SampleSize(value)) s.sampleSize = *size;
      break;
    case kAreaColourCount:
      if (auto count = read.AreaColourCount(value)) s.areaColourCount = *count;
      break;
    case kPalettes:
      read.EachOf(value, [&](const Json& element) { ReadPalette(element, read, s); });
      break;
    case kPaletteWindow:
      if (auto place = read.Place(value)) s.paletteWindow = place;
      break;
    case kPaletteWindowList:
      if (auto list = read.Key(value)) s.paletteWindowList = std::move(list);
      break;
    case kKnownKeys: break;
  }
}

// Names seen so far, each with the number it was first given, in one block of
// memory: a node a name (the standard unordered map) costs more than the rest
// of reading a file of 96,000 keys.
class NameIndex {
 public:
  explicit NameIndex(std::size_t most) : slots_(std::bit_ceil(most * 2 + 1)) {}
  // The name's number, and whether it is new: then it takes this number. The
  // name's bytes must outlive the index.
  std::pair<std::size_t, bool> Add(std::string_view name, std::size_t number) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = std::hash<std::string_view>{}(name)&mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.number == kEmpty) {
        slot = {name, number};
        return {number, true};
      }
      if (slot.name == name) return {slot.number, false};
    }
  }

 private:
  static constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);
  struct Slot {
    std::string_view name;
    std::size_t number = kEmpty;
  };
  std::vector<Slot> slots_;
};

// One member of the top-level object, as bytes of the text.
struct Member {
  std::string_view key;  // with its quotes
  bool keyEscaped;
  std::string_view value;
};

// A key's name: the bytes inside its quotes, decoded by the library when it
// has escapes.
std::string KeyName(const Member& member) {
  if (!member.keyEscaped) return std::string(member.key.substr(1, member.key.size() - 2));
  const Json name = Json::parse(member.key.begin(), member.key.end(), nullptr, false);
  return name.is_string() ? name.get<std::string>() : std::string();
}

// Checks the whole text and finds the members of its top-level object.
// Returns the offset of the first fault, if any.
std::optional<std::size_t> ReadMembers(std::string_view text, std::size_t start,
                                       std::vector<Member>& members) {
  Lexer lexer(text, start);
  if (lexer.Next() != Token::ObjectStart) return lexer.Begin();
  Token token = lexer.Next();
  if (token != Token::ObjectEnd) {
    while (true) {
      if (token != Token::String) return lexer.Begin();
      Member member{lexer.Text(), lexer.HadEscape(), {}};
      if (lexer.Next() != Token::Colon) return lexer.Begin();
      token = lexer.Next();
      const std::size_t begin = lexer.Begin();
      if (!CheckValue(lexer, token, 1)) return lexer.Begin();
      member.value = text.substr(begin, lexer.End() - begin);
      members.push_back(member);
      token = lexer.Next();
      if (token == Token::ObjectEnd) break;
      if (token != Token::Comma) return lexer.Begin();
      token = lexer.Next();
    }
  }
  if (lexer.Next() != Token::End) return lexer.Begin();
  return std::nullopt;
}

// The last value of each known key, and each unknown key at its first place
// with its last value, as the library's object kept them.
void SortMembers(const std::vector<Member>& members,
                 std::array<std::optional<std::string_view>, kKnownKeys>& known,
                 Settings& settings) {
  settings.unknown.reserve(members.size());  // never moves: the index views its names
  NameIndex unknownAt(members.size());
  for (const Member& member : members) {
    std::string name = KeyName(member);
    if (const auto key = Known(name)) {
      known[*key] = member.value;
      continue;
    }
    std::string compact;
    LayOut(compact, member.value, false, 0);
    const std::size_t next = settings.unknown.size();
    settings.unknown.emplace_back(std::move(name), std::move(compact));
    const auto [at, added] = unknownAt.Add(settings.unknown.back().first, next);
    if (!added) {
      settings.unknown[at].second = std::move(settings.unknown.back().second);
      settings.unknown.pop_back();
    }
  }
}

void AppendQuoted(std::string& out, std::string_view key) {
  const bool plain = std::all_of(key.begin(), key.end(), [](char c) {
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';  // bytes past ASCII are negative
  });
  if (plain) {
    out.append(1, '"').append(key).append(1, '"');
  } else {
    out += Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

std::string Compact(const Json& value) {
  // Names are clean UTF-8; a caller's raw bytes become U+FFFD rather than an exception.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The known keys in the order written, each with its value as compact JSON.
std::vector<std::pair<std::string_view, std::string>> KnownMembers(const Settings& s) {
  std::vector<std::pair<std::string_view, std::string>> members;
  members.emplace_back("format", Compact(kSettingsFormat));
  Json history = Json::array();
  for (ColorValue colour : s.history) history.push_back(FormatHtmlCode(colour));
  members.emplace_back("history", Compact(history));
  Json favourites = Json::array();
  for (const Favourite& favourite : s.favourites) {
    Json entry = {{"colour", FormatHtmlCode(favourite.colour)}};
    if (!favourite.name.empty()) entry["name"] = favourite.name;
    favourites.push_back(std::move(entry));
  }
  members.emplace_back("favourites", Compact(favourites));
  members.emplace_back("hold_over_own_windows", Compact(s.holdOverOwnWindows));
  if (s.notationsShown) members.emplace_back("notations_shown", Compact(*s.notationsShown));
  if (s.defaultNotation) members.emplace_back("default_notation", Compact(*s.defaultNotation));
  Json templates = Json::array();
  for (const UserTemplate& entry : s.templates) {
    templates.push_back({{"name", entry.name}, {"template", entry.text}});
  }
  members.emplace_back("templates", Compact(templates));
  if (s.contrastReference)
    members.emplace_back("contrast_reference", Compact(FormatHtmlCode(*s.contrastReference)));
  members.emplace_back("sample_size", Compact(s.sampleSize));
  // Written only once chosen, so a file without it reads as before.
  if (s.areaColourCount != kDefaultDominantColours) {
    members.emplace_back("area_colour_count", Compact(s.areaColourCount));
  }
  if (!s.palettes.empty()) {
    Json palettes = Json::array();
    for (const Palette& palette : s.palettes) {
      Json colours = Json::array();
      for (const Favourite& colour : palette.colours) {
        if (colour.name.empty()) {
          colours.push_back(FormatHtmlCode(colour.colour));  // the short form: most have no name
        } else {
          colours.push_back({{"colour", FormatHtmlCode(colour.colour)}, {"name", colour.name}});
        }
      }
      palettes.push_back(
          {{"colours", std::move(colours)}, {"id", palette.id}, {"name", palette.name}});
    }
    members.emplace_back("palettes", Compact(palettes));
  }
  if (s.paletteWindow) {
    const WindowPlace& place = *s.paletteWindow;
    members.emplace_back(
        "palette_window",
        Compact(
            {{"height", place.height}, {"width", place.width}, {"x", place.x}, {"y", place.y}}));
  }
  if (s.paletteWindowList)
    members.emplace_back("palette_window_list", Compact(*s.paletteWindowList));
  return members;
}

}  // namespace

ParsedSettings ParseSettings(std::string_view text) {
  ParsedSettings parsed;
  const auto fail = [&](std::size_t offset) {
    parsed.bad = true;
    Locate(text, offset, parsed);
    return parsed;
  };
  if (text.size() > kSettingsSizeLimit) {
    parsed.bad = parsed.tooLarge = true;
    return parsed;
  }
  if (const auto fault = EncodingFault(text)) {
    parsed.notUtf8 = true;
    // The place is only meaningful in the part before the fault, which is UTF-8.
    return fail(*fault);
  }
  std::vector<Member> members;
  members.reserve(text.size() / 16);  // about one a line of a wide file
  const std::size_t start = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  if (const auto fault = ReadMembers(text, start, members)) return fail(*fault);
  std::array<std::optional<std::string_view>, kKnownKeys> known;
  Settings read;
  SortMembers(members, known, read);

  Reader reader(parsed.ignored);
  for (std::size_t key = 0; key < kKnownKeys; ++key) {
    if (known[key]) ReadKnown(static_cast<KnownKey>(key), Decode(*known[key]), reader, read);
  }
  parsed.settings = std::move(read);
  return parsed;
}

FormattedSettings FormatSettings(const Settings& s) {
  // Each unknown key once, at its first place with its last value, as the
  // library's object kept them; a known name or a broken value is left out.
  std::vector<std::pair<const std::string*, const std::string*>> unknown;
  unknown.reserve(s.unknown.size());
  NameIndex unknownAt(s.unknown.size());
  for (const auto& [key, value] : s.unknown) {
    if (Known(key) || !IsNestedValue(value)) continue;
    const auto [at, added] = unknownAt.Add(key, unknown.size());
    if (added) {
      unknown.emplace_back(&key, &value);
    } else {
      unknown[at].second = &value;
    }
  }
  const auto known = KnownMembers(s);
  const auto write = [&](bool pretty) {
    std::string text = "{";
    const auto member = [&](std::string_view key, std::string_view value) {
      text += text.size() == 1 ? "" : ",";
      if (pretty) text += "\n  ";
      AppendQuoted(text, key);
      text += pretty ? ": " : ":";
      LayOut(text, value, pretty, 1);
    };
    for (const auto& [key, value] : known) member(key, value);
    for (const auto& [key, value] : unknown) member(*key, *value);
    text += pretty ? "\n}\n" : "}\n";
    return text;
  };
  // The compact text first: what passes the limit so is not written at all.
  FormattedSettings formatted{write(false)};
  if (formatted.text.size() > kSettingsSizeLimit) return {{}, true};
  std::string pretty = write(true);
  if (pretty.size() <= kSettingsSizeLimit) formatted.text = std::move(pretty);
  return formatted;
}

}  // namespace quorvel
