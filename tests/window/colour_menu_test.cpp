// The context menu built from the settings against the real window
// in-process: which notations show and which one Ctrl+C copies, the user's
// templates, the history and the favourites, contrast, the sample size,
// pasting a colour in, the settings file opened and taken again when it
// changes, and the menu's swatches freed with it.
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "colour/colour_parse.h"
#include "colour/colour_template.h"
#include "colour/notation_table.h"
#include "platform/screen_block.h"
#include "platform/text_conversion.h"
#include "support/clipboard_text.h"
#include "support/fake_screen.h"
#include "support/window_test_support.h"
#include "window/clipboard/colour_copy.h"
#include "window/clipboard/colour_paste.h"
#include "window/clipboard/notice.h"
#include "window/menu/menu_actions.h"
#include "window/menu/menu_items.h"
#include "window/menu/native_menu.h"
#include "window/settings/temp_folder.h"
#include "window/settings_session/settings_session.h"
#include "window/settings_session/settings_watch.h"

namespace quorvel::testing {
namespace {

constexpr wchar_t kSentinel[] = L"left by the test";
constexpr ColorValue kNavy = 0x38220C, kRed = 0x0000FF, kWhite = 0xFFFFFF;

std::string_view NameOf(const ColourMenuItem& item) {
  return std::string_view(item.text).substr(0, item.text.find('\t'));
}

class ColourMenu : public LoadedWindowTest {
 protected:
  FakeScreen screen_;

  void SetUp() override {
    LoadedWindowTest::SetUp();
    // A memory of its own for each test: no file, nothing remembered.
    LoadColourMemoryFrom(L"");
    // Every sample reads one known pixel, wherever the pointer is.
    screen_.Fill(RGB(12, 34, 56));
    form().screen.UseSource(&screen_);
    PutClipboardText(kSentinel);
  }
  void TearDown() override {
    form().screen.UseSource(nullptr);
    SetEditorStarterForTesting(nullptr);
    LoadedWindowTest::TearDown();
    LoadColourMemoryFrom(L"");
  }

