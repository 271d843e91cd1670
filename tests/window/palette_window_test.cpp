// The palette window against the real main window in-process: the lists it
// shows, what each of the grid's events changes in the settings, undo, the
// limits said rather than dropped, the layout at three DPIs, its place kept,
// its keys and the menu item, and no objects left over its openings.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/text_conversion.h"
#include "support/clipboard_text.h"
#include "support/window_test_support.h"
#include "window/clipboard/notice.h"
#include "window/keys/global_keys.h"
#include "window/menu/menu_actions.h"
#include "window/menu/menu_items.h"
#include "window/palette_window/palette_window.h"
#include "window/settings/temp_folder.h"
#include "window/settings_session/palette_dialogs.h"
#include "window/settings_session/settings_session.h"
#include "window/settings_session/settings_watch.h"

namespace quorvel::testing {
namespace {

constexpr ColorValue kNavy = 0x38220C, kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

std::wstring Wide(const char* utf8) { return WideFromUtf8(utf8); }

class PaletteWindowTest : public LoadedWindowTest {
 protected:
  void SetUp() override {
    LoadedWindowTest::SetUp();
    LoadColourMemoryFrom(L"");
    ShowLoadedWindow();
    // Favourites red, green, blue; history navy then red; the palette "Sea"
    // with navy and blue (named "sky"), and "Leaf" empty.
    for (ColorValue c : {kRed, kNavy}) ChangeSettings(change::RememberCopied{c});
    ChangeSettings(change::AddFavourite{{kRed, "red"}});
    ChangeSettings(change::AddFavourite{{kGreen, ""}});
    ChangeSettings(change::AddFavourite{{kBlue, ""}});
    ChangeSettings(change::NewPalette{"sea", "Sea"});
    ChangeSettings(change::AddToPalette{"sea", {kNavy, ""}, {}});
    ChangeSettings(change::AddToPalette{"sea", {kBlue, "sky"}, {}});
    ChangeSettings(change::NewPalette{"leaf", "Leaf"});
    PutClipboardText(L"left by the test");
  }
  void TearDown() override {
    LoadedWindowTest::TearDown();
    LoadColourMemoryFrom(L"");
  }

