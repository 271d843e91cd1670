#include "settings/settings_json.h"

#include <gtest/gtest.h>

#include "utf8_text.h"

namespace quorvel {
namespace {

constexpr ColorValue kNavy = 0x38220C;  // #0C2238

Settings Everything() {
  Settings s;
  s.history = {kNavy, 0x000000, 0xFFFFFF};
  s.favourites = {{kNavy, Utf8(u8"深海蓝")}, {0x0000FF, ""}, {0x00FF00, Utf8(u8"vert \U0001F3A8")}};
  s.holdOverOwnWindows = false;
  s.notationsShown = std::vector<std::string>{"html", "css-oklch"};
  s.defaultNotation = "css-rgb";
  s.templates = {{"C#", "Color.FromArgb(%R, %G, %B)"}, {Utf8(u8"品牌"), "--brand: %hex;\n"}};
  s.contrastReference = 0xFFFFFF;
  s.sampleSize = 5;
  s.areaColourCount = 12;
  s.unknown = {{"from_a_newer_version", R"({"deep":[1,2,{"x":null}]})"}, {"zeta", "3.5"}};
  return s;
}

TEST(SettingsJson, RoundTripsEveryField) {
  const Settings s = Everything();
  const std::string text = FormatSettings(s).text;
  const ParsedSettings parsed = ParseSettings(text);
  ASSERT_FALSE(parsed.bad);
  EXPECT_EQ(parsed.ignored, 0u);
  EXPECT_EQ(parsed.settings, s);
  EXPECT_EQ(FormatSettings(parsed.settings).text, text);

  const ParsedSettings defaults = ParseSettings(FormatSettings(Settings{}).text);
  ASSERT_FALSE(defaults.bad);
  EXPECT_EQ(defaults.settings, Settings{});
}

TEST(SettingsJson, TheFileReadsAsWritten) {
  Settings s;
  s.history = {kNavy};
  s.favourites = {{kNavy, "navy"}, {0x0000FF, ""}};
  s.unknown = {{"later", "[1]"}};
  EXPECT_EQ(FormatSettings(s).text, R"({
  "format": 1,
  "history": [
    "#0C2238"
  ],
  "favourites": [
    {
      "colour": "#0C2238",
      "name": "navy"
    },
    {
      "colour": "#FF0000"
    }
  ],
  "hold_over_own_windows": true,
  "templates": [],
  "sample_size": 1,
  "later": [
    1
  ]
}
)");
}

TEST(SettingsJson, ABadFileGivesTheDefaults) {
  const std::string huge = "{\"x\": \"" + std::string(kSettingsSizeLimit, 'a') + "\"}";
  const std::string deep = std::string(1000, '[') + std::string(1000, ']');
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"blank", " \r\n\t"},
      {"truncated", R"({"history": ["#0C2238", "#FF)"},
      {"an array", R"(["#0C2238"])"},
      {"a string", R"("history")"},
      {"null", "null"},
      {"invalid UTF-8", "{\"favourites\": [{\"colour\": \"#0C2238\", \"name\": \"\xC3(\"}]}"},
      {"UTF-16", std::string("\xFF\xFE{\0}\0", 6)},
      {"trailing text", R"({"history": []} and more)"},
      {"comments", "{\n// mine\n\"history\": []}"},
      {"too large", huge},
      {"nested too deep", "{\"x\": " + deep + "}"},
      {"NUL inside", std::string("{\"history\"\0: []}", 16)},
  };
  for (const auto& c : cases) {
    const ParsedSettings parsed = ParseSettings(c.text);
    EXPECT_TRUE(parsed.bad) << c.what;
    EXPECT_EQ(parsed.settings, Settings{}) << c.what;
  }
}

TEST(SettingsJson, AByteOrderMarkAsNotepadWritesItIsTaken) {
  const ParsedSettings parsed = ParseSettings("\xEF\xBB\xBF{\"history\": [\"#0C2238\"]}");
  ASSERT_FALSE(parsed.bad);
  EXPECT_EQ(parsed.settings.history, std::vector<ColorValue>{kNavy});
}

// The package manager that keeps the file across updates starts it as "{}".
TEST(SettingsJson, AnEmptyObjectIsTheDefaultsNotABadFile) {
  const ParsedSettings parsed = ParseSettings("{}");
  EXPECT_FALSE(parsed.bad);
  EXPECT_EQ(parsed.ignored, 0);
  EXPECT_EQ(parsed.settings, Settings{});
}

TEST(SettingsJson, EachValueOfTheWrongTypeOrOutOfRangeIsLeftOutAlone) {
  const struct {
    const char* text;
    std::size_t ignored;
    void (*check)(const Settings&);
  } cases[] = {
      {R"({"history": "#0C2238", "sample_size": 3})", 1,
       [](const Settings& s) {
         EXPECT_TRUE(s.history.empty());
         EXPECT_EQ(s.sampleSize, 3);
       }},
      {R"({"history": ["#0C2238", "#0C22", 5, "#0c2238", "0C2238", "#FFFFFF"]})", 3,
       [](const Settings& s) {
         EXPECT_EQ(s.history, (std::vector<ColorValue>{kNavy, 0xFFFFFF}));
       }},
      {R"({"favourites": [{"colour": "#000000", "name": 7}, {"name": "x"}, "#FFFFFF",
            {"colour": "#zzzzzz"}, {"colour": "#0c2238", "name": "a\u0000b"}]})",
       4,
       [](const Settings& s) {
         EXPECT_EQ(s.favourites, (std::vector<Favourite>{{kNavy, "a b"}}));
       }},
      {R"({"sample_size": 4, "hold_over_own_windows": 0, "contrast_reference": "white"})", 3,
       [](const Settings& s) {
         EXPECT_EQ(s.sampleSize, 1);
         EXPECT_TRUE(s.holdOverOwnWindows);
         EXPECT_FALSE(s.contrastReference);
       }},
      {R"({"sample_size": 3.0, "contrast_reference": null, "format": "one"})", 2,
       [](const Settings& s) {
         EXPECT_EQ(s.sampleSize, 1);
         EXPECT_FALSE(s.contrastReference);
       }},
      {R"({"area_colour_count": 17, "sample_size": 3})", 1,
       [](const Settings& s) { EXPECT_EQ(s.areaColourCount, 6); }},
      {R"({"area_colour_count": 16})", 0,
       [](const Settings& s) { EXPECT_EQ(s.areaColourCount, 16); }},
      {R"({"sample_size": 9, "hold_over_own_windows": false, "format": 7})", 0,
       [](const Settings& s) {
         EXPECT_EQ(s.sampleSize, 9);
         EXPECT_FALSE(s.holdOverOwnWindows);
       }},
      {R"({"notations_shown": ["html", 3, "", "html", "css-rgb"], "default_notation": 12})", 3,
       [](const Settings& s) {
         EXPECT_EQ(s.notationsShown, (std::vector<std::string>{"html", "css-rgb"}));
         EXPECT_FALSE(s.defaultNotation);
       }},
      {R"({"notations_shown": [], "default_notation": "hsl"})", 0,
       [](const Settings& s) {
         EXPECT_EQ(s.notationsShown, std::vector<std::string>{});  // shown: none, not the defaults
         EXPECT_EQ(s.defaultNotation, "hsl");
       }},
      {R"({"templates": [{"name": "a", "template": "%R"}, {"name": "b"}, {"template": "x"},
            {"name": " ", "template": "y"}, ["c", "d"]]})",
       4,
       [](const Settings& s) {
         EXPECT_EQ(s.templates, (std::vector<UserTemplate>{{"a", "%R"}}));
       }},
  };
  for (const auto& c : cases) {
    const ParsedSettings parsed = ParseSettings(c.text);
    ASSERT_FALSE(parsed.bad) << c.text;
    EXPECT_EQ(parsed.ignored, c.ignored) << c.text;
    c.check(parsed.settings);
  }
}

