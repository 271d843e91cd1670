#include <gtest/gtest.h>

#include "settings/palette_files.h"
#include "settings/settings_journal.h"
#include "settings/settings_json.h"
#include "settings/settings_model.h"
#include "utf8_text.h"

namespace quorvel {
namespace {

constexpr ColorValue kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kNavy = 0x38220C;

// Two palettes, "Sea" (navy, blue named "sky") and "Leaf" (green), and a
// favourite red.
Settings TwoPalettes() {
  Settings s;
  s.favourites = {{kRed, "red"}, {kGreen, ""}, {kBlue, ""}};
  s.palettes = {{"sea", "Sea", {{kNavy, ""}, {kBlue, "sky"}}}, {"leaf", "Leaf", {{kGreen, ""}}}};
  return s;
}

// The settings' text without the white space between tokens.
std::string Compact(std::string_view text) {
  std::string compact;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (quoted && text[i] == '\\') {
      compact += text.substr(i++, 2);
      continue;
    }
    if (text[i] == '"') quoted = !quoted;
    if (quoted || (text[i] != ' ' && text[i] != '\n')) compact += text[i];
  }
  return compact;
}

// A named colour in a palette, written compact, and its comma.
std::size_t ColourEntryBytes(std::string_view name) {
  return std::string(R"({"colour":"#0C2238","name":""},)").size() + name.size();
}

std::vector<ColorValue> Colours(const std::vector<Favourite>& list) {
  std::vector<ColorValue> colours;
  for (const Favourite& f : list) colours.push_back(f.colour);
  return colours;
}

TEST(Palettes, EachChangeAndWhatItSays) {
  using R = ChangeResult;
  const struct {
    const char* what;
    SettingsChange change;
    ChangeResult result;
  } cases[] = {
      {"new", change::NewPalette{"p3", "Earth"}, R::Done},
      {"new, the name in another case", change::NewPalette{"p3", " sea "}, R::NameTaken},
      {"new, spaces as one", change::NewPalette{"p3", "Le af"}, R::Done},
      {"new, no name", change::NewPalette{"p3", " \t "}, R::NoName},
      {"new, an id there", change::NewPalette{"sea", "Other"}, R::AlreadyThere},
      {"new, no id", change::NewPalette{"", "Other"}, R::Invalid},
      {"rename", change::RenamePalette{"sea", "Ocean"}, R::Done},
      {"rename, its own name in another case", change::RenamePalette{"sea", "SEA"}, R::Done},
      {"rename, the same", change::RenamePalette{"sea", "Sea"}, R::AlreadyThere},
      {"rename, another's name", change::RenamePalette{"sea", "leaf"}, R::NameTaken},
      {"rename, gone", change::RenamePalette{"gone", "X"}, R::Gone},
      {"delete", change::DeletePalette{"leaf"}, R::Done},
      {"delete, gone", change::DeletePalette{"gone"}, R::Gone},
      {"add", change::AddToPalette{"leaf", {kRed, "r"}, 0}, R::Done},
      {"add, there", change::AddToPalette{"sea", {kBlue, "other"}, {}}, R::AlreadyThere},
      {"add, there without a name", change::AddToPalette{"sea", {kNavy, "navy"}, {}}, R::Named},
      {"add, gone", change::AddToPalette{"gone", {kRed, ""}, {}}, R::Gone},
      {"rename a colour", change::RenameInPalette{"sea", kNavy, Utf8(u8"深海")}, R::Done},
      {"rename a colour, the same", change::RenameInPalette{"sea", kBlue, " sky"}, R::AlreadyThere},
      {"rename a colour not there", change::RenameInPalette{"sea", kRed, "x"}, R::Gone},
      {"remove", change::RemoveFromPalette{"sea", kNavy}, R::Done},
      {"remove, not there", change::RemoveFromPalette{"sea", kRed}, R::AlreadyThere},
      {"remove, gone", change::RemoveFromPalette{"gone", kRed}, R::Gone},
      {"move", change::MoveInPalette{"sea", kNavy, 1}, R::Done},
      {"move past the end", change::MoveInPalette{"sea", kNavy, 9}, R::Done},
      {"move, in place", change::MoveInPalette{"sea", kBlue, 5}, R::AlreadyThere},
      {"move a colour not there", change::MoveInPalette{"sea", kRed, 0}, R::Gone},
      {"rename a favourite", change::RenameFavourite{kGreen, "green"}, R::Done},
      {"take a favourite's name", change::RenameFavourite{kRed, " "}, R::Done},
      {"rename no favourite", change::RenameFavourite{kNavy, "n"}, R::Gone},
      {"move a favourite", change::MoveFavourite{kBlue, 0}, R::Done},
      {"move no favourite", change::MoveFavourite{kNavy, 0}, R::Gone},
      {"move a palette", change::MovePalette{"sea", 1}, R::Done},
      {"move a palette past the end", change::MovePalette{"sea", 9}, R::Done},
      {"move a palette, in place", change::MovePalette{"leaf", 5}, R::AlreadyThere},
      {"move a palette, gone", change::MovePalette{"gone", 0}, R::Gone},
      {"window", change::SetPaletteWindow{WindowPlace{-1920, 10, 640, 480}}, R::Done},
      {"window, no size", change::SetPaletteWindow{WindowPlace{0, 0, 0, 480}}, R::Invalid},
      {"window, far off", change::SetPaletteWindow{WindowPlace{40000, 0, 9, 9}}, R::Invalid},
  };
  for (const auto& c : cases) {
    Settings s = TwoPalettes();
    const Settings before = s;
    EXPECT_EQ(ResultOf(s, c.change), c.result) << c.what;
    // Replayed, a new palette whose name was taken meanwhile is kept under
    // another name (TwoCopiesLoseNothing).
    if (std::holds_alternative<change::NewPalette>(c.change) && c.result == R::NameTaken) continue;
    EXPECT_EQ(Apply(s, c.change), c.result) << c.what;
    EXPECT_EQ(s != before, Changes(c.result)) << c.what;
  }
}

TEST(Palettes, ChangesLandWhereTheySay) {
  Settings s = TwoPalettes();
  Apply(s, change::AddToPalette{"sea", {kRed, "  red\n"}, 1});
  Apply(s, change::AddToPalette{"sea", {kGreen, ""}, 99});
  EXPECT_EQ(s.palettes[0].colours,
            (std::vector<Favourite>{{kNavy, ""}, {kRed, "red"}, {kBlue, "sky"}, {kGreen, ""}}));
  Apply(s, change::MoveInPalette{"sea", kNavy, 2});
  EXPECT_EQ(Colours(s.palettes[0].colours), (std::vector<ColorValue>{kRed, kBlue, kNavy, kGreen}));
  Apply(s, change::MoveInPalette{"sea", kGreen, 0});
  EXPECT_EQ(Colours(s.palettes[0].colours), (std::vector<ColorValue>{kGreen, kRed, kBlue, kNavy}));
  Apply(s, change::RenameInPalette{"sea", kBlue, ""});
  EXPECT_EQ(s.palettes[0].colours[2].name, "");
  Apply(s, change::RenamePalette{"sea", "  Ocean  "});
  EXPECT_EQ(s.palettes[0].name, "Ocean");

  Apply(s, change::MoveFavourite{kRed, 7});
  Apply(s, change::RenameFavourite{kGreen, "g"});
  EXPECT_EQ(s.favourites, (std::vector<Favourite>{{kGreen, "g"}, {kBlue, ""}, {kRed, "red"}}));

  Apply(s, change::MovePalette{"sea", 1});
  EXPECT_EQ(s.palettes[1].id, "sea");
  Apply(s, change::MovePalette{"sea", 0});
  EXPECT_EQ(s.palettes[0].id, "sea");

  Apply(s, change::DeletePalette{"sea"});
  ASSERT_EQ(s.palettes.size(), 1u);
  EXPECT_EQ(s.palettes[0].id, "leaf");
}

TEST(Palettes, LimitsAreSaidNotDropped) {
  Settings s;
  for (std::size_t i = 0; i < kPalettesLimit; ++i) {
    ASSERT_EQ(Apply(s, change::NewPalette{"p" + std::to_string(i), "P" + std::to_string(i)}),
              ChangeResult::Done);
  }
  EXPECT_EQ(ResultOf(s, change::NewPalette{"more", "More"}), ChangeResult::Full);

  for (ColorValue c = 0; c < static_cast<ColorValue>(kPaletteColoursLimit); ++c) {
    ASSERT_EQ(ResultOf(s, change::AddToPalette{"p0", {c, ""}, {}}), ChangeResult::Done);
    Apply(s, change::AddToPalette{"p0", {c, ""}, {}});
  }
  EXPECT_EQ(ResultOf(s, change::AddToPalette{"p0", {kNavy, ""}, {}}), ChangeResult::Full);
  // A colour there still takes a name in a full palette.
  EXPECT_EQ(ResultOf(s, change::AddToPalette{"p0", {5, "five"}, {}}), ChangeResult::Named);

  // Long names reach the file's share for the palettes before the counts do.
  // Filled directly to a few colours short of it, then added one at a time.
  const std::string longName(kNameLimitBytes, 'n');
  const std::size_t each = ColourEntryBytes(longName);
  std::size_t room = (kPalettesBytesLimit - PalettesBytes(s)) / each;
  ColorValue c = 0;
  for (std::size_t p = 1; room > 5; ++p) {
    for (std::size_t i = 0; i < kPaletteColoursLimit && room > 5; ++i, --room) {
      s.palettes[p].colours.push_back({c++, longName});
    }
  }
  ChangeResult last = ChangeResult::Done;
  for (int added = 0; last == ChangeResult::Done; ++added) {
    ASSERT_LT(added, 20);
    const change::AddToPalette add{"p63", {c++, longName}, {}};
    last = ResultOf(s, add);
    if (last == ChangeResult::Done) Apply(s, add);
  }
  EXPECT_EQ(last, ChangeResult::TooLarge);
  EXPECT_LE(PalettesBytes(s), kPalettesBytesLimit);
  const FormattedSettings formatted = FormatSettings(s);
  ASSERT_FALSE(formatted.tooLarge);
  EXPECT_EQ(PalettesBytes(s),
            Compact(formatted.text).size() - Compact(FormatSettings(Settings{}).text).size())
      << "PalettesBytes is what the palettes add to the file written compact";
  EXPECT_EQ(ParseSettings(formatted.text).settings, s);
}

TEST(Palettes, NamesCompareAsTheUserSeesThem) {
  EXPECT_TRUE(SameName("Sea Blue", " sea   BLUE"));
  const std::string capitalE = "\xC3\x89", smallE = "\xC3\xA9", fullWidthA = "\xEF\xBC\xA1";
  EXPECT_FALSE(SameName(capitalE, smallE));
  EXPECT_FALSE(SameName("A", fullWidthA));
  Settings s = TwoPalettes();
  EXPECT_EQ(UniquePaletteName(s, "Tide"), "Tide");
  EXPECT_EQ(UniquePaletteName(s, "sea"), "sea (2)");
  s.palettes.push_back({"x", "SEA (2)", {}});
  EXPECT_EQ(UniquePaletteName(s, "sea"), "sea (3)");
  // At the name's limit the suffix still fits, cut at a character's edge.
  std::string wide;
  while (wide.size() < kNameLimitBytes) wide += Utf8(u8"海");
  s.palettes.push_back({"w", CleanName(wide), {}});
  const std::string unique = UniquePaletteName(s, wide);
  EXPECT_LE(unique.size(), kNameLimitBytes);
  EXPECT_TRUE(unique.ends_with(" (2)")) << unique;
  EXPECT_EQ(CleanName(unique), unique);

  const std::string id = NewPaletteId(s);
  EXPECT_EQ(id.size(), 16u);
  EXPECT_EQ(FindPalette(s, id), nullptr);
}

// Two running copies of the program over one file: each makes its changes,
// one writes, the other replays its changes on what it then reads.
TEST(Palettes, TwoCopiesLoseNothing) {
  const std::string file = FormatSettings(TwoPalettes()).text;
  SettingsJournal first, second;
  first.Reset(ParseSettings(file).settings);
  second.Reset(ParseSettings(file).settings);

  first.Make(change::RenamePalette{"sea", "Ocean"});
  first.Make(change::AddToPalette{"sea", {kRed, "coral"}, 0});
  first.Make(change::NewPalette{"a1", "Mine"});
  first.Make(change::AddToPalette{"a1", {kNavy, ""}, {}});
  first.Make(change::DeletePalette{"leaf"});
  first.Make(change::MoveFavourite{kBlue, 0});

  second.Make(change::AddToPalette{"sea", {kGreen, "kelp"}, {}});  // lands in Ocean
  second.Make(change::RenameInPalette{"sea", kBlue, "blue"});      // so does this
  second.Make(change::AddToPalette{"leaf", {kNavy, ""}, {}});      // deleted there: nothing
  second.Make(change::NewPalette{"b1", "mine"});                   // the name taken there
  second.Make(change::AddToPalette{"b1", {kBlue, ""}, {}});
  second.Make(change::RenameFavourite{kGreen, "green"});
  second.Make(change::SetPaletteWindow{WindowPlace{10, 20, 600, 400}});

  const std::string firstWrote = FormatSettings(first.Current()).text;
  first.Written();
  second.Rebase(ParseSettings(firstWrote).settings);
  const Settings merged = ParseSettings(FormatSettings(second.Current()).text).settings;
  second.Written();

  ASSERT_EQ(merged.palettes.size(), 3u);
  EXPECT_EQ(
      merged.palettes[0],
      (Palette{"sea", "Ocean", {{kRed, "coral"}, {kNavy, ""}, {kBlue, "blue"}, {kGreen, "kelp"}}}));
  EXPECT_EQ(merged.palettes[1], (Palette{"a1", "Mine", {{kNavy, ""}}}));
  EXPECT_EQ(merged.palettes[2], (Palette{"b1", "mine (2)", {{kBlue, ""}}}));
  EXPECT_EQ(merged.favourites,
            (std::vector<Favourite>{{kBlue, ""}, {kRed, "red"}, {kGreen, "green"}}));
  EXPECT_EQ(merged.paletteWindow, (WindowPlace{10, 20, 600, 400}));

  // The first copy reads it all back, with nothing of its own pending.
  first.Rebase(ParseSettings(FormatSettings(merged).text).settings);
  EXPECT_EQ(first.Current(), merged);
}

// A write that landed but was not marked written is replayed onto a file that
// already has it: nothing doubles or moves.
TEST(Palettes, ReplayingOntoAFileThatHasTheChangesChangesNothing) {
  const std::vector<SettingsChange> changes = {
      change::NewPalette{"n", "New"},
      change::AddToPalette{"n", {kRed, ""}, {}},
      change::AddToPalette{"n", {kBlue, "b"}, 0},
      change::AddToPalette{"sea", {kGreen, ""}, 1},
      change::MoveInPalette{"sea", kNavy, 2},
      change::RemoveFromPalette{"sea", kBlue},
      change::RenamePalette{"leaf", "Fern"},
      change::RenameInPalette{"leaf", kGreen, "g"},
      change::MoveFavourite{kRed, 2},
      change::RenameFavourite{kBlue, "b"},
      change::MovePalette{"n", 0},
      change::DeletePalette{"leaf"},
  };
  SettingsJournal memory;
  memory.Reset(TwoPalettes());
  for (const SettingsChange& change : changes) memory.Make(change);
  const Settings once = memory.Current();
  memory.Rebase(once);
  EXPECT_EQ(memory.Current(), once);
}

TEST(Palettes, ChangesTurnedAwayAreNotReplayed) {
  SettingsJournal memory;
  memory.Reset(TwoPalettes());
  memory.Make(change::NewPalette{"x", "LEAF"});             // NameTaken
  memory.Make(change::RenamePalette{"gone", "Somewhere"});  // Gone
  memory.Make(change::NewPalette{"y", ""});                 // NoName
  EXPECT_FALSE(memory.HasPending());
  // Leaf is renamed in the file meanwhile: the turned-away palette must not come back.
  Settings file = TwoPalettes();
  file.palettes[1].name = "Fern";
  memory.Rebase(file);
  EXPECT_EQ(memory.Current(), file);

  // Settings made in a row count once; list changes each count.
  memory.Make(change::SetPaletteWindow{WindowPlace{0, 0, 100, 100}});
  memory.Make(change::SetPaletteWindow{WindowPlace{5, 5, 100, 100}});
  memory.Make(change::AddToPalette{"sea", {kRed, ""}, {}});
  memory.Make(change::MoveInPalette{"sea", kRed, 0});
  memory.Make(change::MoveInPalette{"sea", kRed, 1});
  memory.Rebase(file);
  EXPECT_EQ(memory.Current().paletteWindow, (WindowPlace{5, 5, 100, 100}));
  EXPECT_EQ(Colours(memory.Current().palettes[0].colours),
            (std::vector<ColorValue>{kNavy, kRed, kBlue}));
}

TEST(Palettes, MergingIntoAPaletteCountsWhatHappened) {
  SettingsJournal memory;
  Settings start = TwoPalettes();
  for (ColorValue c = 1; c <= 1020; ++c) start.palettes[1].colours.push_back({c << 8, ""});
  memory.Reset(start);
  std::vector<Favourite> colours = {{kGreen, "green"}, {kGreen, "again"}, {kRed, ""}};
  for (ColorValue c = 1; c <= 5; ++c) colours.push_back({c, ""});
  const MergeCounts counts = MergeIntoPalette(memory, "leaf", colours);
  EXPECT_EQ(counts.added, 3u);  // red, 1 and 2 fill it
  EXPECT_EQ(counts.alreadyThere, 2u);
  EXPECT_EQ(counts.overLimit, 3u);
  const Palette& leaf = memory.Current().palettes[1];
  EXPECT_EQ(leaf.colours.size(), kPaletteColoursLimit);
  EXPECT_EQ(leaf.colours[0], (Favourite{kGreen, "green"}));
  EXPECT_EQ(MergeIntoPalette(memory, "gone", colours).overLimit, colours.size());
}

TEST(PalettesFile, RoundTripAndTheShortForm) {
  Settings s = TwoPalettes();
  s.paletteWindow = WindowPlace{-8, -8, 1936, 1056};
  s.palettes[1].name = Utf8(u8"叶 \U0001F343 \"quoted\"");
  const std::string text = FormatSettings(s).text;
  EXPECT_NE(text.find(R"("colours": [
        "#0C2238",
        {
          "colour": "#0000FF",
          "name": "sky"
        }
      ],
      "id": "sea",
      "name": "Sea")"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(R"("palette_window": {
    "height": 1056,
    "width": 1936,
    "x": -8,
    "y": -8
  })"),
            std::string::npos)
      << text;
  const ParsedSettings parsed = ParseSettings(text);
  EXPECT_EQ(parsed.ignored, 0u);
  EXPECT_EQ(parsed.settings, s);
}

TEST(PalettesFile, EachBadValueIsLeftOutAlone) {
  const ParsedSettings parsed = ParseSettings(R"({
    "palettes": [
      {"id": "a", "name": "A", "colours": ["#0C2238", "#XYZ", 5, {"colour": "#FF0000"},
                                          {"name": "no colour"}, "#0c2238"]},
      {"name": "no id", "colours": []},
      {"id": "a", "name": "same id"},
      {"id": 7, "name": "bad id"},
      {"id": "b", "name": " a "},
      {"id": "c", "name": "  "},
      {"id": "d"},
      "not a palette",
      {"id": "e", "name": "E", "colours": "#0C2238"}
    ],
    "palette_window": {"x": 1, "y": 2, "width": -5, "height": 4}
  })");
  ASSERT_FALSE(parsed.bad);
  // Three bad colours, a bad id and one another palette has, two palettes
  // without a name, one not an object, colours not a list, the window's place.
  EXPECT_EQ(parsed.ignored, 10u);
  const auto& p = parsed.settings.palettes;
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0], (Palette{"a", "A", {{kNavy, ""}, {kRed, ""}}}));
  EXPECT_EQ(p[1].name, "no id");
  EXPECT_EQ(p[2].name, "same id");
  EXPECT_EQ(p[4].name, "a (2)");
  EXPECT_EQ(p[5], (Palette{"e", "E", {}}));
  for (const Palette& palette : p) EXPECT_FALSE(palette.id.empty());
  EXPECT_NE(p[1].id, p[2].id);
  EXPECT_NE(p[2].id, "a");
  EXPECT_FALSE(parsed.settings.paletteWindow);
  // A made id is the same at every read: changes pending for it still land.
  EXPECT_EQ(ParseSettings(FormatSettings(parsed.settings).text).settings, parsed.settings);
  EXPECT_EQ(ParseSettings(R"({"palettes": [{"name": "no id"}]})").settings.palettes[0].id,
            ParseSettings(R"({"palettes": [{"name": "no id"}]})").settings.palettes[0].id);
}

