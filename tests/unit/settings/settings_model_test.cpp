#include "settings/settings_model.h"
#include "settings/settings_journal.h"

#include <gtest/gtest.h>

#include <random>

#include "utf8_text.h"

namespace quorvel {
namespace {

constexpr ColorValue kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kNavy = 0x38220C;

TEST(History, NewestFirstDistinctAndAtMostTwenty) {
  Settings s;
  for (ColorValue c : {kRed, kGreen, kBlue, kGreen}) Apply(s, change::RememberCopied{c});
  EXPECT_EQ(s.history, (std::vector<ColorValue>{kGreen, kBlue, kRed}));

  for (ColorValue c = 1; c <= 25; ++c) Apply(s, change::RememberCopied{c});
  ASSERT_EQ(s.history.size(), kHistoryLimit);
  EXPECT_EQ(s.history.front(), 25);
  EXPECT_EQ(s.history.back(), 6);

  // A value with the top byte set is still its colour.
  Apply(s, change::RememberCopied{static_cast<ColorValue>(0x7F000000) | 7});
  EXPECT_EQ(s.history.front(), 7);
  EXPECT_EQ(s.history.size(), kHistoryLimit);

  Apply(s, change::ClearHistory{});
  EXPECT_TRUE(s.history.empty());
}

TEST(Favourites, AddNameRemoveAndTheLimit) {
  Settings s;
  EXPECT_EQ(AddFavouriteResult(s, {kNavy, ""}), AddResult::Added);
  Apply(s, change::AddFavourite{{kNavy, ""}});
  EXPECT_EQ(AddFavouriteResult(s, {kNavy, ""}), AddResult::AlreadyThere);
  EXPECT_EQ(AddFavouriteResult(s, {kNavy, "  "}), AddResult::AlreadyThere);
  EXPECT_EQ(AddFavouriteResult(s, {kNavy, "Navy"}), AddResult::Named);
  Apply(s, change::AddFavourite{{kNavy, "Navy"}});
  Apply(s, change::AddFavourite{{kNavy, "Other"}});  // a name is never replaced
  EXPECT_EQ(s.favourites, (std::vector<Favourite>{{kNavy, "Navy"}}));
  EXPECT_TRUE(IsFavourite(s, kNavy));

  Apply(s, change::RemoveFavourite{kNavy});
  EXPECT_FALSE(IsFavourite(s, kNavy));
  Apply(s, change::RemoveFavourite{kNavy});  // not there: nothing happens
  EXPECT_TRUE(s.favourites.empty());

  for (ColorValue c = 0; c < static_cast<ColorValue>(kFavouritesLimit); ++c) {
    Apply(s, change::AddFavourite{{c, ""}});
  }
  EXPECT_EQ(AddFavouriteResult(s, {kNavy, ""}), AddResult::Full);
  Apply(s, change::AddFavourite{{kNavy, ""}});
  EXPECT_EQ(s.favourites.size(), kFavouritesLimit);
  EXPECT_FALSE(IsFavourite(s, kNavy));
}

TEST(Settings, ValuesOutOfRangeChangeNothing) {
  Settings s;
  Apply(s, change::SetSampleSize{5});
  for (int bad : {0, 2, 4, 11, -1}) Apply(s, change::SetSampleSize{bad});
  EXPECT_EQ(s.sampleSize, 5);
  Apply(s, change::SetAreaColourCount{16});
  for (int bad : {1, 17, 0, -6}) {
    EXPECT_EQ(Apply(s, change::SetAreaColourCount{bad}), ChangeResult::Invalid);
  }
  EXPECT_EQ(s.areaColourCount, 16);
}

TEST(CleanName, KeepsUtf8AndMendsTheRest) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"Navy", "Navy"},
      {Utf8(u8"  深海蓝 \t"), Utf8(u8"深海蓝")},  // tab to space, then trimmed
      {"a\nb\x7F"
       "c",
       "a b c"},
      {"bad \xC3 byte", "bad \xEF\xBF\xBD byte"},
      {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"emoji \xF0\x9F\x8E\xA8", "emoji \xF0\x9F\x8E\xA8"},
      {"cut \xF0\x9F\x8E", "cut \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanName(c.in), c.out) << c.in;

  // Cut at a character's edge: 200 two-byte letters are 400 bytes.
  std::string long_name;
  for (int i = 0; i < 200; ++i) long_name += "\xC3\xA9";
  const std::string cut = CleanName(long_name);
  EXPECT_EQ(cut.size(), kNameLimitBytes);
  EXPECT_EQ(cut, long_name.substr(0, kNameLimitBytes));
}

TEST(SettingsJournal, PendingChangesGoOnTopOfTheFileWithoutUndoingAnything) {
  SettingsJournal memory;
  Settings loaded;
  loaded.favourites = {{kRed, "red"}, {kGreen, ""}};
  loaded.history = {kRed, kGreen};
  memory.Reset(loaded);
  EXPECT_FALSE(memory.HasPending());

  memory.Make(change::RemoveFavourite{kRed});
  memory.Make(change::AddFavourite{{kNavy, "navy"}});
  memory.Make(change::RememberCopied{kNavy});
  memory.Make(change::SetHoldOverOwnWindows{false});
  EXPECT_TRUE(memory.HasPending());

  // Meanwhile another copy wrote its own blue, with the red it still had.
  Settings file = loaded;
  file.favourites.push_back({kBlue, "blue"});
  file.history.insert(file.history.begin(), kBlue);
  memory.Rebase(file);

  EXPECT_EQ(memory.Current().favourites,
            (std::vector<Favourite>{{kGreen, ""}, {kBlue, "blue"}, {kNavy, "navy"}}));
  EXPECT_EQ(memory.Current().history, (std::vector<ColorValue>{kNavy, kBlue, kRed, kGreen}));
  EXPECT_FALSE(memory.Current().holdOverOwnWindows);

  // Until written, the changes stay pending: a second try applies them again.
  EXPECT_TRUE(memory.HasPending());
  memory.Rebase(file);
  EXPECT_EQ(memory.Current().favourites.size(), 3u);
  memory.Written();
  EXPECT_FALSE(memory.HasPending());
}

TEST(SettingsJournal, MergingFavouritesCountsWhatHappened) {
  SettingsJournal memory;
  Settings start;
  start.favourites = {{kRed, ""}, {kGreen, "green"}};
  for (ColorValue c = 1; c <= 252; ++c) start.favourites.push_back({c << 8, ""});
  memory.Reset(start);

  const MergeCounts counts = MergeFavourites(memory, {{kRed, "red"},
                                                      {kGreen, "verde"},
                                                      {kBlue, ""},
                                                      {kNavy, ""},
                                                      {0x010101, "one too many"},
                                                      {0x020202, ""}});
  EXPECT_EQ(counts.added, 2u);
  EXPECT_EQ(counts.alreadyThere, 2u);
  EXPECT_EQ(counts.overLimit, 2u);
  const auto& favourites = memory.Current().favourites;
  EXPECT_EQ(favourites.size(), kFavouritesLimit);
  EXPECT_EQ(favourites[0], (Favourite{kRed, "red"}));
  EXPECT_EQ(favourites[1], (Favourite{kGreen, "green"}));
  EXPECT_EQ(favourites.back(), (Favourite{kNavy, ""}));
}

// While the file cannot be read, the program keeps what it shows and what it
// changed; once the file reads again (mended by hand, or gone and written anew
// from what the program shows) nothing of either is lost.
TEST(SettingsJournal, ABadFileMeanwhileLosesNothing) {
  SettingsJournal memory;
  Settings loaded;
  loaded.favourites = {{kRed, "red"}, {kGreen, ""}};
  loaded.history = {kRed};
  loaded.templates = {{"a", "%R"}};
  memory.Reset(loaded);
  memory.Make(change::AddFavourite{{kNavy, "navy"}});
  memory.Make(change::RememberCopied{kNavy});
  memory.Make(change::SetSampleSize{5});
  memory.Make(change::SetSampleSize{3});  // the last of two in a row is the one kept
  memory.Make(change::RemoveFavourite{kRed});
  const Settings shown = memory.Current();

  // Mended by hand: the user's edit and the program's changes both stay.
  Settings mended = loaded;
  mended.templates.push_back({"b", "%G"});
  mended.defaultNotation = "hsl";
  memory.Rebase(mended);
  Settings expected = shown;
  expected.templates = mended.templates;
  expected.defaultNotation = "hsl";
  EXPECT_EQ(memory.Current(), expected);
  EXPECT_TRUE(memory.HasPending());

  // The file gone: written anew from what the program shows, which replaying
  // leaves as it is.
  memory.Rebase(memory.Current());
  EXPECT_EQ(memory.Current(), expected);
}

// A write that landed but was not marked written (the program stopped, the
// store failed after the rename) is replayed onto a file that already has it.
TEST(SettingsJournal, ReplayingOntoAFileThatHasTheChangesChangesNothing) {
  Settings start;
  start.favourites = {{kRed, ""}, {kGreen, "green"}};
  start.history = {kRed, kGreen, kBlue};
  const struct {
    const char* what;
    std::vector<SettingsChange> changes;
  } cases[] = {
      {"a favourite added twice",
       {change::AddFavourite{{kNavy, ""}}, change::AddFavourite{{kNavy, ""}}}},
      {"a name given to one there", {change::AddFavourite{{kRed, "red"}}}},
      {"removed twice", {change::RemoveFavourite{kGreen}, change::RemoveFavourite{kGreen}}},
      {"removed and added again",
       {change::RemoveFavourite{kRed}, change::AddFavourite{{kRed, "back"}}}},
      {"history moved to the front",
       {change::RememberCopied{kBlue}, change::RememberCopied{kNavy},
        change::RememberCopied{kBlue}}},
      {"cleared, then copied", {change::ClearHistory{}, change::RememberCopied{kGreen}}},
      {"settings",
       {change::SetHoldOverOwnWindows{false}, change::SetContrastReference{kNavy},
        change::SetNotationsShown{std::vector<std::string>{"hsl"}}}},
  };
  for (const auto& c : cases) {
    SettingsJournal memory;
    memory.Reset(start);
    for (const SettingsChange& change : c.changes) memory.Make(change);
    const Settings once = memory.Current();
    memory.Rebase(once);
    EXPECT_EQ(memory.Current(), once) << c.what;
    memory.Rebase(start);
    EXPECT_EQ(memory.Current(), once) << c.what;
  }
}

// Turned away when the list was full, a favourite is not added later by a
// replay onto a list that has room.
TEST(SettingsJournal, AnAdditionTheFullListTurnedAwayStaysOut) {
  Settings full;
  for (std::size_t c = 1; c <= kFavouritesLimit; ++c) {
    full.favourites.push_back({static_cast<ColorValue>(c), ""});
  }
  SettingsJournal memory;
  memory.Reset(full);
  memory.Make(change::AddFavourite{{kNavy, ""}});
  EXPECT_FALSE(memory.HasPending());
  memory.Make(change::RemoveFavourite{1});
  const Settings shown = memory.Current();
  memory.Rebase(shown);
  EXPECT_EQ(memory.Current(), shown);
  EXPECT_FALSE(IsFavourite(memory.Current(), kNavy));
}

// The merge finds colours by a hash; its counts and list must be those of
// adding each colour in turn.
TEST(SettingsJournal, MergingFavouritesIsAddingEachInTurn) {
  std::mt19937 random(30);
  const auto pick = [&](int below) { return static_cast<int>(random() % below); };
  for (int round = 0; round < 200; ++round) {
    Settings start;
    const int kept = pick(static_cast<int>(kFavouritesLimit) + 1);
    for (int i = 0; i < kept; ++i) {
      Apply(start, change::AddFavourite{{pick(400), pick(2) ? "" : "kept"}});
    }
    std::vector<Favourite> palette(pick(600));
    for (Favourite& f : palette) {
      // Now and then with the top byte set, which is still the colour.
      f = {pick(400) | (pick(8) == 0 ? 0x5000000 : 0), pick(3) ? "" : (pick(2) ? "new" : " ")};
    }

    Settings expected = start;
    MergeCounts expectedCounts;
    for (const Favourite& f : palette) {
      switch (AddFavouriteResult(expected, f)) {
        case AddResult::Added: ++expectedCounts.added; break;
        case AddResult::Named:
        case AddResult::AlreadyThere: ++expectedCounts.alreadyThere; break;
        case AddResult::Full: ++expectedCounts.overLimit; break;
      }
      Apply(expected, change::AddFavourite{f});
    }

    SettingsJournal memory;
    memory.Reset(start);
    const MergeCounts counts = MergeFavourites(memory, palette);
    ASSERT_EQ(memory.Current(), expected) << round;
    EXPECT_EQ(counts.added, expectedCounts.added) << round;
    EXPECT_EQ(counts.alreadyThere, expectedCounts.alreadyThere) << round;
    EXPECT_EQ(counts.overLimit, expectedCounts.overLimit) << round;
  }
}

}  // namespace
}  // namespace quorvel