TEST(SettingsJson, ListsInTheFileKeepTheirLimits) {
  std::string text = R"({"history": [)";
  for (int i = 0; i < 30; ++i) text += (i ? ",\"" : "\"") + FormatHtmlCode(i) + "\"";
  text += R"(], "favourites": [)";
  for (int i = 0; i < 300; ++i)
    text += (i ? "," : "") + ("{\"colour\":\"" + FormatHtmlCode(i) + "\"}");
  text += "]}";
  const ParsedSettings parsed = ParseSettings(text);
  ASSERT_FALSE(parsed.bad);
  EXPECT_EQ(parsed.settings.history.size(), kHistoryLimit);
  EXPECT_EQ(parsed.settings.history.front(), 0);
  ASSERT_EQ(parsed.settings.favourites.size(), kFavouritesLimit);
  EXPECT_EQ(parsed.settings.favourites.back().colour, 255);
}

TEST(SettingsJson, UnknownKeysAreKeptAsTheyCame) {
  const ParsedSettings parsed =
      ParseSettings(R"({"format": 2, "newer": {"b": 1, "a": [true, "\u00e9"]}, "history": []})");
  ASSERT_FALSE(parsed.bad);
  ASSERT_EQ(parsed.settings.unknown.size(), 1u);
  EXPECT_EQ(parsed.settings.unknown[0].first, "newer");
  // Token for token: the escape stays an escape.
  EXPECT_EQ(parsed.settings.unknown[0].second, R"({"b":1,"a":[true,"\u00e9"]})");
  const std::string written = FormatSettings(parsed.settings).text;
  EXPECT_NE(written.find("\"newer\": {\n    \"b\": 1,\n    \"a\": ["), std::string::npos)
      << written;
}

