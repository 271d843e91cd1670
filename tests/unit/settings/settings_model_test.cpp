#include "settings/settings_model.h"
#include "settings/settings_journal.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quorvel
