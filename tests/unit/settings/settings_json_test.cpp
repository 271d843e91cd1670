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
  EXPECT_EQ(parsed.settings.unknown[0].second, Utf8(u8R"({"b":1,"a":[true,"é"]})"));
  const std::string written = FormatSettings(parsed.settings).text;
  EXPECT_NE(written.find("\"newer\": {\n    \"b\": 1,\n    \"a\": ["), std::string::npos)
      << written;
}

}  // namespace
}  // namespace quorvel