TEST(SettingsJson, ABadFileSaysWhereItFirstGoesWrong) {
  const struct {
    const char* what;
    std::string text;
    std::size_t line, column;
    bool notUtf8;
  } cases[] = {
      {"empty", "", 1, 1, false},
      {"a trailing comma", "{\n  \"history\": [],\n}\n", 3, 1, false},
      {"a missing quote", "{\n  \"history: [],\n  \"sample_size\": 3\n}", 2, 16, false},
      {"a missing comma", "{\"history\": []\n \"sample_size\": 3}", 2, 2, false},
      {"characters, not bytes", Utf8(u8"{\"深海蓝\": \"é\" x}"), 1, 13, false},
      {"a tab is one column", "{\n\t\"a\": tru}", 2, 7, false},
      {"CR LF and lone CR lines", "{\r\n\"a\": 1,\r\"b\": }", 3, 6, false},
      {"after a byte order mark", "\xEF\xBB\xBF{,}", 1, 2, false},
      {"not an object", "[1]", 1, 1, false},
      {"trailing text", "{}\n}", 2, 1, false},
      {"a lone surrogate", R"({"a": "\udc00"})", 1, 8, false},
      {"too deep", "{\"a\":" + std::string(40, '[') + std::string(40, ']') + "}", 1, 37, false},
      {"UTF-16 with its mark", std::string("\xFF\xFE{\0}\0", 6), 1, 1, true},
      {"UTF-16 without a mark", std::string("{\0}\0", 4), 1, 2, true},
      {"GBK", "{\n  \"favourites\": [{\"colour\": \"#0C2238\", \"name\": \"\xC9\xEE\xBA\xA3\"}]}",
       2, 49, true},
  };
  for (const auto& c : cases) {
    const ParsedSettings parsed = ParseSettings(c.text);
    EXPECT_TRUE(parsed.bad) << c.what;
    EXPECT_EQ(parsed.errorLine, c.line) << c.what;
    EXPECT_EQ(parsed.errorColumn, c.column) << c.what;
    EXPECT_EQ(parsed.notUtf8, c.notUtf8) << c.what;
    EXPECT_FALSE(parsed.tooLarge) << c.what;
  }

  const ParsedSettings huge = ParseSettings(std::string(kSettingsSizeLimit + 1, ' '));
  EXPECT_TRUE(huge.bad && huge.tooLarge);
  EXPECT_EQ(huge.errorLine, 0u);
  const ParsedSettings good = ParseSettings("{\"history\": []}");
  EXPECT_FALSE(good.bad);
  EXPECT_EQ(good.errorLine, 0u);
  EXPECT_EQ(good.errorColumn, 0u);
}