  // The item of that name (the text before its tab), in the items or a
  // submenu given by its name.
  static ColourMenuItem Item(std::string_view name, std::string_view submenu = {}) {
    const std::vector<ColourMenuItem> items = ColourMenuItems();
    const std::vector<ColourMenuItem>* list = &items;
    if (!submenu.empty()) {
      const auto found = std::find_if(items.begin(), items.end(), [&](const ColourMenuItem& i) {
        return NameOf(i) == submenu;
      });
      if (found == items.end()) {
        ADD_FAILURE() << "no submenu " << submenu;
        return {};
      }
      list = &found->submenu;
    }
    for (const ColourMenuItem& item : *list) {
      if (NameOf(item) == name) return item;
    }
    ADD_FAILURE() << "no menu item " << name << " in " << (submenu.empty() ? "the menu" : submenu);
    return {};
  }
  static std::vector<ColourMenuItem> Submenu(std::string_view name) {
    for (const ColourMenuItem& item : ColourMenuItems()) {
      if (NameOf(item) == name) return item.submenu;
    }
    ADD_FAILURE() << "no submenu " << name;
    return {};
  }
  static std::vector<std::string> Names(const std::vector<ColourMenuItem>& items) {
    std::vector<std::string> names;
    for (const ColourMenuItem& item : items) names.emplace_back(NameOf(item));
    return names;
  }
};

TEST_F(ColourMenu, TopOfTheMenuInOrderWithItsSubmenus) {
  ShowKnownSample(form());
  const std::vector<ColourMenuItem> items = ColourMenuItems();
  const std::vector<std::string> expected = {"复制 HTML",
                                             "复制 RGB",
                                             "复制 CSS rgb()",
                                             "复制 CSS hsl()",
                                             "复制 HSV",
                                             "复制 颜色值",
                                             "复制 坐标",
                                             "更多格式",
                                             "",
                                             "粘贴颜色",
                                             "历史",
                                             "收藏",
                                             "调色板…",
                                             "屏幕取色板…",
                                             "",
                                             "设为对比色",
                                             "",
                                             "取样范围",
                                             "显示格式",
                                             "默认格式",
                                             "自定义格式…",
                                             "",
                                             "复制指针处颜色",
                                             "冻结 / 继续取色",
                                             "",
                                             "悬停本窗口时保持读数",
                                             "放大镜"};
  EXPECT_EQ(Names(items), expected);
  for (const ColourMenuItem& item : items) {
    SCOPED_TRACE(item.text);
    EXPECT_EQ(item.submenu.empty(), !(item.flags & MF_POPUP));
    if (item.flags & (MF_POPUP | MF_SEPARATOR)) {
      EXPECT_EQ(item.command, 0u);
    } else {
      EXPECT_NE(item.command, 0u);
      EXPECT_EQ(FindMenuCommand(items, item.command), &item);
    }
  }
  EXPECT_EQ(Item("粘贴颜色").text, "粘贴颜色\tCtrl+V");
  EXPECT_EQ(Item("取样范围").text, "取样范围\t1×1");
  EXPECT_EQ(Item("默认格式").text, "默认格式\tHTML");

  // The other fifteen notations, each with its value, then nothing of the user's.
  const std::vector<ColourMenuItem> more = Submenu("更多格式");
  ASSERT_EQ(more.size(), AllNotations().size() - 7);
  for (std::size_t i = 0; i < more.size(); ++i) {
    const Notation& notation = AllNotations()[i + 7];
    EXPECT_EQ(more[i].text,
              JoinTexts({"复制 ", notation.name, "\t", notation.format({kNavy, 250, 70})}));
    EXPECT_EQ(more[i].copies, notation.format({kNavy, 250, 70}));
  }
  // Sizes as radio items, the one in force marked.
  const std::vector<ColourMenuItem> sizes = Submenu("取样范围");
  EXPECT_EQ(Names(sizes), (std::vector<std::string>{"1×1 (单个像素)", "3×3", "5×5", "7×7", "9×9"}));
  for (const ColourMenuItem& size : sizes) {
    EXPECT_TRUE(size.flags & MFT_RADIOCHECK);
    EXPECT_EQ((size.flags & MF_CHECKED) != 0, size.number == 1);
  }
  // Defaults are colours: the coordinates are no choice there.
  const std::vector<ColourMenuItem> defaults = Submenu("默认格式");
  EXPECT_EQ(defaults.size(), AllNotations().size() - 1);
  EXPECT_EQ(std::count_if(defaults.begin(), defaults.end(),
                          [](const ColourMenuItem& i) { return (i.flags & MF_CHECKED) != 0; }),
            1);
  EXPECT_TRUE(Item("HTML", "默认格式").flags & MF_CHECKED);
  EXPECT_TRUE(Item("HTML", "显示格式").flags & MF_CHECKED);
  EXPECT_FALSE(Item("CSS oklch()", "显示格式").flags & MF_CHECKED);
}

// Before any colour: the copies, keeping, contrast and the history's re-copy
// have nothing to work on; pasting, the choices and the file still work.
TEST_F(ColourMenu, NothingToWorkOnBeforeTheFirstColour) {
  for (const ColourMenuItem& item : Submenu("更多格式")) {
    EXPECT_TRUE(item.flags & MF_GRAYED) << item.text;
    EXPECT_EQ(item.copies, "");
  }
  EXPECT_TRUE(Item("设为对比色").flags & MF_GRAYED);
  EXPECT_TRUE(Item("收藏当前颜色", "收藏").flags & MF_GRAYED);
  EXPECT_TRUE(Item("从收藏中移除", "收藏").flags & MF_GRAYED);
  EXPECT_TRUE(Item("清除历史", "历史").flags & MF_GRAYED);
  EXPECT_FALSE(Item("粘贴颜色").flags & MF_GRAYED);
  EXPECT_FALSE(Item("自定义格式…").flags & MF_GRAYED);
  EXPECT_FALSE(Item("导入调色板…", "收藏").flags & MF_GRAYED);
}

// Every notation shown: all at the top in the table's order, each copying its
// own text; the submenu keeps the templates alone, a bad one greyed with its
// reason. A notation switched off leaves the top; switched on, it goes last.
TEST_F(ColourMenu, NotationsShownAndTemplatesComeFromTheSettings) {
  ShowKnownSample(form());
  std::vector<std::string> all;
  for (const Notation& notation : AllNotations()) all.emplace_back(notation.key);
  ChangeSettings(change::SetNotationsShown{all});
  // Names and templates are UTF-8 in the settings.
  ChangeSettings(change::SetTemplates{{{"C#", "Color.FromArgb(%R, %G, %B)"},
                                       {Utf8FromWide(L"CSS 变量"), "--brand: %hex;"},
                                       {Utf8FromWide(L"坏"), "rgb(%Q)"}}});
  const std::vector<ColourMenuItem> items = ColourMenuItems();
  for (std::size_t i = 0; i < AllNotations().size(); ++i) {
    const Notation& notation = AllNotations()[i];
    SCOPED_TRACE(notation.key);
    EXPECT_EQ(NameOf(items[i]), JoinTexts({"复制 ", notation.name}));
    EXPECT_EQ(items[i].copies, notation.format({kNavy, 250, 70}));
    PutClipboardText(kSentinel);
    ChooseColourMenuItem(items[i]);
    EXPECT_EQ(ClipboardText(), items[i].copies);
  }
  const std::vector<ColourMenuItem> more = Submenu("更多格式");
  ASSERT_EQ(more.size(), 3u);
  EXPECT_EQ(more[0].text, "复制 C#\tColor.FromArgb(12, 34, 56)");
  EXPECT_EQ(more[0].flags, static_cast<UINT>(MF_STRING));
  EXPECT_EQ(more[1].copies, "--brand: #0C2238;");
  EXPECT_EQ(more[2].text, JoinTexts({"复制 坏\t", FormatTemplate("rgb(%Q)", {}).text}));
  EXPECT_NE(more[2].text.find("%Q"), std::string::npos);
  EXPECT_TRUE(more[2].flags & MF_GRAYED);
  ChooseColourMenuItem(more[0]);
  EXPECT_EQ(ClipboardText(), "Color.FromArgb(12, 34, 56)");
  EXPECT_EQ(HistoryColours(), std::vector<ColorValue>{kNavy}) << "a template copies a colour";

  ChooseColourMenuItem(Item("HSV", "显示格式"));
  EXPECT_FALSE(Item("HSV", "显示格式").flags & MF_CHECKED);
  std::vector<std::string> top;
  for (const ColourMenuItem& item : ColourMenuItems()) {
    if (item.action == MenuAction::CopyColour || item.action == MenuAction::CopyText) {
      top.emplace_back(NameOf(item));
    }
  }
  EXPECT_EQ(std::count(top.begin(), top.end(), "复制 HSV"), 0);
  ChooseColourMenuItem(Item("HSV", "显示格式"));
  ASSERT_TRUE(CurrentSettings().notationsShown);
  EXPECT_EQ(CurrentSettings().notationsShown->back(), "hsv");
}

// The default notation is what Ctrl+C, the key's menu item and the history's
// re-copy give; one that is no colour, or unknown, gives the HTML code.
TEST_F(ColourMenu, DefaultNotationIsWhatEveryQuickCopyGives) {
  ShowLoadedWindow();
  ShowKnownSample(form());
  const Text oklch = FindNotation("css-oklch")->format({kNavy, 250, 70});
  ChooseColourMenuItem(Item("CSS oklch()", "默认格式"));
  EXPECT_EQ(Item("默认格式").text, "默认格式\tCSS oklch()");
  SetFocus(form().window.Handle());
  PressCtrlKey(GetFocus(), 'C');
  EXPECT_EQ(ClipboardText(), oklch);
  EXPECT_EQ(NoticeText(), JoinTexts({"已复制 ", oklch}));
  PutClipboardText(kSentinel);
  ChooseColourMenuItem(Item("复制指针处颜色"));
  EXPECT_EQ(ClipboardText(), oklch);
  PutClipboardText(kSentinel);
  ChooseColourMenuItem(Item("#0C2238", "历史"));
  EXPECT_EQ(ClipboardText(), oklch);

  for (const char* key : {"coordinates", "no-such-notation"}) {
    SCOPED_TRACE(key);
    ChangeSettings(change::SetDefaultNotation{key});
    PutClipboardText(kSentinel);
    PressCtrlKey(GetFocus(), 'C');
    EXPECT_EQ(ClipboardText(), "#0C2238");
  }
}

// A template is a notation like the others: shown at the top under its key
// "template:<name>", the default of every quick copy, and a bad one greyed
// wherever it is listed, with its reason and where that lies.
TEST_F(ColourMenu, TemplatesAreShownAndChosenAsDefaultLikeNotations) {
  ShowLoadedWindow();
  ShowKnownSample(form());
  ChangeSettings(change::SetTemplates{{{"C#", "Color.FromArgb(%R, %G, %B)"},
                                       {Utf8FromWide(L"坏"), "rgb(%R, %Q)"},
                                       {"C#", "shadowed by the first of its name"}}});
  const Text bad = JoinTexts({"复制 坏\t", "未知记号 %Q（第 9 个字符处）"});

  ChooseColourMenuItem(Item("C#", "显示格式"));
  ASSERT_TRUE(CurrentSettings().notationsShown);
  EXPECT_EQ(CurrentSettings().notationsShown->back(), "template:C#");
  ChooseColourMenuItem(Item("坏", "显示格式"));
  const std::vector<ColourMenuItem> top = ColourMenuItems();
  const std::size_t shown = DefaultShownNotations().size();
  EXPECT_EQ(top[shown].text, "复制 C#\tColor.FromArgb(12, 34, 56)");
  EXPECT_EQ(top[shown + 1].text, bad);
  EXPECT_TRUE(top[shown + 1].flags & MF_GRAYED);
  EXPECT_TRUE(Item("C#", "显示格式").flags & MF_CHECKED);
  EXPECT_EQ(Names(Submenu("更多格式")).size(), AllNotations().size() - shown)
      << "templates shown at the top leave the submenu; so do repeated names";

  const ColourMenuItem badDefault = Item("坏", "默认格式");
  EXPECT_TRUE(badDefault.flags & MF_GRAYED);
  EXPECT_NE(badDefault.text.find("（第 9 个字符处）"), std::string::npos) << badDefault.text;
  ChooseColourMenuItem(Item("C#", "默认格式"));
  EXPECT_EQ(CurrentSettings().defaultNotation, "template:C#");
  EXPECT_EQ(Item("默认格式").text, "默认格式\tC#");
  EXPECT_TRUE(Item("C#", "默认格式").flags & MF_CHECKED);
  SetFocus(form().window.Handle());
  PressCtrlKey(GetFocus(), 'C');
  EXPECT_EQ(ClipboardText(), "Color.FromArgb(12, 34, 56)");
  EXPECT_EQ(Item("复制指针处颜色").copies, "Color.FromArgb(12, 34, 56)");
  PutClipboardText(kSentinel);
  ChooseColourMenuItem(Item("#0C2238", "历史"));
  EXPECT_EQ(ClipboardText(), "Color.FromArgb(12, 34, 56)");

  // A bad or vanished template as the default copies the HTML code.
  for (const char* key : {"template:坏", "template:gone"}) {
    SCOPED_TRACE(key);
    ChangeSettings(change::SetDefaultNotation{Utf8FromWide(WideFromGbk(key))});
    PutClipboardText(kSentinel);
    PressCtrlKey(GetFocus(), 'C');
    EXPECT_EQ(ClipboardText(), "#0C2238");
  }
}

// Every copy of a colour goes into the history once the clipboard took it;
// the coordinates and the contrast line are no colour of their own.
TEST_F(ColourMenu, CopiesGoIntoTheHistoryNewestFirst) {
  ShowKnownSample(form());
  ChooseColourMenuItem(Item("复制 坐标"));
  EXPECT_EQ(ClipboardText(), "250, 70");
  EXPECT_TRUE(HistoryColours().empty());
  ChooseColourMenuItem(Item("复制 RGB"));
  form().标签16.SetCaption("#FF0000");
  ChooseColourMenuItem(Item("复制 HTML"));
  form().标签16.SetCaption("#FFFFFF");
  CopyShownColour();
  EXPECT_EQ(HistoryColours(), (std::vector<ColorValue>{kWhite, kRed, kNavy}));
  const std::vector<ColourMenuItem> history = Submenu("历史");
  EXPECT_EQ(Names(history), (std::vector<std::string>{"#FFFFFF", "#FF0000", "#0C2238", "",
                                                      "清除历史", "导出调色板…"}));
  EXPECT_EQ(history[0].swatch, kWhite);
  EXPECT_EQ(history[2].swatch, kNavy);

  ChooseColourMenuItem(Item("清除历史", "历史"));
  EXPECT_TRUE(HistoryColours().empty());
  EXPECT_EQ(NoticeText(), "已清除历史");
  EXPECT_TRUE(Item("导出调色板…", "历史").flags & MF_GRAYED);
}

// A colour chosen again from the history: copied and, while sampling is
// stopped, shown as the swatch's drop-down shows a choice (the place stays);
// while sampling runs only copied.
TEST_F(ColourMenu, RecalledColourIsCopiedAndShownWhileStopped) {
  ShowKnownSample(form());
  for (ColorValue colour : {kRed, kNavy}) RememberCopiedColour(colour);
  ChooseColourMenuItem(Item("#FF0000", "历史"));
  EXPECT_EQ(ClipboardText(), "#FF0000");
  EXPECT_EQ(NoticeText(), "已复制 #FF0000");
  EXPECT_EQ(form().颜色选择器2.Colour(), kRed);
  EXPECT_EQ(form().标签16.Caption(), "#FF0000");
  EXPECT_EQ(form().标签12.Caption(), "255");
  EXPECT_EQ(form().标签14.Caption(), "0");
  EXPECT_EQ(form().标签18.Caption(), "255");
  EXPECT_EQ(form().标签11.Caption(), "250");
  EXPECT_EQ(HistoryColours(), (std::vector<ColorValue>{kRed, kNavy}));

  form().时钟1.SetPeriod(16);
  ASSERT_TRUE(PumpUntil([&] { return form().标签16.Caption() == "#0C2238"; }));
  ChooseColourMenuItem(Item("#FF0000", "历史"));
  EXPECT_EQ(ClipboardText(), "#FF0000");
  EXPECT_EQ(form().颜色选择器2.Colour(), kNavy) << "shown while sampling runs";
  form().时钟1.SetPeriod(0);
}

TEST_F(ColourMenu, FavouritesAreKeptAndRemovedFromTheReadoutsColour) {
  ShowKnownSample(form());
  EXPECT_FALSE(Item("收藏当前颜色", "收藏").flags & MF_GRAYED);
  EXPECT_TRUE(Item("从收藏中移除", "收藏").flags & MF_GRAYED);
  EXPECT_TRUE(Item("导出调色板…", "收藏").flags & MF_GRAYED);
  ChooseColourMenuItem(Item("收藏当前颜色", "收藏"));
  EXPECT_TRUE(IsFavouriteColour(kNavy));
  EXPECT_EQ(NoticeText(), "已收藏 #0C2238");
  EXPECT_TRUE(Item("收藏当前颜色", "收藏").flags & MF_GRAYED);
  EXPECT_FALSE(Item("从收藏中移除", "收藏").flags & MF_GRAYED);
  const ColourMenuItem kept = Item("#0C2238", "收藏");
  EXPECT_EQ(kept.swatch, kNavy);
  EXPECT_EQ(kept.action, MenuAction::RecallColour);
  ChooseColourMenuItem(Item("从收藏中移除", "收藏"));
  EXPECT_FALSE(IsFavouriteColour(kNavy));
  EXPECT_EQ(Names(Submenu("收藏")).back(), "(还没有收藏)");
}

// The reference set from the readouts; the menu then shows one line of the
// ratio and the verdicts beside the reference's swatch, and copies it.
TEST_F(ColourMenu, ContrastLineAgainstTheReference) {
  form().标签16.SetCaption("#FFFFFF");
  ChooseColourMenuItem(Item("设为对比色"));
  EXPECT_EQ(CurrentSettings().contrastReference, kWhite);
  form().标签16.SetCaption("#777777");
  const Text line = "对比度 4.47:1 · AA 大字 √ · AA 正文 × · AAA ×";
  const ColourMenuItem item = Item(line);
  EXPECT_EQ(item.text, JoinTexts({line, "\t#FFFFFF"}));
  EXPECT_EQ(item.copies, line);
  EXPECT_EQ(item.swatch, kWhite);
  ChooseColourMenuItem(item);
  EXPECT_EQ(ClipboardText(), line);
  EXPECT_TRUE(HistoryColours().empty());
  form().标签16.SetCaption("#767676");
  EXPECT_EQ(Item("对比度 4.54:1 · AA 大字 √ · AA 正文 √ · AAA ×").action, MenuAction::CopyText);
  ChooseColourMenuItem(Item("清除对比色"));
  EXPECT_FALSE(CurrentSettings().contrastReference);
}

TEST_F(ColourMenu, SampleSizeIsKeptAndNamedOnItsItem) {
  ChooseColourMenuItem(Item("5×5", "取样范围"));
  EXPECT_EQ(CurrentSettings().sampleSize, 5);
  EXPECT_EQ(Item("取样范围").text, "取样范围\t5×5");
  EXPECT_TRUE(Item("5×5", "取样范围").flags & MF_CHECKED);
  EXPECT_FALSE(Item("1×1 (单个像素)", "取样范围").flags & MF_CHECKED);
}

// Pasted text while sampling is stopped: a colour is shown as the drop-down
// shows one and said, with what was ignored or brought in; anything else
// changes nothing and says so.
TEST_F(ColourMenu, PastingAColourFromTheClipboard) {
  ShowKnownSample(form());
  struct Case {
    std::wstring clipboard;
    const char* notice;
    const char* shown;
  };
  // What the menu writes for red, read back.
  const std::wstring oklch = WideFromGbk(FindNotation("css-oklch")->format({kRed, 0, 0}));
  const Case cases[] = {
      {oklch, "已粘贴 #FF0000", "#FF0000"},
      {L"  rgb（12，34，56）; ", "已粘贴 #0C2238", "#0C2238"},
      {L"#ffffff80", "已粘贴 #FFFFFF（已忽略透明度）", "#FFFFFF"},
      {L"rebeccapurple", "已粘贴 #663399", "#663399"},
      {L"hello", "不是颜色", "#663399"},
      {L"", "不是颜色", "#663399"},
      {L"\u2603 #123456", "不是颜色", "#663399"},
      {L"0c2238", "已粘贴 #0C2238（按十六进制读取）", "#0C2238"},
      {L"--brand: #336699;", "已粘贴 #336699", "#336699"},
      {L"color: red; background: #fff; border-color: blue;",
       "已粘贴 #FF0000（另有 2 个颜色未粘贴）", "#FF0000"},
      {L"color: currentcolor;", "没有自身的颜色", "#FF0000"},
      {L"color(display-p3 0 1 0)", nullptr, nullptr},  // outside sRGB
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(GbkFromWide(c.clipboard));
    PutClipboardText(c.clipboard.c_str());
    PasteColour();
    if (c.notice == nullptr) {
      const ParsedColour parsed = ParseColour(GbkFromWide(c.clipboard));
      ASSERT_TRUE(parsed.gamutMapped);
      EXPECT_EQ(NoticeText(), JoinTexts({"已粘贴 ", FormatHtmlCode(parsed.colour),
                                         "（超出 sRGB，已映射到色域内）"}));
      EXPECT_EQ(form().颜色选择器2.Colour(), parsed.colour);
      continue;
    }
    EXPECT_EQ(NoticeText(), c.notice);
    EXPECT_EQ(form().标签16.Caption(), c.shown);
    EXPECT_EQ(FormatHtmlCode(form().颜色选择器2.Colour()), c.shown);
  }
  PutClipboardText(std::wstring(5000, L'1').c_str());
  PasteColour();
  EXPECT_EQ(NoticeText(), "不是颜色");
  // A full palette's worth of declarations is read; past the length read,
  // the notice names it rather than calling the text no colour.
  std::wstring rule = L":root {\n";
  for (int i = 0; i < 1024; ++i)
    rule += L"  --brand-colour-" + std::to_wstring(i) + L": #0C2238;\n";
  rule += L"}\n";
  PutClipboardText(rule.c_str());
  PasteColour();
  EXPECT_EQ(NoticeText(), "已粘贴 #0C2238（另有 1023 个颜色未粘贴）");
  PutClipboardText((std::wstring(kLongestPastedText, L' ') + L"#FF0000").c_str());
  PasteColour();
  EXPECT_EQ(NoticeText(), "文字过长，粘贴最多读取 65536 个字符");
  EXPECT_EQ(form().标签16.Caption(), "#0C2238");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  PasteColour();
  EXPECT_EQ(NoticeText(), "剪贴板中没有文字");
}

// For a list, every colour of the clipboard in order, named from the text
// (UTF-8, as lists keep names); currentcolor has none to add. One colour is
// said as the main window says it; several are left for the list to count.
TEST_F(ColourMenu, EveryColourOfTheClipboardForAList) {
  const HWND owner = form().window.Handle();
  PutClipboardText(
      L":root {\n  --brand-500: #0C2238; /* x */\n  --\u6DF1\u6D77: red;\n  --x: currentcolor;\n}");
  ClipboardPaste paste = ClipboardColours(owner);
  EXPECT_EQ(paste.colours,
            (std::vector<Favourite>{{PackRgb(12, 34, 56), "brand-500"},
                                    {PackRgb(255, 0, 0), "\xE6\xB7\xB1\xE6\xB5\xB7"}}));
  EXPECT_EQ(paste.said, "");
  const struct {
    std::wstring clipboard;
    std::size_t colours;
    const char* said;
  } cases[] = {
      {L"0c2238", 1, "已粘贴 #0C2238（按十六进制读取）"},
      {L"color: currentcolor; --a: #fff", 1, "已粘贴 #FFFFFF"},
      {L"color: currentcolor", 0, "没有自身的颜色"},
      {L"hello", 0, "不是颜色"},
      {std::wstring(kLongestPastedText + 1, L'a'), 0, "文字过长，粘贴最多读取 65536 个字符"},
  };
  for (const auto& c : cases) {
    PutClipboardText(c.clipboard.c_str());
    paste = ClipboardColours(owner);
    EXPECT_EQ(paste.colours.size(), c.colours) << c.said;
    EXPECT_EQ(paste.said, c.said);
  }
  EXPECT_EQ(PastedIntoListNotice(3, 1, 0), "已添加 3 种颜色，1 种已在列表中");
  EXPECT_EQ(PastedIntoListNotice(0, 2, 5), "已添加 0 种颜色，2 种已在列表中，列表已满，5 种未添加");
}

// Digits alone are a hex code without its "#", unless the default notation
// is a decimal one, which is what this program then copies: 颜色值 (blue
// first) or red, green, blue order.
TEST_F(ColourMenu, ABarePastedNumberReadsAsTheDefaultDecimalDoes) {
  ShowKnownSample(form());
  PutClipboardText(L"795192");
  PasteColour();
  EXPECT_EQ(form().标签16.Caption(), "#795192");
  EXPECT_EQ(NoticeText(), "已粘贴 #795192（按十六进制读取）");
  ChangeSettings(change::SetDefaultNotation{"colour-value"});
  PasteColour();
  EXPECT_EQ(form().标签16.Caption(), "#38220C");
  EXPECT_EQ(NoticeText(), "已粘贴 #38220C（按颜色值读取）");
  ChangeSettings(change::SetDefaultNotation{"decimal-rgb"});
  PasteColour();
  EXPECT_EQ(form().标签16.Caption(), "#0C2238");
  EXPECT_EQ(NoticeText(), "已粘贴 #0C2238（按 RGB 十进制读取）");
  ChangeSettings(change::SetDefaultNotation{std::nullopt});
}

// While sampling runs the item is greyed and Ctrl+V says why nothing
// happened; Ctrl+V in an edit box pastes its text as usual.
TEST_F(ColourMenu, CtrlVPastesOutsideTheEditBoxesWhileStopped) {
  ShowLoadedWindow();
  ShowKnownSample(form());
  PutClipboardText(L"#FF0000");
  SetFocus(form().滑块条2.Handle());
  PressCtrlKey(GetFocus(), 'V');
  EXPECT_EQ(form().标签16.Caption(), "#FF0000");
  EXPECT_EQ(NoticeText(), "已粘贴 #FF0000");

  SetFocus(form().编辑框1.Handle());
  SetWindowTextW(form().编辑框1.Handle(), L"");
  PutClipboardText(L"45");
  PressCtrlKey(GetFocus(), 'V');
  EXPECT_EQ(WindowText(form().编辑框1.Handle()), "45");
  EXPECT_EQ(form().标签16.Caption(), "#FF0000");

  form().时钟1.SetPeriod(1000);
  EXPECT_TRUE(Item("粘贴颜色").flags & MF_GRAYED);
  PutClipboardText(L"#00FF00");
  SetFocus(form().按钮1.Handle());
  PressCtrlKey(GetFocus(), 'V');
  EXPECT_EQ(NoticeText(), "取色进行中，冻结后才能粘贴颜色");
  EXPECT_EQ(form().颜色选择器2.Colour(), kRed);
  form().时钟1.SetPeriod(0);
}

// The native menu carries a swatch bitmap for each remembered colour, of the
// swatch's size, in its colour, made when its submenu opens; none outlives
// the menu.
TEST_F(ColourMenu, SwatchBitmapsLiveAsLongAsTheMenu) {
  ShowKnownSample(form());
  for (ColorValue i = 0; i < 20; ++i) RememberCopiedColour(i * 0x0A0B0C);
  for (ColorValue i = 0; i < 256; ++i) AddFavouriteColour(0x102030 + i);
  ChangeSettings(change::SetContrastReference{kWhite});
  const std::vector<ColourMenuItem> items = ColourMenuItems();
  const DWORD before = GdiObjectCount();
  const auto position = [&](std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (NameOf(items[i]) == name) return static_cast<int>(i);
    }
    return -1;
  };
  for (int round = 0; round < 3; ++round) {
    const NativeColourMenu menu(items);
    ASSERT_NE(menu.Handle(), nullptr);
    HMENU history = GetSubMenu(menu.Handle(), position("历史"));
    HMENU favourites = GetSubMenu(menu.Handle(), position("收藏"));
    ASSERT_NE(history, nullptr);
    ASSERT_NE(favourites, nullptr);
    // The many swatches cost nothing until their submenu opens, and only once.
    EXPECT_EQ(GetMenuItemCount(history), 0);
    EXPECT_EQ(GetMenuItemCount(favourites), 0);
    EXPECT_LE(GdiObjectCount(), before + 5) << "only the contrast line's swatch";
    EXPECT_TRUE(NativeColourMenu::FillOnOpen(history));
    EXPECT_TRUE(NativeColourMenu::FillOnOpen(favourites));
    EXPECT_FALSE(NativeColourMenu::FillOnOpen(favourites)) << "filled once";
    EXPECT_FALSE(NativeColourMenu::FillOnOpen(menu.Handle()));
    if (round > 0) continue;
    EXPECT_GE(GdiObjectCount(), before + 277) << "one bitmap a swatch";
    EXPECT_EQ(GetMenuItemCount(history), 23);
    EXPECT_EQ(GetMenuItemCount(favourites), 5 + 256);
    // A menu draws every text after its widest bitmap but measures an item by
    // its own: an item beside swatches without one loses the end of its label.
    for (int i = 0; i < GetMenuItemCount(favourites); ++i) {
      MENUITEMINFOW kind{sizeof kind};
      kind.fMask = MIIM_FTYPE | MIIM_BITMAP;
      ASSERT_TRUE(GetMenuItemInfoW(favourites, static_cast<UINT>(i), TRUE, &kind));
      if (kind.fType & MFT_SEPARATOR) continue;
      EXPECT_NE(kind.hbmpItem, nullptr) << "item " << i;
    }
    MENUITEMINFOW info{sizeof info};
    info.fMask = MIIM_BITMAP | MIIM_STRING;
    wchar_t text[32] = {};
    info.dwTypeData = text;
    info.cch = 32;
    ASSERT_TRUE(GetMenuItemInfoW(history, 1, TRUE, &info));
    // Newest first: the second item is the nineteenth colour copied.
    const ColorValue colour = 18 * 0x0A0B0C;
    EXPECT_EQ(GbkFromWide(text), FormatHtmlCode(colour));
    ASSERT_NE(info.hbmpItem, nullptr);
    DIBSECTION dib{};
    ASSERT_EQ(GetObjectW(info.hbmpItem, sizeof dib, &dib), static_cast<int>(sizeof dib));
    EXPECT_EQ(dib.dsBm.bmWidth, NativeColourMenu::SwatchSide());
    const auto* pixels = static_cast<const std::uint32_t*>(dib.dsBm.bmBits);
    const int side = NativeColourMenu::SwatchSide();
    const std::uint32_t expected =
        0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    EXPECT_EQ(pixels[side * (side / 2) + side / 2], expected);
  }
  EXPECT_EQ(GdiObjectCount(), before);
}

// "自定义格式…" makes the file when there is none and hands it to the
// editor; a save there is taken without a restart, a broken one is not.
TEST_F(ColourMenu, SettingsFileOpenedInTheEditorAndTakenWhenSaved) {
  TempFolder folder;
  const std::wstring path = folder / L"quorvel.json";
  LoadColourMemoryFrom(path);
  ShowLoadedWindow();
  ConnectColourMemory(form().window.Handle());
  static std::wstring g_edited;
  g_edited.clear();
  SetEditorStarterForTesting([](const std::wstring& file) {
    g_edited = file;
    return true;
  });
  ShowKnownSample(form());
  ChooseColourMenuItem(Item("自定义格式…"));
  EXPECT_EQ(g_edited, path);
  EXPECT_TRUE(Exists(path));
  EXPECT_EQ(NoticeText(), "保存设置文件后，更改立即生效");

  WriteBytes(
      path,
      R"json({"format": 1, "templates": [{"name": "C#", "template": "Color.FromArgb(%R, %G, %B)"}],
                       "default_notation": "css-rgb"})json");
  ASSERT_TRUE(PumpUntil([&] { return CurrentSettings().templates.size() == 1; }, 5000));
  EXPECT_EQ(Submenu("更多格式").back().copies, "Color.FromArgb(12, 34, 56)");
  EXPECT_TRUE(PumpUntil([&] { return NoticeText() == "已采用设置文件的更改"; }));
  EXPECT_EQ(DefaultNotation().key, "css-rgb");

  WriteBytes(path, R"({"format": 1, "templates": [)");
  // Said with the place where it goes wrong.
  EXPECT_TRUE(PumpUntil(
      [&] {
        const std::string said = NoticeText();
        return said.rfind("设置文件第 1 行第 ", 0) == 0 &&
               said.find(" 列不是有效的 JSON，更改未生效") != std::string::npos;
      },
      5000))
      << NoticeText();
  EXPECT_EQ(CurrentSettings().templates.size(), 1u);
  DisconnectColourMemory();
  LoadColourMemoryFrom(L"");
}

}  // namespace
}  // namespace quorvel::testing