TEST(PalettesFile, TheLimitsAtTheFilesSize) {
  // 64 palettes of 1,024 colours without names: past the pretty text's room,
  // written compact, read back whole.
  Settings s;
  for (std::size_t p = 0; p < kPalettesLimit; ++p) {
    Palette palette{"p" + std::to_string(p), "Palette " + std::to_string(p), {}};
    for (std::size_t c = 0; c < kPaletteColoursLimit; ++c) {
      palette.colours.push_back({static_cast<ColorValue>(p * kPaletteColoursLimit + c), ""});
    }
    s.palettes.push_back(std::move(palette));
  }
  EXPECT_LE(PalettesBytes(s), kPalettesBytesLimit);
  const FormattedSettings formatted = FormatSettings(s);
  ASSERT_FALSE(formatted.tooLarge);
  EXPECT_EQ(formatted.text.find("\n  "), std::string::npos) << "compact";
  const ParsedSettings parsed = ParseSettings(formatted.text);
  EXPECT_EQ(parsed.ignored, 0u);
  EXPECT_EQ(parsed.settings, s);

  // One palette more and one colour more in a file written by hand: each is
  // left out and counted.
  std::string text = R"({"palettes":[)";
  for (std::size_t p = 0; p <= kPalettesLimit; ++p) {
    text += (p ? "," : "") + ("{\"name\":\"P" + std::to_string(p) + "\",\"colours\":[");
    const std::size_t colours = p == 0 ? kPaletteColoursLimit + 1 : 1;
    for (std::size_t c = 0; c < colours; ++c) {
      text += (c ? ",\"" : "\"") + FormatHtmlCode(static_cast<ColorValue>(c)) + "\"";
    }
    text += "]}";
  }
  text += "]}";
  const ParsedSettings over = ParseSettings(text);
  EXPECT_EQ(over.ignored, 2u);
  ASSERT_EQ(over.settings.palettes.size(), kPalettesLimit);
  EXPECT_EQ(over.settings.palettes[0].colours.size(), kPaletteColoursLimit);
}