// A number the JSON library cannot hold, or one its field cannot, is one value
// left out: the rest of the file is kept.
TEST(SettingsJson, ANumberOutOfRangeIsOneValueLeftOut) {
  for (const char* number : {"1e999", "-1e999", "1e-999", "NaN", "Infinity", "-Infinity", "\"NaN\"",
                             "-0", "123456789012345678901234567890", "4294967299", "3e0"}) {
    const std::string text = std::string(R"({"history": ["#0C2238"], "sample_size": )") + number +
                             R"(, "hold_over_own_windows": false})";
    const ParsedSettings parsed = ParseSettings(text);
    ASSERT_FALSE(parsed.bad) << number;
    EXPECT_EQ(parsed.ignored, 1u) << number;
    EXPECT_EQ(parsed.settings.sampleSize, 1) << number;
    EXPECT_EQ(parsed.settings.history, std::vector<ColorValue>{kNavy}) << number;
    EXPECT_FALSE(parsed.settings.holdOverOwnWindows) << number;
  }

  // Inside lists, each counts where it stands.
  const ParsedSettings parsed = ParseSettings(R"({
    "history": ["#0C2238", -1e999, "#FFFFFF", 1e400],
    "favourites": [{"colour": "#000000", "name": 1e999}, {"colour": "#FFFFFF", "x": [NaN]}],
    "contrast_reference": Infinity, "format": 1E+999})");
  ASSERT_FALSE(parsed.bad);
  EXPECT_EQ(parsed.ignored, 5u);
  EXPECT_EQ(parsed.settings.history, (std::vector<ColorValue>{kNavy, 0xFFFFFF}));
  EXPECT_EQ(parsed.settings.favourites, (std::vector<Favourite>{{0xFFFFFF, ""}}));
  EXPECT_FALSE(parsed.settings.contrastReference);
}

TEST(SettingsJson, UnknownKeysComeBackTokenForToken) {
  const std::string text = R"({
  "big": 123456789012345678901234567890,
  "past_a_double": -1e999,
  "zero": -0,
  "nested": {"b": [1.50, "\u00e9\ud83c\udfa8", {}, []], "a": {"deep": [null]}},
  "not_json_but_kept": NaN,
  "history": ["#0C2238"]
})";
  const ParsedSettings parsed = ParseSettings(text);
  ASSERT_FALSE(parsed.bad);
  EXPECT_EQ(parsed.ignored, 0u);
  const std::vector<std::pair<std::string, std::string>> unknown = {
      {"big", "123456789012345678901234567890"},
      {"past_a_double", "-1e999"},
      {"zero", "-0"},
      {"nested", R"({"b":[1.50,"\u00e9\ud83c\udfa8",{},[]],"a":{"deep":[null]}})"},
      {"not_json_but_kept", "NaN"},
  };
  EXPECT_EQ(parsed.settings.unknown, unknown);

  const std::string written = FormatSettings(parsed.settings).text;
  EXPECT_NE(written.find(R"(
  "big": 123456789012345678901234567890,
  "past_a_double": -1e999,
  "zero": -0,
  "nested": {
    "b": [
      1.50,
      "\u00e9\ud83c\udfa8",
      {},
      []
    ],
    "a": {
      "deep": [
        null
      ]
    }
  },
  "not_json_but_kept": NaN
}
)"),
            std::string::npos)
      << written;
  const ParsedSettings again = ParseSettings(written);
  ASSERT_FALSE(again.bad);
  EXPECT_EQ(again.settings, parsed.settings);
}

// As the JSON library did: the last value of a key wins, an unknown key keeps
// its first place.
TEST(SettingsJson, ARepeatedKeyTakesItsLastValue) {
  const ParsedSettings parsed = ParseSettings(
      R"({"a": 1, "history": ["#000000"], "b": 2, "a": [3], "history": ["#0C2238"],
          "sample_size": "x", "sample_size": 5, "hist\u006fry": ["#FFFFFF"]})");
  ASSERT_FALSE(parsed.bad);
  EXPECT_EQ(parsed.ignored, 0u);  // the first sample size is never read
  EXPECT_EQ(parsed.settings.history, std::vector<ColorValue>{0xFFFFFF});
  EXPECT_EQ(parsed.settings.sampleSize, 5);
  EXPECT_EQ(parsed.settings.unknown,
            (std::vector<std::pair<std::string, std::string>>{{"a", "[3]"}, {"b", "2"}}));

  Settings s;
  s.unknown = {{"a", "1"}, {"b", "2"}, {"a", "3"}, {"history", "[\"#0C2238\"]"}};
  EXPECT_EQ(ParseSettings(FormatSettings(s).text).settings.unknown,
            (std::vector<std::pair<std::string, std::string>>{{"a", "3"}, {"b", "2"}}));
}

