#include "settings/palette_tokens.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "colour/colour_parse.h"
#include "settings/palette_identifiers.h"

namespace quorvel {
namespace {

using Json = nlohmann::json;

constexpr const char* kNameExtension = "quorvel.name";
// References that lead on to references: a loop or a long chain is no colour.
constexpr int kReferenceHopLimit = 16;

// Whether the JSON nests within the depth limit and holds no object or array
// of more than the members limit, counted over its brackets and commas outside
// strings: the parser is handed only text within both.
PaletteFileError CheckShape(std::string_view text) {
  std::size_t members[kPaletteJsonDepthLimit + 1] = {};
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kPaletteJsonDepthLimit) return PaletteFileError::kTooDeep;
      members[depth] = 0;
    } else if (c == '}' || c == ']') {
      if (depth > 0) --depth;
    } else if (c == ',' && depth > 0 && ++members[depth] > kPaletteJsonMembersLimit) {
      return PaletteFileError::kTooLarge;
    }
  }
  return PaletteFileError::kNone;
}

// A JSON value in the file's order. The library's own ordered object looks
// through the whole object at every insertion, a square in the palette's
// size; this tree is built in one pass and looked up only where a token is.
struct Node {
  enum class Kind { kNull, kBoolean, kNumber, kString, kObject, kArray } kind = Kind::kNull;
  double number = 0;
  std::string text;
  std::vector<std::string> keys;  // an object's, beside its values
  std::vector<Node> values;       // an object's or an array's

  bool IsObject() const { return kind == Kind::kObject; }
  bool IsString() const { return kind == Kind::kString; }
  const Node* Find(std::string_view key) const {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == key) return &values[i];
    }
    return nullptr;
  }
  const std::string* FindText(std::string_view key) const {
    const Node* node = Find(key);
    return node && node->IsString() ? &node->text : nullptr;
  }
};