TEST(PaletteFiles, APaletteGoesOutAndComesBackAsOne) {
  const Palette sea{"sea", Utf8(u8"海 Sea"), {{kNavy, Utf8(u8"深海")}, {kBlue, ""}}};
  const std::string gpl = WriteGimpPalette(sea.colours, sea.name);
  const PaletteRead read = ReadGimpPalette(gpl);
  ASSERT_TRUE(read.isPalette);
  EXPECT_EQ(read.name, sea.name);
  EXPECT_EQ(read.colours, sea.colours);
  EXPECT_NE(WriteCssProperties(sea.colours, sea.name).find(Utf8(u8"/* 海 Sea */")),
            std::string::npos);

  // The first Name: header names it; a palette without one has none.
  EXPECT_EQ(ReadGimpPalette("GIMP Palette\nname:  Two  \nName: Three\n0 0 0 x\n").name, "Two");
  EXPECT_EQ(ReadGimpPalette("GIMP Palette\n0 0 0\n").name, "");

  // Imported as a new palette.
  SettingsJournal memory;
  const std::string id = NewPaletteId(memory.Current());
  memory.Make(change::NewPalette{id, UniquePaletteName(memory.Current(), read.name)});
  const MergeCounts counts = MergeIntoPalette(memory, id, read.colours);
  EXPECT_EQ(counts.added, 2u);
  EXPECT_EQ(memory.Current().palettes[0].colours, sea.colours);
}

}  // namespace
}  // namespace quorvel