  PaletteWindow& window() { return form().paletteWindow; }
  void Open() {
    ASSERT_TRUE(window().Open(PaletteOpening::Activated));
    PumpMessagesFor(20);
  }
  static PaletteList Sea() { return {PaletteList::Kind::Palette, "sea"}; }
  static PaletteList Leaf() { return {PaletteList::Kind::Palette, "leaf"}; }
  static std::vector<ColorValue> Colours(const std::vector<Favourite>& list) {
    std::vector<ColorValue> colours;
    for (const Favourite& f : list) colours.push_back(f.colour);
    return colours;
  }
  std::vector<ColorValue> Shown() {
    std::vector<ColorValue> colours;
    for (const SwatchItem& item : window().Grid().Items()) colours.push_back(item.colour);
    return colours;
  }
  std::wstring ListText(int row) {
    wchar_t text[260] = {};
    ListView_GetItemText(window().Part(kPaletteLists), row, 0, text, 260);
    return text;
  }
  std::string Header() { return WindowText(window().Part(kPaletteHeader)); }
};

TEST_F(PaletteWindowTest, MadeOnlyWhenFirstOpenedAndShowsEveryList) {
  // Nothing at start: the main window's start-up is unchanged.
  EXPECT_EQ(PaletteWindowHandle(), nullptr);
  Open();
  HWND handle = PaletteWindowHandle();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(WindowText(handle), "调色板");
  EXPECT_EQ(GetWindow(handle, GW_OWNER), nullptr);
  EXPECT_TRUE(GetWindowLongW(handle, GWL_STYLE) & WS_MINIMIZEBOX);

  ASSERT_EQ(ListView_GetItemCount(window().Part(kPaletteLists)), 4);
  EXPECT_EQ(ListText(0), L"历史");
  EXPECT_EQ(ListText(1), L"收藏");
  EXPECT_EQ(ListText(2), L"Sea");
  EXPECT_EQ(ListText(3), L"Leaf");

  // The favourites first, then each list as chosen, with its count.
  EXPECT_EQ(window().Chosen(), kFavouritesList);
  EXPECT_EQ(Shown(), (std::vector<ColorValue>{kRed, kGreen, kBlue}));
  EXPECT_EQ(window().Grid().Items()[0].name, L"red");
  EXPECT_EQ(Header(), "收藏    3 / 256");
  window().Choose(Sea());
  EXPECT_EQ(Shown(), (std::vector<ColorValue>{kNavy, kBlue}));
  EXPECT_EQ(window().Grid().Items()[1].name, L"sky");
  EXPECT_EQ(Header(), "Sea    2 / 1024");
  EXPECT_TRUE(IsWindowEnabled(window().Part(kPaletteDelete)));
  // Choosing by the list view, as a click does.
  ListView_SetItemState(window().Part(kPaletteLists), 0, LVIS_SELECTED | LVIS_FOCUSED,
                        LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(window().Chosen(), kHistoryList);
  EXPECT_EQ(Shown(), (std::vector<ColorValue>{kNavy, kRed}));
  EXPECT_EQ(Header(), "历史    2 / 20");
  EXPECT_FALSE(IsWindowEnabled(window().Part(kPaletteDelete)));
  EXPECT_FALSE(IsWindowEnabled(window().Part(kPaletteAdd)));
}

TEST_F(PaletteWindowTest, FollowsChangesMadeElsewhere) {
  Open();
  window().Choose(kHistoryList);
  // A copy anywhere goes into the history; another copy's palette merged in.
  ChangeSettings(change::RememberCopied{kGreen});
  EXPECT_EQ(Shown(), (std::vector<ColorValue>{kGreen, kNavy, kRed}));
  ChangeSettings(change::NewPalette{"new", Utf8FromWide(L"新的")});
  EXPECT_EQ(ListText(4), L"新的");
  ChangeSettings(change::DeletePalette{"sea"});
  EXPECT_EQ(ListText(2), L"Leaf");
  EXPECT_EQ(ListView_GetItemCount(window().Part(kPaletteLists)), 4);
  // The palette shown goes: the favourites are shown instead.
  window().Choose(Leaf());
  ChangeSettings(change::DeletePalette{"leaf"});
  EXPECT_EQ(window().Chosen(), kFavouritesList);
  EXPECT_EQ(Shown(), (std::vector<ColorValue>{kRed, kGreen, kBlue}));
}

// Another running copy's changes, merged when its write of the file is seen.
TEST_F(PaletteWindowTest, FollowsAnotherCopysChangesInTheFile) {
  TempFolder folder;
  const std::wstring path = folder / L"quorvel.json";
  LoadColourMemoryFrom(path);
  ConnectColourMemory(form().window.Handle());
  Open();
  ASSERT_EQ(ListView_GetItemCount(window().Part(kPaletteLists)), 2);
  WriteBytes(path, R"({"format": 1, "favourites": [{"colour": "#00FF00", "name": "g"}],
                      "palettes": [{"id": "o", "name": "Other", "colours": ["#0000FF"]}]})");
  EXPECT_TRUE(
      PumpUntil([&] { return ListView_GetItemCount(window().Part(kPaletteLists)) == 3; }, 5000));
  EXPECT_EQ(ListText(2), L"Other");
  EXPECT_EQ(Shown(), (std::vector<ColorValue>{kGreen}));
  DisconnectColourMemory();
  LoadColourMemoryFrom(L"");
}

TEST_F(PaletteWindowTest, GridEventsChangeTheChosenList) {
  Open();
  const std::wstring name = Wide("深海 \xF0\x9F\x8C\x8A");  // CJK and an emoji
  window().Renamed(1, name);
  EXPECT_EQ(CurrentSettings().favourites[1].name, Utf8FromWide(name));
  EXPECT_EQ(window().Grid().Items()[1].name, name);
  window().MoveAsked(0, 2);
  EXPECT_EQ(Colours(CurrentSettings().favourites), (std::vector<ColorValue>{kGreen, kBlue, kRed}));
  window().DeleteAsked(1);
  EXPECT_EQ(Colours(CurrentSettings().favourites), (std::vector<ColorValue>{kGreen, kRed}));

  window().Choose(Sea());
  window().Renamed(0, L"navy");
  window().MoveAsked(0, 1);
  EXPECT_EQ(FindPalette(CurrentSettings(), "sea")->colours,
            (std::vector<Favourite>{{kBlue, "sky"}, {kNavy, "navy"}}));
  window().DeleteAsked(0);
  EXPECT_EQ(Colours(FindPalette(CurrentSettings(), "sea")->colours),
            (std::vector<ColorValue>{kNavy}));

  // Pasted, and added from the details pane.
  PutClipboardText(L"color: #112233;");
  window().PasteAsked();
  window().AddAsked(0x665544);
  EXPECT_EQ(Colours(FindPalette(CurrentSettings(), "sea")->colours),
            (std::vector<ColorValue>{kNavy, 0x332211, 0x665544}));
  // The readouts' colour by Insert, to the favourites.
  window().Choose(kFavouritesList);
  ShowKnownSample(form());
  window().InsertAsked();
  EXPECT_EQ(Colours(CurrentSettings().favourites), (std::vector<ColorValue>{kGreen, kRed, kNavy}));
}

// Several colours pasted at once: each counted as added, already there (a
// name taken by a colour there without one counts there too) or over the
// limit, in one notice, and undone and made again as one step.
TEST_F(PaletteWindowTest, SeveralColoursPastedAreCountedAndUndoneAsOne) {
  for (ColorValue i = 0; i < 252; ++i) ChangeSettings(change::AddFavourite{{0x100000 + i, ""}});
  Open();
  const Settings before = CurrentSettings();
  window().Choose(Sea());
  PutClipboardText(
      L":root { --deep: #0C2238; --sky: #0000FF; --leaf: #00FF00; --sun: #FFD700; --leaf-2: "
      L"#00FF00; }");
  const std::size_t steps = window().UndoSteps();
  window().PasteAsked();
  EXPECT_EQ(NoticeText(), "已添加 2 种颜色，3 种已在列表中");
  const std::vector<Favourite> pasted{
      {kNavy, "deep"}, {kBlue, "sky"}, {kGreen, "leaf"}, {0x00D7FF, "sun"}};
  EXPECT_EQ(FindPalette(CurrentSettings(), "sea")->colours, pasted);
  EXPECT_EQ(Shown(), Colours(pasted));
  EXPECT_EQ(window().UndoSteps(), steps + 1);
  window().Undo();
  EXPECT_EQ(CurrentSettings(), before);
  window().Redo();
  EXPECT_EQ(FindPalette(CurrentSettings(), "sea")->colours, pasted);

  // The favourites have room for one more.
  window().Choose(kFavouritesList);
  PutClipboardText(L"--a: #010203; --b: #040506; --c: #070809;");
  window().PasteAsked();
  EXPECT_EQ(NoticeText(), "已添加 1 种颜色，列表已满，2 种未添加");
  EXPECT_EQ(CurrentSettings().favourites.size(), kFavouritesLimit);
  EXPECT_EQ(CurrentSettings().favourites.back().colour, 0x030201);

  // The history takes none of them.
  window().Choose(kHistoryList);
  const Settings full = CurrentSettings();
  window().PasteAsked();
  EXPECT_EQ(NoticeText(), "历史只记录复制过的颜色，请添加到收藏或调色板");
  EXPECT_EQ(CurrentSettings(), full);
}

TEST_F(PaletteWindowTest, AddingTheReadoutsColourAndPastingNoColour) {
  Open();
  window().Choose(Leaf());
  ShowKnownSample(form());
  window().AddCurrentColour();
  EXPECT_EQ(Colours(FindPalette(CurrentSettings(), "leaf")->colours),
            (std::vector<ColorValue>{kNavy}));
  EXPECT_EQ(window().Grid().Selection(), std::optional<std::size_t>(0));
  // Again: said, not doubled.
  window().AddCurrentColour();
  EXPECT_EQ(NoticeText(), "颜色已在列表中");
  EXPECT_EQ(FindPalette(CurrentSettings(), "leaf")->colours.size(), 1u);
  PutClipboardText(L"not a colour");
  window().PasteAsked();
  EXPECT_EQ(NoticeText(), "不是颜色");
  EXPECT_EQ(FindPalette(CurrentSettings(), "leaf")->colours.size(), 1u);
  // The history takes only what is copied.
  window().Choose(kHistoryList);
  const Settings before = CurrentSettings();
  window().AddCurrentColour();
  EXPECT_EQ(CurrentSettings(), before);
  EXPECT_NE(NoticeText(), "(no notice)");
}

TEST_F(PaletteWindowTest, CopiesInTheDefaultNotation) {
  Open();
  ChangeSettings(change::SetDefaultNotation{"css-rgb"});
  window().Activated(2);  // blue
  EXPECT_TRUE(PumpUntil([] { return ClipboardText() == "rgb(0, 0, 255)"; })) << ClipboardText();
  EXPECT_EQ(CurrentSettings().history.front(), kBlue);
  window().CopyAsked(0);
  EXPECT_TRUE(PumpUntil([] { return ClipboardText() == "rgb(255, 0, 0)"; })) << ClipboardText();
}

TEST_F(PaletteWindowTest, DroppedOnAListAddsToIt) {
  Open();
  HWND lists = window().Part(kPaletteLists);
  RECT row{};
  ListView_GetItemRect(lists, 3, &row, LVIR_LABEL);  // Leaf
  POINT over{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  ClientToScreen(lists, &over);
  window().DroppedOutside(0, over);
  EXPECT_EQ(FindPalette(CurrentSettings(), "leaf")->colours,
            (std::vector<Favourite>{{kRed, "red"}}));
  EXPECT_EQ(NoticeText(), "已添加到 Leaf");
  // Over nothing: nothing.
  const Settings before = CurrentSettings();
  window().DroppedOutside(1, POINT{-5000, -5000});
  EXPECT_EQ(CurrentSettings(), before);
}

// Each change made in the window, undone, gives back exactly what was.
TEST_F(PaletteWindowTest, UndoGivesBackExactly) {
  Open();
  window().SetConfirmationForTesting([](HWND, const std::wstring&) { return true; });
  struct Case {
    const char* what;
    void (*make)(PaletteWindow&);
  };
  const Case cases[] = {
      {"delete a favourite", [](PaletteWindow& w) { w.DeleteAsked(0); }},
      {"rename a favourite", [](PaletteWindow& w) { w.Renamed(0, L"rouge"); }},
      {"take a favourite's name", [](PaletteWindow& w) { w.Renamed(0, L""); }},
      {"move a favourite", [](PaletteWindow& w) { w.MoveAsked(2, 0); }},
      {"delete in a palette",
       [](PaletteWindow& w) {
         w.Choose(Sea());
         w.DeleteAsked(1);
       }},
      {"move in a palette",
       [](PaletteWindow& w) {
         w.Choose(Sea());
         w.MoveAsked(0, 1);
       }},
      {"delete a palette",
       [](PaletteWindow& w) {
         w.Choose(Sea());
         w.AskDeleteChosenPalette();
       }},
      {"rename a palette", [](PaletteWindow& w) { w.RenamePalette("leaf", L"Fern"); }},
      {"new palette", [](PaletteWindow& w) { w.NewPalette(); }},
      {"paste", [](PaletteWindow& w) { w.PasteAsked(); }},
  };
  PutClipboardText(L"#123456");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window().Choose(kFavouritesList);
    const Settings before = CurrentSettings();
    c.make(window());
    EXPECT_NE(CurrentSettings(), before);
    window().Undo();
    EXPECT_EQ(CurrentSettings(), before);
  }
  // The palette deleted came back at its place, chosen, with its colours.
  EXPECT_EQ(ListText(2), L"Sea");

  // Twenty-five renames in a row are all undone.
  const Settings start = CurrentSettings();
  for (int i = 0; i < 25; ++i) {
    std::wstring name = L"n";
    name += std::to_wstring(i);
    window().Renamed(1, name);
  }
  for (int i = 0; i < 25; ++i) window().Undo();
  EXPECT_EQ(CurrentSettings(), start);
  window().Undo();
  EXPECT_EQ(NoticeText(), "没有可撤销的更改");
}

TEST_F(PaletteWindowTest, ADeleteAsksFirstNamingThePalette) {
  Open();
  window().Choose(Sea());
  static std::wstring asked;
  window().SetConfirmationForTesting([](HWND, const std::wstring& question) {
    asked = question;
    return false;
  });
  window().AskDeleteChosenPalette();
  EXPECT_NE(asked.find(L"「Sea」"), std::wstring::npos);
  ASSERT_NE(FindPalette(CurrentSettings(), "sea"), nullptr);
  window().SetConfirmationForTesting([](HWND, const std::wstring&) { return true; });
  window().AskDeleteChosenPalette();
  EXPECT_EQ(FindPalette(CurrentSettings(), "sea"), nullptr);
  // The next palette is chosen.
  EXPECT_EQ(window().Chosen(), Leaf());
  // The history and the favourites are not deleted or renamed.
  window().Choose(kFavouritesList);
  const Settings before = CurrentSettings();
  window().AskDeleteChosenPalette();
  window().RenameChosenPalette();
  EXPECT_EQ(ListView_GetEditControl(window().Part(kPaletteLists)), nullptr);
  EXPECT_EQ(CurrentSettings(), before);
}

TEST_F(PaletteWindowTest, LimitsAreSaidAndChangeNothing) {
  Open();
  for (ColorValue c = 1; CurrentSettings().favourites.size() < kFavouritesLimit; ++c) {
    ChangeSettings(change::AddFavourite{{c << 4, ""}});
  }
  for (ColorValue c = 1;
       FindPalette(CurrentSettings(), "leaf")->colours.size() < kPaletteColoursLimit; ++c) {
    ChangeSettings(change::AddToPalette{"leaf", {c << 4, ""}, {}});
  }
  for (int i = 0; CurrentSettings().palettes.size() < kPalettesLimit; ++i) {
    std::string id = "p";
    id += std::to_string(i);
    ChangeSettings(change::NewPalette{id, id});
  }
  PutClipboardText(L"#ABCDEF");
  struct Case {
    const char* what;
    PaletteList list;
    void (*make)(PaletteWindow&);
    const char* said;
  };
  const Case cases[] = {
      {"a favourite past the limit", kFavouritesList, [](PaletteWindow& w) { w.PasteAsked(); },
       "收藏已满(256 种颜色)"},
      {"a colour past a palette's limit", Leaf(), [](PaletteWindow& w) { w.PasteAsked(); },
       "调色板已满(1024 种颜色)"},
      {"a palette past the limit", kFavouritesList, [](PaletteWindow& w) { w.NewPalette(); },
       "最多 64 个调色板"},
      {"a palette's name taken", Leaf(),
       [](PaletteWindow& w) { w.RenamePalette("leaf", L" sea "); }, "已有同名调色板"},
      {"a palette's name empty", Leaf(), [](PaletteWindow& w) { w.RenamePalette("leaf", L"  "); },
       "调色板名称不能为空"},
      {"a colour there already", Sea(), [](PaletteWindow& w) { w.AddAsked(kNavy); },
       "颜色已在列表中"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window().Choose(c.list);
    HideNotice();
    const Settings before = CurrentSettings();
    const std::size_t steps = window().UndoSteps();
    c.make(window());
    EXPECT_EQ(NoticeText(), c.said);
    EXPECT_EQ(CurrentSettings(), before);
    EXPECT_EQ(window().UndoSteps(), steps);
  }
}

TEST_F(PaletteWindowTest, ImportsAGimpPaletteAsANewPalette) {
  TempFolder folder;
  const std::wstring named = folder / L"named.gpl";
  WriteBytes(named, "GIMP Palette\nName: Brand\n# c\n255 0 0\tred\n0 0 255\n");
  const std::wstring unnamed = folder / Wide("\xE6\xB5\xB7.gpl");  // 海
  WriteBytes(unnamed, "GIMP Palette\n0 255 0\n");
  Open();
  NewPaletteImport first = ImportNewPaletteFrom(named);
  EXPECT_EQ(first.said, L"已从 named.gpl 导入调色板 Brand，2 种颜色");
  const Palette* brand = FindPalette(CurrentSettings(), first.id);
  ASSERT_NE(brand, nullptr);
  EXPECT_EQ(brand->name, "Brand");
  EXPECT_EQ(brand->colours, (std::vector<Favourite>{{kRed, "red"}, {kBlue, ""}}));
  // Again: a name of its own.
  EXPECT_EQ(FindPalette(CurrentSettings(), ImportNewPaletteFrom(named).id)->name, "Brand (2)");
  EXPECT_EQ(FindPalette(CurrentSettings(), ImportNewPaletteFrom(unnamed).id)->name, "\xE6\xB5\xB7");
  const NewPaletteImport bad = ImportNewPaletteFrom(folder / L"missing.gpl");
  EXPECT_TRUE(bad.id.empty());
  EXPECT_EQ(bad.said, L"无法读取 missing.gpl");
  // Names that code page 936 has no characters for are said whole.
  const std::wstring wave = folder / L"wave.gpl";
  WriteBytes(wave, "GIMP Palette\nName: \xE6\xB7\xB1\xE6\xB5\xB7 \xF0\x9F\x8C\x8A\n0 0 0\n");
  EXPECT_EQ(ImportNewPaletteFrom(wave).said, L"已从 wave.gpl 导入调色板 深海 \U0001F30A，1 种颜色");
  EXPECT_EQ(ImportNewPaletteFrom(folder / L"\U0001F30A.gpl").said, L"无法读取 \U0001F30A.gpl");

  // A file that is no palette: its reason, and nothing made.
  const std::wstring notPalette = folder / L"notes.gpl";
  WriteBytes(notPalette, "hello\n");
  const Settings before = CurrentSettings();
  const NewPaletteImport refused = ImportNewPaletteFrom(notPalette);
  EXPECT_EQ(refused.said, L"notes.gpl：不是认得的调色板格式");
  EXPECT_TRUE(refused.ids.empty());
  EXPECT_EQ(CurrentSettings(), before);
}

// A file of any format, its format found by content; each palette in it a
// palette, and the notice counts what was converted.
TEST_F(PaletteWindowTest, ImportsEveryPaletteOfAFile) {
  TempFolder folder;
  const std::wstring tokens = folder / L"brand.json";
  WriteBytes(tokens,
             R"({"brand": {"$type": "color", "deep": {"$value": "#0C2238"},)"
             R"( "red": {"$value": {"colorSpace": "display-p3", "components": [1, 0, 0]}}},)"
             R"( "ink": {"$type": "color", "black": {"$value": "#000000"}}})");
  Open();
  const NewPaletteImport imported = ImportNewPaletteFrom(tokens);
  EXPECT_EQ(imported.said, L"已从 brand.json 导入 2 个调色板，3 种颜色，1 种颜色已转换为 sRGB");
  ASSERT_EQ(imported.ids.size(), 2u);
  EXPECT_EQ(imported.id, imported.ids[0]);
  const Palette* brand = FindPalette(CurrentSettings(), imported.ids[0]);
  const Palette* ink = FindPalette(CurrentSettings(), imported.ids[1]);
  ASSERT_TRUE(brand != nullptr && ink != nullptr);
  EXPECT_EQ(brand->name, "brand");
  EXPECT_EQ(brand->colours.at(0), (Favourite{kNavy, "deep"}));
  EXPECT_EQ(brand->colours.at(1).name, "red");
  EXPECT_EQ(ink->name, "ink");
  EXPECT_EQ(ink->colours, (std::vector<Favourite>{{0x000000, "black"}}));
}

// An extension of a known format typed decides the format (the chosen type's
// own first, where two share one); otherwise the type chosen in the dialog
// does, and its extension is added.
TEST_F(PaletteWindowTest, ExportsTheTypedOrElseTheChosenFormat) {
  using enum PaletteFileFormat;
  const struct {
    const wchar_t* typed;
    PaletteFileFormat chosen;
    ExportTarget written;
  } cases[] = {
      {L"C:\\a\\tokens.css", kGimp, {L"C:\\a\\tokens.css", kCss}},
      {L"C:\\a\\x.CSS", kGimp, {L"C:\\a\\x.CSS", kCss}},
      {L"C:\\a\\x.gpl", kCss, {L"C:\\a\\x.gpl", kGimp}},
      {L"C:\\a\\x", kCss, {L"C:\\a\\x.css", kCss}},
      {L"C:\\a\\x", kGimp, {L"C:\\a\\x.gpl", kGimp}},
      {L"C:\\a\\x.txt", kGimp, {L"C:\\a\\x.txt", kPaintNet}},
      {L"C:\\a\\x.doc", kGimp, {L"C:\\a\\x.doc.gpl", kGimp}},
      {L"C:\\a.css\\x", kGimp, {L"C:\\a.css\\x.gpl", kGimp}},
      {L"C:\\a\\x.ase", kCss, {L"C:\\a\\x.ase", kAse}},
      {L"C:\\a\\x", kAco, {L"C:\\a\\x.aco", kAco}},
      {L"C:\\a\\x", kDesignTokens, {L"C:\\a\\x.tokens.json", kDesignTokens}},
      {L"C:\\a\\x.json", kGimp, {L"C:\\a\\x.json", kDesignTokens}},
      {L"C:\\a\\theme.css", kTailwind, {L"C:\\a\\theme.css", kTailwind}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(ExportTargetFor(c.typed, c.chosen) == c.written) << Utf8FromWide(c.typed);
  }

  TempFolder folder;
  const std::wstring css = folder / L"sea.css";
  EXPECT_EQ(ExportColoursTo(css, {{kNavy, "deep"}, {kBlue, ""}}, "Sea", PaletteFileFormat::kCss),
            L"已导出 2 种颜色到 sea.css");
  const std::string text = ReadBytes(css);
  EXPECT_NE(text.find("--deep: #0C2238;"), std::string::npos) << text;
}

// Every part inside the client area and none over another, at the
// smallest size and a roomy one, at three DPIs.
TEST_F(PaletteWindowTest, LayoutAtEachDpi) {
  Open();
  HWND handle = PaletteWindowHandle();
  for (const int dpi : {96, 144, 192}) {
    RECT suggested{0, 0, MulDiv(900, dpi, 96), MulDiv(600, dpi, 96)};
    SendMessageW(handle, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    const SIZE minimum = window().MinimumSize();
    // Narrow enough to stand beside the main window on a small screen.
    EXPECT_GE(minimum.cx, MulDiv(480, dpi, 96));
    EXPECT_LE(minimum.cx, MulDiv(640, dpi, 96));
    EXPECT_GE(minimum.cy, MulDiv(420, dpi, 96));
    // The smallest (the details under the grid), a middling one and a roomy one.
    for (const SIZE size : {minimum, SIZE{MulDiv(700, dpi, 96), MulDiv(600, dpi, 96)},
                            SIZE{MulDiv(1100, dpi, 96), MulDiv(700, dpi, 96)}}) {
      SCOPED_TRACE(std::to_string(dpi) + " DPI, " + std::to_string(size.cx) + " wide");
      SetWindowPos(handle, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
      RECT client{};
      GetClientRect(handle, &client);
      std::vector<RECT> rects;
      for (int id = kPaletteLists; id <= kPaletteDetails; ++id) {
        HWND part = window().Part(static_cast<PaletteControl>(id));
        ASSERT_NE(part, nullptr) << id;
        RECT rect{};
        GetWindowRect(part, &rect);
        MapWindowPoints(nullptr, handle, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_GT(rect.right - rect.left, 0) << id;
        EXPECT_GT(rect.bottom - rect.top, 0) << id;
        EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= client.right &&
                    rect.bottom <= client.bottom)
            << id;
        for (std::size_t other = 0; other < rects.size(); ++other) {
          RECT both{};
          EXPECT_FALSE(IntersectRect(&both, &rect, &rects[other]))
              << id << " over " << kPaletteLists + static_cast<int>(other);
        }
        rects.push_back(rect);
      }
      // The buttons are as wide as their text.
      const std::string add = WindowText(window().Part(kPaletteAdd));
      EXPECT_EQ(add, "添加当前颜色");
    }
  }
}

// The list of lists keeps its one column as wide as its inside, beside a
// scroll bar once there are more lists than it shows: never a sideways
// scroll bar, nor a column short of the edge when the lists go again.
TEST_F(PaletteWindowTest, TheListOfListsFitsItsColumnAsListsComeAndGo) {
  Open();
  HWND lists = window().Part(kPaletteLists);
  const auto fits = [&] {
    RECT inside{};
    GetClientRect(lists, &inside);
    const LONG style = GetWindowLongW(lists, GWL_STYLE);
    return ListView_GetColumnWidth(lists, 0) == inside.right && (style & WS_HSCROLL) == 0;
  };
  EXPECT_TRUE(fits());
  for (int i = 0; i < 40; ++i) {
    const std::string id = "many" + std::to_string(i);
    ChangeSettings(change::NewPalette{id, id});
  }
  PumpMessagesFor(50);
  EXPECT_NE(GetWindowLongW(lists, GWL_STYLE) & WS_VSCROLL, 0);
  EXPECT_TRUE(fits());
  for (int i = 0; i < 40; ++i) ChangeSettings(change::DeletePalette{"many" + std::to_string(i)});
  PumpMessagesFor(50);
  EXPECT_EQ(GetWindowLongW(lists, GWL_STYLE) & WS_VSCROLL, 0);
  EXPECT_TRUE(fits());
}

TEST_F(PaletteWindowTest, KeepsItsPlaceAndComesBackOnScreen) {
  Open();
  HWND handle = PaletteWindowHandle();
  SetWindowPos(handle, nullptr, 100, 120, 800, 500, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(handle, WM_EXITSIZEMOVE, 0, 0);
  EXPECT_EQ(CurrentSettings().paletteWindow, (WindowPlace{100, 120, 800, 500}));
  SetWindowPos(handle, nullptr, 140, 160, 820, 520, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(handle, WM_CLOSE, 0, 0);
  EXPECT_EQ(PaletteWindowHandle(), nullptr);
  EXPECT_EQ(CurrentSettings().paletteWindow, (WindowPlace{140, 160, 820, 520}));
  Open();
  RECT rect{};
  GetWindowRect(PaletteWindowHandle(), &rect);
  EXPECT_EQ(rect.left, 140);
  EXPECT_EQ(rect.top, 160);
  EXPECT_EQ(rect.right - rect.left, 820);
  window().Close();

  // A place on a monitor that is gone: the size kept, centred on the main window's monitor.
  ChangeSettings(change::SetPaletteWindow{WindowPlace{20000, 20000, 700, 450}});
  Open();
  GetWindowRect(PaletteWindowHandle(), &rect);
  MONITORINFO monitor{sizeof monitor};
  GetMonitorInfoW(MonitorFromWindow(form().window.Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
  EXPECT_EQ(rect.right - rect.left, 700);
  EXPECT_GE(rect.left, monitor.rcWork.left);
  EXPECT_LE(rect.right, monitor.rcWork.right);
  EXPECT_GE(rect.top, monitor.rcWork.top);
  EXPECT_LE(rect.bottom, monitor.rcWork.bottom);
}

TEST_F(PaletteWindowTest, OpenedByTheMenuItemAndByTheKey) {
  const auto index =
      static_cast<std::size_t>(std::find_if(kGlobalKeys.begin(), kGlobalKeys.end(),
                                            [](const GlobalKey& key) { return key.key == 'V'; }) -
                               kGlobalKeys.begin());
  ASSERT_LT(index, kGlobalKeys.size());
  EXPECT_STREQ(kGlobalKeys[index].keyName, "Win+Alt+V");
  // By the key: on top, but the main window stays the active one.
  SetForegroundWindow(form().window.Handle());
  PumpMessagesFor(20);
  RunGlobalKey(index);
  PumpMessagesFor(20);
  ASSERT_NE(PaletteWindowHandle(), nullptr);
  EXPECT_TRUE(IsWindowVisible(PaletteWindowHandle()));
  EXPECT_EQ(GetForegroundWindow(), form().window.Handle());
  window().Close();

  // The menu item beside the favourites, its key shown.
  const std::vector<ColourMenuItem> items = ColourMenuItems();
  const auto item = std::find_if(items.begin(), items.end(), [](const ColourMenuItem& i) {
    return i.text.rfind("调色板…\t", 0) == 0;
  });
  ASSERT_NE(item, items.end());
  EXPECT_EQ(item->text, "调色板…\tWin+Alt+V");
  EXPECT_EQ(std::prev(item)->text, "收藏");
  ChooseColourMenuItem(*item);
  PumpMessagesFor(20);
  ASSERT_NE(PaletteWindowHandle(), nullptr);
  EXPECT_EQ(GetForegroundWindow(), PaletteWindowHandle());

  // Held by another program: said beside the key, and the item still opens the window.
  window().Close();
  HWND main = form().window.Handle();
  UnregisterGlobalKeys(main);
  HWND other =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_TRUE(RegisterHotKey(other, 1, MOD_WIN | MOD_ALT | MOD_NOREPEAT, 'V'));
  RegisterGlobalKeys(main);
  EXPECT_EQ(KeyState(index), GlobalKeyState::Taken);
  const std::vector<ColourMenuItem> taken = ColourMenuItems();
  const auto held = std::find_if(taken.begin(), taken.end(), [](const ColourMenuItem& i) {
    return i.text.rfind("调色板…\t", 0) == 0;
  });
  ASSERT_NE(held, taken.end());
  EXPECT_EQ(held->text, "调色板…\tWin+Alt+V (已被占用)");
  EXPECT_FALSE(held->flags & MF_GRAYED);
  ChooseColourMenuItem(*held);
  EXPECT_NE(PaletteWindowHandle(), nullptr);
  UnregisterHotKey(other, 1);
  DestroyWindow(other);
}

TEST_F(PaletteWindowTest, KeysOfTheWindow) {
  Open();
  HWND lists = window().Part(kPaletteLists);
  window().Choose(Sea());
  SetFocus(lists);
  window().MoveAsked(0, 1);
  // Ctrl+Z from the list of lists undoes.
  PressCtrlKey(lists, 'Z');
  PumpMessagesFor(20);
  EXPECT_EQ(Colours(FindPalette(CurrentSettings(), "sea")->colours),
            (std::vector<ColorValue>{kNavy, kBlue}));
  // F2 on a palette edits its name in place; Esc cancels it and closes nothing.
  PostMessageW(lists, WM_KEYDOWN, VK_F2, 0);
  PumpMessagesFor(50);
  HWND edit = ListView_GetEditControl(lists);
  ASSERT_NE(edit, nullptr);
  PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
  PumpMessagesFor(50);
  EXPECT_EQ(ListView_GetEditControl(lists), nullptr);
  PostMessageW(lists, WM_KEYDOWN, VK_ESCAPE, 0);
  PumpMessagesFor(20);
  EXPECT_NE(PaletteWindowHandle(), nullptr);
  EXPECT_EQ(FindPalette(CurrentSettings(), "sea")->name, "Sea");
  // Typed and ended with Enter, the name is kept (cleaned) and shown.
  PostMessageW(lists, WM_KEYDOWN, VK_F2, 0);
  PumpMessagesFor(50);
  edit = ListView_GetEditControl(lists);
  ASSERT_NE(edit, nullptr);
  SetWindowTextW(edit, L"  Ocean ");
  PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
  PumpMessagesFor(50);
  EXPECT_EQ(FindPalette(CurrentSettings(), "sea")->name, "Ocean");
  EXPECT_EQ(ListText(2), L"Ocean");
  // Tab goes from the list of lists to its buttons.
  SetFocus(lists);
  PostMessageW(lists, WM_KEYDOWN, VK_TAB, 0);
  PumpMessagesFor(20);
  EXPECT_EQ(GetFocus(), window().Part(kPaletteNew));
}

// Only top-level windows hear of a system change: the window passes it on to
// the parts that keep fonts, metrics and colours of their own, which redraw.
TEST_F(PaletteWindowTest, SystemChangesReachTheGridAndTheDetails) {
  Open();
  struct Heard {
    int settings = 0, colours = 0;
  };
  static Heard grid, details;
  grid = details = {};
  const auto listen = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                         DWORD_PTR data) -> LRESULT {
    auto* heard = reinterpret_cast<Heard*>(data);
    if (message == WM_SETTINGCHANGE) ++heard->settings;
    if (message == WM_SYSCOLORCHANGE) ++heard->colours;
    return DefSubclassProc(window, message, wParam, lParam);
  };
  HWND handle = PaletteWindowHandle();
  ASSERT_TRUE(
      SetWindowSubclass(window().Grid().Window(), listen, 1, reinterpret_cast<DWORD_PTR>(&grid)));
  ASSERT_TRUE(SetWindowSubclass(window().Details().Window(), listen, 1,
                                reinterpret_cast<DWORD_PTR>(&details)));
  SendMessageW(handle, WM_SETTINGCHANGE, SPI_SETICONTITLELOGFONT, 0);
  SendMessageW(handle, WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_EQ(grid.settings, 1);
  EXPECT_EQ(grid.colours, 1);
  EXPECT_EQ(details.settings, 1);
  EXPECT_EQ(details.colours, 1);
  // Both left to repaint.
  RECT dirty{};
  EXPECT_TRUE(GetUpdateRect(window().Grid().Window(), &dirty, FALSE));
  EXPECT_TRUE(GetUpdateRect(window().Details().Window(), &dirty, FALSE));
  RemoveWindowSubclass(window().Grid().Window(), listen, 1);
  RemoveWindowSubclass(window().Details().Window(), listen, 1);
}

TEST_F(PaletteWindowTest, OpeningAndClosingLeavesNoObjects) {
  Open();
  window().Close();
  PumpMessagesFor(20);
  const DWORD gdi = GdiObjectCount();
  const DWORD user = UserObjectCount();
  for (int i = 0; i < 50; ++i) {
    window().Open(PaletteOpening::KeepingFocus);
    window().Choose(i % 2 ? Sea() : kFavouritesList);
    window().Close();
  }
  PumpMessagesFor(20);
  EXPECT_EQ(GdiObjectCount(), gdi);
  EXPECT_EQ(UserObjectCount(), user);
}

}  // namespace
}  // namespace quorvel::testing
