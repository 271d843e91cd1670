// The settings file's text: JSON, UTF-8, with a format version. A file that is
// not a JSON object is bad as a whole; inside one, each value of the wrong
// type or out of range is left out alone and the rest is kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "settings/settings_model.h"

namespace quorvel {

inline constexpr int kSettingsFormat = 1;
// Far above what the limits allow (about 100 KB), far below what would slow
// the start: a larger file is taken for a broken one.
inline constexpr std::size_t kSettingsSizeLimit = 1 << 20;

struct ParsedSettings {
  bool bad = false;         // not a settings file: empty, not JSON, not an object, too large
  Settings settings;        // the defaults when bad
  std::size_t ignored = 0;  // values left out for their type or range
};
ParsedSettings ParseSettings(std::string_view text);
// Two-space indented UTF-8 JSON ending in a newline; unknown keys last.
std::string FormatSettings(const Settings& settings);

}  // namespace quorvel