// Builds the tree from the library's parser events.
class TreeBuilder {
 public:
  using Number = Json::number_float_t;
  bool null() { return Add(Node{}); }
  bool boolean(bool) { return Add(Node{Node::Kind::kBoolean}); }
  bool number_integer(Json::number_integer_t v) { return AddNumber(static_cast<double>(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return AddNumber(static_cast<double>(v)); }
  bool number_float(Number v, const Json::string_t&) { return AddNumber(v); }
  bool string(Json::string_t& v) {
    Node node{Node::Kind::kString};
    node.text = std::move(v);
    return Add(std::move(node));
  }
  bool binary(Json::binary_t&) { return Add(Node{}); }
  bool start_object(std::size_t) { return Open(Node::Kind::kObject); }
  bool key(Json::string_t& v) {
    open_.back().keys.push_back(std::move(v));
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Node::Kind::kArray); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

  Node& Root() { return root_; }

 private:
  bool AddNumber(double v) {
    Node node{Node::Kind::kNumber};
    node.number = v;
    return Add(std::move(node));
  }
  bool Add(Node&& node) {
    if (open_.empty()) {
      root_ = std::move(node);
    } else {
      open_.back().values.push_back(std::move(node));
    }
    return true;
  }
  bool Open(Node::Kind kind) {
    open_.emplace_back();
    open_.back().kind = kind;
    return true;
  }
  bool Close() {
    Node done = std::move(open_.back());
    open_.pop_back();
    return Add(std::move(done));
  }

  std::vector<Node> open_;
  Node root_;
};

// A group's or token's key may not begin with "$" nor hold ".", "{" or "}".
std::string GroupKey(std::string_view name) {
  std::string key = CleanName(name);
  for (char& c : key) {
    if (c == '.' || c == '{' || c == '}') c = '-';
  }
  if (!key.empty() && key.front() == '$') key.front() = '-';
  return key.empty() ? "palette" : key;
}

std::string NameExtension(const Node& node) {
  const Node* extensions = node.Find("$extensions");
  if (!extensions || !extensions->IsObject()) return {};
  const std::string* name = extensions->FindText(kNameExtension);
  return name ? *name : std::string();
}

const char* CssFunctionOf(std::string_view space) {
  for (const char* function : {"hsl", "hwb", "lab", "lch", "oklab", "oklch"}) {
    if (space == function) return function;
  }
  return nullptr;
}

bool IsCssColorSpace(std::string_view space) {
  for (std::string_view known : {"srgb-linear", "display-p3", "a98-rgb", "prophoto-rgb", "rec2020",
                                 "xyz-d65", "xyz-d50", "xyz"}) {
    if (space == known) return true;
  }
  return false;
}

std::optional<ColorValue> ParsedValue(std::string_view text) {
  const ParsedColour parsed = ParseColour(text, BareNumber::kHex);
  if (!parsed.isColour || parsed.bare != BareReading::kNone) return std::nullopt;
  return parsed.colour;
}

struct ValueColour {
  ColorValue colour = 0;
  bool converted = false;
};

// A space other than sRGB, through the colour parser's form of it; the
// format gives hsl's and hwb's last two components from 0 to 100, as CSS does.
std::optional<ColorValue> ConvertedColour(const std::string& space, const Node& components) {
  std::string channels;
  for (const Node& c : components.values) {
    if (!channels.empty()) channels += ' ';
    if (c.kind == Node::Kind::kNumber) {
      char buffer[40];
      std::snprintf(buffer, sizeof buffer, "%.17g", c.number);
      channels += buffer;
    } else {
      channels += "none";
    }
  }
  if (const char* function = CssFunctionOf(space)) {
    return ParsedValue(std::string(function) + "(" + channels + ")");
  }
  if (IsCssColorSpace(space)) return ParsedValue("color(" + space + " " + channels + ")");
  return std::nullopt;
}

// The object form: its space and components, or its hex when they say nothing.
std::optional<ValueColour> ColourOfObject(const Node& value) {
  const std::string* space = value.FindText("colorSpace");
  const Node* components = value.Find("components");
  if (space && components && components->kind == Node::Kind::kArray &&
      components->values.size() == 3) {
    double v[3];
    bool numbers = true;
    for (int i = 0; i < 3; ++i) {
      const Node& c = components->values[static_cast<std::size_t>(i)];
      if (c.kind == Node::Kind::kNumber && std::isfinite(c.number)) {
        v[i] = c.number;
      } else if (c.IsString() && c.text == "none") {
        v[i] = 0;
      } else {
        numbers = false;
      }
    }
    if (numbers && *space == "srgb") return ValueColour{ColourOfSrgb({v[0], v[1], v[2]}), false};
    if (numbers) {
      if (const auto colour = ConvertedColour(*space, *components)) {
        return ValueColour{*colour, true};
      }
    }
  }
  if (const std::string* hex = value.FindText("hex")) {
    if (const auto colour = ColourFromHtml(*hex)) return ValueColour{*colour, false};
  }
  return std::nullopt;
}

class TokenReader {
 public:
  explicit TokenReader(const Node& root, FormatRead& read) : root_(root), read_(read) {}

  // The tokens under a node, at a path below the palette's group.
  void Collect(const Node& node, const std::string& path, bool colourType,
               PaletteFromFile& palette) {
    if (const std::string* type = node.FindText("$type")) colourType = *type == "color";
    if (node.Find("$value")) {
      AddToken(node, path, colourType, palette);
      return;
    }
    for (std::size_t i = 0; i < node.keys.size(); ++i) {
      const std::string& key = node.keys[i];
      if (key.empty() || key.front() == '$' || !node.values[i].IsObject()) continue;
      std::string child = path;
      if (!child.empty()) child += '.';
      child += key;
      Collect(node.values[i], child, colourType, palette);
    }
  }

 private:
  void AddToken(const Node& token, const std::string& path, bool colourType,
                PaletteFromFile& palette) {
    const std::string* type = token.FindText("$type");
    if (type && *type != "color") return;
    const auto colour = ColourOfToken(token, 0);
    if (!colour) {
      if (type || colourType) ++read_.badEntries;
      return;
    }
    if (colour->converted) ++read_.converted;
    std::string name = NameExtension(token);
    if (name.empty() &&
        !(path.find('.') == std::string::npos && IsUnnamedIdentifier(path, colour->colour))) {
      name = path;
    }
    palette.colours.push_back({colour->colour, std::move(name)});
  }

  std::optional<ValueColour> ColourOfToken(const Node& token, int hops) {
    const Node* value = token.Find("$value");
    if (!value) return std::nullopt;
    if (value->IsObject()) return ColourOfObject(*value);
    if (!value->IsString()) return std::nullopt;
    const std::string& text = value->text;
    if (text.size() > 2 && text.front() == '{' && text.back() == '}') {
      if (hops >= kReferenceHopLimit) return std::nullopt;
      const Node* target = Find(std::string_view(text).substr(1, text.size() - 2));
      if (!target || !target->IsObject()) return std::nullopt;
      return ColourOfToken(*target, hops + 1);
    }
    if (const auto colour = ParsedValue(text)) return ValueColour{*colour, false};
    return std::nullopt;
  }

  const Node* Find(std::string_view path) const {
    const Node* node = &root_;
    while (node && node->IsObject()) {
      const std::size_t dot = path.find('.');
      node = node->Find(path.substr(0, dot));
      if (dot == std::string_view::npos) return node;
      path.remove_prefix(dot + 1);
    }
    return nullptr;
  }

  const Node& root_;
  FormatRead& read_;
};

std::string Quoted(std::string_view text) {
  return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A value laid out at two spaces a level, placed `indent` spaces in.
std::string Indented(const Json& value, std::size_t indent) {
  std::string text = value.dump(2, ' ', false, Json::error_handler_t::replace);
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) {
    out += c;
    if (c == '\n') out.append(indent, ' ');
  }
  return out;
}

// v / 255 in the shortest form that reads back as the same double, with a
// point as JSON writers give one.
std::string Component(int channel) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, channel / 255.0).ptr;
  std::string text(buffer, end);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

// Written a token at a time, in the palette's order: the library's ordered
// object would look through the group at every insertion.
std::string WriteDesignTokens(const std::vector<Favourite>& colours, std::string_view paletteName) {
  const std::string title = CleanName(paletteName);
  const std::string key = GroupKey(title);
  std::vector<std::string> members;
  if (key != title) {
    members.push_back("\"$extensions\": " + Indented(Json{{kNameExtension, title}}, 4));
  }
  const std::vector<std::string> identifiers = UniqueIdentifiers(colours);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const ColorValue colour = colours[i].colour;
    std::string hex = FormatHtmlCode(colour);
    for (char& c : hex) {
      if (c >= 'A' && c <= 'F') c = static_cast<char>(c + 32);
    }
    // Laid out as the library lays out a value, keys sorted but "$extensions" last.
    std::string token =
        "{\n      \"$type\": \"color\",\n      \"$value\": {\n        "
        "\"colorSpace\": \"srgb\",\n        \"components\": [";
    for (int shift : {0, 8, 16}) {
      token += (shift ? ",\n          " : "\n          ") + Component((colour >> shift) & 0xFF);
    }
    token += "\n        ],\n        \"hex\": \"" + hex + "\"\n      }";
    const std::string name = CleanName(colours[i].name);
    if (!name.empty() && (name != identifiers[i] || IsUnnamedIdentifier(name, colour))) {
      token += ",\n      \"$extensions\": {\n        \"" + std::string(kNameExtension) +
               "\": " + Quoted(name) + "\n      }";
    }
    members.push_back(Quoted(identifiers[i]) + ": " + token + "\n    }");
  }
  std::size_t size = 64 + key.size();
  for (const std::string& member : members) size += member.size() + 6;
  std::string out;
  out.reserve(size);
  out += "{\n  " + Quoted(key) + ": {";
  for (std::size_t i = 0; i < members.size(); ++i) {
    out += i ? ",\n    " : "\n    ";
    out += members[i];
  }
  out += members.empty() ? "}\n}\n" : "\n  }\n}\n";
  return out;
}

