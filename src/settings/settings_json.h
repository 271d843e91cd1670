// The settings file's text: JSON, UTF-8, with a format version. A file that is
// not a JSON object is bad as a whole; inside one, each value of the wrong
// type or out of range (a number past a double's range too) is left out alone
// and the rest is kept. Keys this version does not know keep their value's
// text as it came. Reading and writing take time linear in the text's size.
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
  // Where a bad file first goes wrong, 1-based: the line, and the column in
  // characters as an editor counts them (a tab is one). 0 when not bad, and
  // when the file is bad as a whole (tooLarge).
  std::size_t errorLine = 0, errorColumn = 0;
  bool notUtf8 = false;   // bad for its encoding: UTF-16 (with or without a mark) or not UTF-8
  bool tooLarge = false;  // bad for its size alone: more than kSettingsSizeLimit bytes
};
ParsedSettings ParseSettings(std::string_view text);

struct FormattedSettings {
  std::string text;  // empty when tooLarge
  // Even compact, the text would pass kSettingsSizeLimit: writing it would
  // leave a file the next start refuses.
  bool tooLarge = false;
};
// Two-space indented UTF-8 JSON ending in a newline, unknown keys last; when
// that passes kSettingsSizeLimit, the same without spaces or line ends.
// Unknown keys' values keep their tokens as they came (the digits of a number,
// the escapes of a string); only the white space between them is laid out.
FormattedSettings FormatSettings(const Settings& settings);

}  // namespace quorvel
