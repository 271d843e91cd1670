#include "settings/palette_tokens.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "colour/colour_parse.h"
#include "settings/palette_identifiers.h"

namespace quorvel {
namespace {

// Ordered: the file's order is the palette's. Its lookups are linear, so an
// object is held to kPaletteJsonMembersLimit before the library sees it.
using Json = nlohmann::ordered_json;

constexpr const char* kNameExtension = "quorvel.name";
// References that lead on to references: a loop or a long chain is no colour.
constexpr int kReferenceHopLimit = 16;

// Whether the JSON nests within the depth limit and holds no object or array
// of more than the members limit, counted over its brackets and commas outside
// strings: the library is handed only text within both.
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

// A group's or token's key may not begin with "$" nor hold ".", "{" or "}".
std::string GroupKey(std::string_view name) {
  std::string key = CleanName(name);
  for (char& c : key) {
    if (c == '.' || c == '{' || c == '}') c = '-';
  }
  if (!key.empty() && key.front() == '$') key.front() = '-';
  return key.empty() ? "palette" : key;
}

std::string NameExtension(const Json& node) {
  const auto extensions = node.find("$extensions");
  if (extensions == node.end() || !extensions->is_object()) return {};
  const auto name = extensions->find(kNameExtension);
  return name != extensions->end() && name->is_string() ? name->get<std::string>() : std::string();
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

// The object form: its space and components, or its hex when they say nothing.
std::optional<ValueColour> ColourOfObject(const Json& value) {
  const auto space = value.find("colorSpace");
  const auto components = value.find("components");
  if (space != value.end() && space->is_string() && components != value.end() &&
      components->is_array() && components->size() == 3) {
    const std::string name = space->get<std::string>();
    double v[3];
    std::string texts[3];
    bool numbers = true;
    for (int i = 0; i < 3; ++i) {
      const Json& c = (*components)[static_cast<std::size_t>(i)];
      if (c.is_number() && std::isfinite(c.get<double>())) {
        v[i] = c.get<double>();
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.17g", v[i]);
        texts[i] = buffer;
      } else if (c.is_string() && c.get<std::string>() == "none") {
        v[i] = 0;
        texts[i] = "none";
      } else {
        numbers = false;
      }
    }
    if (numbers && name == "srgb") return ValueColour{ColourOfSrgb({v[0], v[1], v[2]}), false};
    if (numbers) {
      std::string css;
      const std::string channels = texts[0] + " " + texts[1] + " " + texts[2];
      if (const char* function = CssFunctionOf(name)) {
        // The format gives hsl's and hwb's two last components as 0..100.
        css = std::string(function) + "(" + channels + ")";
      } else if (IsCssColorSpace(name)) {
        css = "color(" + name + " " + channels + ")";
      }
      if (!css.empty()) {
        if (const auto colour = ParsedValue(css)) return ValueColour{*colour, true};
      }
    }
  }
  const auto hex = value.find("hex");
  if (hex != value.end() && hex->is_string()) {
    if (const auto colour = ColourFromHtml(hex->get<std::string>())) {
      return ValueColour{*colour, false};
    }
  }
  return std::nullopt;
}

class TokenReader {
 public:
  explicit TokenReader(const Json& root, FormatRead& read) : root_(root), read_(read) {}

  // The tokens under a node, at a path below the palette's group.
  void Collect(const Json& node, const std::string& path, bool colourType,
               PaletteFromFile& palette) {
    if (const auto type = node.find("$type"); type != node.end() && type->is_string()) {
      colourType = type->get<std::string>() == "color";
    }
    if (node.contains("$value")) {
      AddToken(node, path, colourType, palette);
      return;
    }
    for (const auto& [key, child] : node.items()) {
      if (key.empty() || key.front() == '$' || !child.is_object()) continue;
      Collect(child, path.empty() ? key : path + "." + key, colourType, palette);
    }
  }

 private:
  void AddToken(const Json& token, const std::string& path, bool colourType,
                PaletteFromFile& palette) {
    const auto type = token.find("$type");
    const bool typed = type != token.end() && type->is_string();
    if (typed && type->get<std::string>() != "color") return;
    const auto colour = ColourOfToken(token, 0);
    if (!colour) {
      if (typed || colourType) ++read_.badEntries;
      return;
    }
    if (colour->converted) ++read_.converted;
    std::string name = NameExtension(token);
    if (name.empty()) {
      const std::size_t dot = path.rfind('.');
      const std::string_view last = dot == std::string::npos
                                        ? std::string_view(path)
                                        : std::string_view(path).substr(dot + 1);
      name = IsUnnamedIdentifier(last, colour->colour) && dot == std::string::npos ? "" : path;
    }
    palette.colours.push_back({colour->colour, std::move(name)});
  }

  std::optional<ValueColour> ColourOfToken(const Json& token, int hops) {
    const auto value = token.find("$value");
    if (value == token.end()) return std::nullopt;
    if (value->is_object()) return ColourOfObject(*value);
    if (!value->is_string()) return std::nullopt;
    const std::string text = value->get<std::string>();
    if (text.size() > 2 && text.front() == '{' && text.back() == '}') {
      if (hops >= kReferenceHopLimit) return std::nullopt;
      const Json* target = Find(text.substr(1, text.size() - 2));
      if (!target || !target->is_object()) return std::nullopt;
      return ColourOfToken(*target, hops + 1);
    }
    if (const auto colour = ParsedValue(text)) return ValueColour{*colour, false};
    return std::nullopt;
  }

  const Json* Find(std::string_view path) const {
    const Json* node = &root_;
    while (true) {
      const std::size_t dot = path.find('.');
      const std::string key(path.substr(0, dot));
      if (!node->is_object()) return nullptr;
      const auto child = node->find(key);
      if (child == node->end()) return nullptr;
      node = &*child;
      if (dot == std::string_view::npos) return node;
      path.remove_prefix(dot + 1);
    }
  }

  const Json& root_;
  FormatRead& read_;
};

}  // namespace

std::string WriteDesignTokens(const std::vector<Favourite>& colours, std::string_view paletteName) {
  Json group = Json::object();
  const std::string title = CleanName(paletteName);
  const std::string key = GroupKey(title);
  if (key != title) group["$extensions"][kNameExtension] = title;
  const std::vector<std::string> identifiers = UniqueIdentifiers(colours);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const ColorValue colour = colours[i].colour;
    Json components = Json::array();
    for (int shift : {0, 8, 16}) components.push_back(((colour >> shift) & 0xFF) / 255.0);
    std::string hex = FormatHtmlCode(colour);
    for (char& c : hex) {
      if (c >= 'A' && c <= 'F') c = static_cast<char>(c + 32);
    }
    Json token = {{"$type", "color"},
                  {"$value", {{"colorSpace", "srgb"}, {"components", components}, {"hex", hex}}}};
    const std::string name = CleanName(colours[i].name);
    if (!name.empty() && (name != identifiers[i] || IsUnnamedIdentifier(name, colour)))
      token["$extensions"][kNameExtension] = name;
    group[identifiers[i]] = std::move(token);
  }
  Json root = Json::object();
  root[key] = std::move(group);
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

FormatRead ReadDesignTokens(std::string_view text) {
  if (const auto error = CheckShape(text); error != PaletteFileError::kNone) return Failure(error);
  const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) return Failure(PaletteFileError::kBadJson);
  FormatRead read;
  TokenReader reader(root, read);
  PaletteFromFile loose;
  bool rootColour = false;
  if (const auto type = root.find("$type"); type != root.end() && type->is_string()) {
    rootColour = type->get<std::string>() == "color";
  }
  for (const auto& [key, child] : root.items()) {
    if (key.empty() || key.front() == '$' || !child.is_object()) continue;
    if (child.contains("$value")) {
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