FormatRead ReadDesignTokens(std::string_view text) {
  if (const auto error = CheckShape(text); error != PaletteFileError::kNone) return Failure(error);
  TreeBuilder builder;
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
    return Failure(PaletteFileError::kBadJson);
  }
  const Node& root = builder.Root();
  if (!root.IsObject()) return Failure(PaletteFileError::kBadJson);
  FormatRead read;
  TokenReader reader(root, read);
  PaletteFromFile loose;
  bool rootColour = false;
  if (const std::string* type = root.FindText("$type")) rootColour = *type == "color";
  for (std::size_t i = 0; i < root.keys.size(); ++i) {
    const std::string& key = root.keys[i];
    const Node& child = root.values[i];
    if (key.empty() || key.front() == '$' || !child.IsObject()) continue;
    if (child.Find("$value")) {
      reader.Collect(child, key, rootColour, loose);
      continue;
    }
    PaletteFromFile palette;
    palette.name = NameExtension(child);
    if (palette.name.empty()) palette.name = key;
    reader.Collect(child, "", rootColour, palette);
    if (!palette.colours.empty()) read.palettes.push_back(std::move(palette));
  }
  if (!loose.colours.empty()) read.palettes.push_back(std::move(loose));
  return read;
}

}  // namespace quorvel