// Whatever a caller puts among the unknown keys, the file written reads back.
TEST(SettingsJson, AnUnknownValueThatIsNotJsonIsNotWritten) {
  Settings s;
  s.unknown = {{"open", "[1,"},
               {"two", "1 2"},
               {"empty", ""},
               {"comment", "1 // one"},
               {"bad_utf8", "\"\xC3(\""},
               {"too_deep", std::string(32, '[') + std::string(32, ']')},
               {"deep_enough", std::string(31, '[') + std::string(31, ']')},
               {Utf8(u8"名\n字"), " \"kept\" "}};
  const FormattedSettings formatted = FormatSettings(s);
  ASSERT_FALSE(formatted.tooLarge);
  const ParsedSettings parsed = ParseSettings(formatted.text);
  ASSERT_FALSE(parsed.bad) << formatted.text;
  EXPECT_EQ(parsed.settings.unknown,
            (std::vector<std::pair<std::string, std::string>>{
                {"deep_enough", std::string(31, '[') + std::string(31, ']')},
                {Utf8(u8"名\n字"), "\"kept\""}}));
}

// Unknown keys of arrays: pretty-printing them more than doubles their size.
std::string Unknowns(std::size_t count, bool spaced) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += (spaced ? ",\n  \"k" : ",\"k") + std::to_string(i) +
            (spaced ? "\": [1, 2, 3, 4, 5, 6]" : "\":[1,2,3,4,5,6]");
  }
  return text;
}

// Pads a file to exactly the size with a string of an unknown key.
std::string PaddedTo(std::string text, std::size_t size) {
  text += ",\"pad\":\"\"}";
  if (text.size() < size) text.insert(text.size() - 2, size - text.size(), 'p');
  return text;
}

TEST(SettingsJson, WhatItWritesItCanRead) {
  const std::string known = R"({"format":1,"history":["#0C2238"],"sample_size":5)";
  const struct {
    const char* what;
    std::string text;
    bool fits;
  } cases[] = {
      {"600 KB compact", PaddedTo(known + Unknowns(20000, false), 600 * 1024), true},
      {"exactly 1 MiB with spaces", PaddedTo(known + Unknowns(30000, true), kSettingsSizeLimit),
       true},
      // Written, the file gains the keys the program always writes.
      {"exactly 1 MiB compact", PaddedTo(known + Unknowns(30000, false), kSettingsSizeLimit),
       false},
  };
  for (const auto& c : cases) {
    const ParsedSettings parsed = ParseSettings(c.text);
    ASSERT_FALSE(parsed.bad) << c.what;
    ASSERT_LE(c.text.size(), kSettingsSizeLimit);
    const FormattedSettings formatted = FormatSettings(parsed.settings);
    EXPECT_EQ(formatted.tooLarge, !c.fits) << c.what;
    if (!c.fits) {
      EXPECT_TRUE(formatted.text.empty()) << c.what;
      continue;
    }
    EXPECT_LE(formatted.text.size(), kSettingsSizeLimit) << c.what;
    EXPECT_EQ(formatted.text.find("\n  "), std::string::npos) << c.what << ": compact";
    const ParsedSettings again = ParseSettings(formatted.text);
    ASSERT_FALSE(again.bad) << c.what;
    EXPECT_EQ(again.settings, parsed.settings) << c.what;
  }

  // What fits pretty stays pretty.
  const std::string small = known + Unknowns(100, false) + "}";
  EXPECT_NE(FormatSettings(ParseSettings(small).settings).text.find("\"k99\": [\n    1,"),
            std::string::npos);
}

}  // namespace
}  // namespace quorvel
