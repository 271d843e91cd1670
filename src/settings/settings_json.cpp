#include "settings/settings_json.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace quorvel {
namespace {

using Json = nlohmann::ordered_json;

// Deeper values only come from a broken or hostile file, and writing them back
// recurses once a level.
constexpr int kDepthLimit = 32;
constexpr std::size_t kKeyLimitBytes = 64;
constexpr std::size_t kTemplateLimit = 100;
constexpr std::size_t kTemplateTextLimitBytes = 4096;

bool NestsTooDeep(std::string_view text) {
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
    } else if (c == '[' || c == '{') {
      if (++depth > kDepthLimit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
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

Json HtmlValue(ColorValue colour) { return FormatHtmlCode(colour); }

}  // namespace

ParsedSettings ParseSettings(std::string_view text) {
  ParsedSettings parsed;
  if (text.size() > kSettingsSizeLimit || NestsTooDeep(text)) {
    parsed.bad = true;
    return parsed;
  }
  // Without exceptions: a broken file is expected input, not an error. The
  // parser takes a UTF-8 byte order mark and rejects invalid UTF-8.
  const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    parsed.bad = true;
    return parsed;
  }

  Settings& s = parsed.settings;
  Reader read(parsed.ignored);
  for (const auto& [key, value] : root.items()) {
    if (key == "format") {
      // Any version is read: what this one knows it takes, the rest it keeps.
      if (!value.is_number_integer()) read.Count();
    } else if (key == "history") {
      read.EachOf(value, [&](const Json& element) {
        const auto colour = read.Colour(element);
        if (!colour) return;
        if (std::find(s.history.begin(), s.history.end(), *colour) != s.history.end()) return;
        if (s.history.size() < kHistoryLimit) s.history.push_back(*colour);
      });
    } else if (key == "favourites") {
      read.EachOf(value, [&](const Json& element) {
        if (auto favourite = read.FavouriteEntry(element)) {
          Apply(s, change::AddFavourite{*favourite});
        }
      });
    } else if (key == "hold_over_own_windows") {
      if (auto on = read.Boolean(value)) s.holdOverOwnWindows = *on;
    } else if (key == "notations_shown") {
      std::vector<std::string> keys;
      if (read.EachOf(value, [&](const Json& element) {
            auto notation = read.Key(element);
            if (notation && std::find(keys.begin(), keys.end(), *notation) == keys.end()) {
              keys.push_back(std::move(*notation));
            }
          })) {
        s.notationsShown = std::move(keys);
      }
    } else if (key == "default_notation") {
      if (auto notation = read.Key(value)) s.defaultNotation = std::move(notation);
    } else if (key == "templates") {
      read.EachOf(value, [&](const Json& element) {
        auto entry = read.Template(element);
        if (entry && s.templates.size() < kTemplateLimit) s.templates.push_back(std::move(*entry));
      });
    } else if (key == "contrast_reference") {
      if (!value.is_null()) s.contrastReference = read.Colour(value);
    } else if (key == "sample_size") {
      if (auto size = read.SampleSize(value)) s.sampleSize = *size;
    } else {
      s.unknown.emplace_back(key, value.dump());
    }
  }
  return parsed;
}

FormattedSettings FormatSettings(const Settings& s) {
  Json root = Json::object();
  root["format"] = kSettingsFormat;
  Json history = Json::array();
  for (ColorValue colour : s.history) history.push_back(HtmlValue(colour));
  root["history"] = std::move(history);
  Json favourites = Json::array();
  for (const Favourite& favourite : s.favourites) {
    Json entry = {{"colour", HtmlValue(favourite.colour)}};
    if (!favourite.name.empty()) entry["name"] = favourite.name;
    favourites.push_back(std::move(entry));
  }
  root["favourites"] = std::move(favourites);
  root["hold_over_own_windows"] = s.holdOverOwnWindows;
  if (s.notationsShown) root["notations_shown"] = *s.notationsShown;
  if (s.defaultNotation) root["default_notation"] = *s.defaultNotation;
  Json templates = Json::array();
  for (const UserTemplate& entry : s.templates) {
    templates.push_back({{"name", entry.name}, {"template", entry.text}});
  }
  root["templates"] = std::move(templates);
  if (s.contrastReference) root["contrast_reference"] = HtmlValue(*s.contrastReference);
  root["sample_size"] = s.sampleSize;
  for (const auto& [key, text] : s.unknown) {
    if (root.contains(key)) continue;
    Json value = Json::parse(text, nullptr, false);
    if (!value.is_discarded()) root[key] = std::move(value);
  }
  // Names are clean UTF-8; a caller's raw bytes become U+FFFD rather than an exception.
  FormattedSettings formatted{root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n"};
  if (formatted.text.size() > kSettingsSizeLimit) formatted = {{}, true};
  return formatted;
}

}  // namespace quorvel
