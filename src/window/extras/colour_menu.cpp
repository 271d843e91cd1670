/*
 * Builds the window's right-click colour menu as a tree of ColourMenuItem values, shows it as a
 * native Win32 popup menu, and carries out the chosen item. ColourMenuItems takes one readout,
 * builds the notations, history, favourites, contrast, settings choices, global keys and switches
 * from it, and then numbers the commands in the order they are shown. NativeColourMenu turns that
 * tree into popup menus and keeps the swatch bitmaps it draws for them. OnContextMenu builds the
 * items, runs the menu with TPM_RETURNCMD, destroys it, and then looks the returned command up in
 * the same item vector before handing it to ChooseColourMenuItem.
 */
#include "window/extras/colour_menu.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "colour/colour_template.h"
#include "colour/contrast.h"
#include "colour/notation_table.h"
#include "platform/screen_block.h"
#include "platform/text_conversion.h"
#include "window/controls/scale.h"
#include "window/extras/colour_copy.h"
#include "window/extras/colour_paste.h"
#include "window/extras/global_keys.h"
#include "window/extras/notice.h"
#include "window/form.h"
#include "window/settings_session/palette_dialogs.h"
#include "window/settings_session/settings_session.h"
#include "window/settings_session/settings_watch.h"

namespace quorvel {
namespace {

// A separator has command 0 and no text, and Number skips it, so it never gets an id.
ColourMenuItem Separator() { return {0, MF_SEPARATOR}; }

// The popup item itself keeps command 0. Only its children are numbered, by the recursion in
// Number.
ColourMenuItem Submenu(Text text, std::vector<ColourMenuItem> items) {
  ColourMenuItem item{0, MF_POPUP, std::move(text)};
  item.submenu = std::move(items);
  return item;
}

// A disabled action is still listed but greyed, and ChooseColourMenuItem ignores greyed items even
// if their command is returned.
ColourMenuItem Action(Text text, MenuAction action, bool enabled = true) {
  ColourMenuItem item{0, MF_STRING | (enabled ? 0u : MF_GRAYED), std::move(text)};
  item.action = action;
  return item;
}

// A name from the settings (UTF-8) as the menu's code page 936 text.
Text MenuName(const std::string& utf8) { return GbkFromWide(WideFromUtf8(utf8)); }

// For example, 5 gives "5×5".
Text SizeText(int size) {
  return JoinTexts({IntegerText(size), "×", IntegerText(size)});  // code page 936 has ×
}

// The notations at the top of the menu: the settings' keys in their order
// (unknown and repeated ones left out), or the default seven.
std::vector<const Notation*> ShownNotations() {
  std::vector<const Notation*> shown;
  const auto& keys = CurrentSettings().notationsShown;
  const auto add = [&shown](std::string_view key) {
    const Notation* notation = FindNotation(key);
    // Duplicates are found by pointer, so a key that finds a notation already added is dropped,
    // and so is a key FindNotation does not know (nullptr).
    if (notation != nullptr && std::find(shown.begin(), shown.end(), notation) == shown.end()) {
      shown.push_back(notation);
    }
  };
  // Only an absent list falls back to the defaults. A list that is present but empty shows no
  // notations at the top.
  if (keys) {
    for (const std::string& key : *keys) add(key);
  } else {
    for (std::string_view key : DefaultShownNotations()) add(key);
  }
  return shown;
}

// With no readout the item is greyed and shows only its name. Otherwise it shows the name, a tab,
// and the exact text it will copy.
ColourMenuItem NotationItem(const Notation& notation, const std::optional<Readout>& shown) {
  const Text name = JoinTexts({"复制 ", notation.name});
  if (!shown) return {0, MF_STRING | MF_GRAYED, name};
  ColourMenuItem item{0, MF_STRING};
  // The colour-value readout's own text, so that the item shows what the window does.
  item.copies = notation.key == "colour-value"
                    ? shown->decimal
                    : notation.format({shown->colour, shown->x, shown->y});
  item.text = JoinTexts({name, "\t", item.copies});
  item.colour = shown->colour;
  // CopyText passes false to CopyColourText, while CopyColour does not. Which one is used depends
  // only on whether the notation is a colour.
  item.action = notation.colour ? MenuAction::CopyColour : MenuAction::CopyText;
  return item;
}

// The notations not shown at the top, then the user's templates: a bad
// one greyed with its reason in place of a value.
ColourMenuItem MoreNotations(const std::vector<const Notation*>& shownAtTop,
                             const std::optional<Readout>& shown) {
  std::vector<ColourMenuItem> items;
  for (const Notation& notation : AllNotations()) {
    if (std::find(shownAtTop.begin(), shownAtTop.end(), &notation) == shownAtTop.end()) {
      items.push_back(NotationItem(notation, shown));
    }
  }
  const std::vector<UserTemplate>& templates = CurrentSettings().templates;
  // The separator goes in only when both lists have entries, so the submenu never starts or ends
  // with one.
  if (!templates.empty() && !items.empty()) items.push_back(Separator());
  for (const UserTemplate& user : templates) {
    const Text name = MenuName(user.name.empty() ? std::string("(未命名)") : user.name);
    // A named template's wide text comes straight from UTF-8, so characters that code page 936
    // cannot hold still reach the native menu, which prefers wideText.
    const std::wstring wideName = user.name.empty() ? WideFromGbk(name) : WideFromUtf8(user.name);
    // With no readout a default Pick is formatted anyway, only to learn whether the template
    // itself is valid.
    const Pick pick = shown ? Pick{shown->colour, shown->x, shown->y} : Pick{};
    const TemplateResult result = FormatTemplate(MenuName(user.text), pick);
    // Order matters here: a bad template is greyed with its error even without a readout, a valid
    // one with no readout is greyed with its name alone, and only otherwise does it copy.
    if (!result.ok) {
      items.push_back({0, MF_STRING | MF_GRAYED, JoinTexts({name, "\t", result.text})});
    } else if (!shown) {
      items.push_back({0, MF_STRING | MF_GRAYED, name});
    } else {
      ColourMenuItem item{0,           MF_STRING,     JoinTexts({name, "\t", result.text}),
                          result.text, shown->colour, MenuAction::CopyColour};
      items.push_back(std::move(item));
    }
    // This is set on every template item just pushed, replacing the code page 936 text in Append:
    // the name alone when greyed for lack of a readout, otherwise name, tab and result.
    items.back().wideText =
        result.ok && !shown ? wideName : wideName + L"\t" + WideFromGbk(result.text);
  }
  // This keeps the submenu from being empty when every notation is at the top and there are no
  // templates.
  if (items.empty()) items.push_back({0, MF_STRING | MF_GRAYED, "(全部格式都已显示)"});
  return Submenu("更多格式", std::move(items));
}

// A named colour shows its HTML code, a tab, then its name, with wideText kept so the name reaches
// the menu unconverted. Every recall item also draws a swatch.
ColourMenuItem RecallItem(ColorValue colour, const std::wstring& name) {
  const Text code = FormatHtmlCode(colour);
  ColourMenuItem item{0, MF_STRING,
                      name.empty() ? code : JoinTexts({code, "\t", GbkFromWide(name)})};
  if (!name.empty()) item.wideText = WideFromGbk(code) + L"\t" + name;
  item.colour = colour;
  item.action = MenuAction::RecallColour;
  item.swatch = colour;
  return item;
}

ColourMenuItem History() {
  std::vector<ColourMenuItem> items;
  const std::vector<ColorValue> colours = HistoryColours();
  for (ColorValue colour : colours) items.push_back(RecallItem(colour, {}));
  if (colours.empty()) items.push_back({0, MF_STRING | MF_GRAYED, "(还没有复制过颜色)"});
  items.push_back(Separator());
  // Clear and export stay listed when the history is empty, only greyed.
  items.push_back(Action("清除历史", MenuAction::ClearHistory, !colours.empty()));
  items.push_back(Action("导出调色板…", MenuAction::ExportHistory, !colours.empty()));
  return Submenu("历史", std::move(items));
}

// Keeping, removing, importing and exporting first: a long list of
// favourites would push them out of reach.
ColourMenuItem Favourites(const std::optional<Readout>& shown) {
  const std::vector<RememberedColour> colours = FavouriteColours();
  // Without a readout isFavourite is false, so both add and remove are greyed.
  const bool isFavourite = shown && IsFavouriteColour(shown->colour);
  std::vector<ColourMenuItem> items;
  items.push_back(Action("收藏当前颜色", MenuAction::AddFavourite, shown && !isFavourite));
  items.push_back(Action("从收藏中移除", MenuAction::RemoveFavourite, isFavourite));
  items.push_back(Action("导入调色板…", MenuAction::ImportPalette));
  items.push_back(Action("导出调色板…", MenuAction::ExportFavourites, !colours.empty()));
  items.push_back(Separator());
  for (const RememberedColour& colour : colours) {
    items.push_back(RecallItem(colour.colour, colour.name));
  }
  if (colours.empty()) items.push_back({0, MF_STRING | MF_GRAYED, "(还没有收藏)"});
  return Submenu("收藏", std::move(items));
}

// Setting a reference needs a readout. The contrast line and the clear item appear only when a
// reference is stored.
void AddContrast(std::vector<ColourMenuItem>& items, const std::optional<Readout>& shown) {
  items.push_back(Action("设为对比色", MenuAction::SetContrast, shown.has_value()));
  const std::optional<ColorValue> reference = CurrentSettings().contrastReference;
  if (!reference) return;
  ColourMenuItem line{0, MF_STRING};
  line.swatch = *reference;
  if (shown) {
    // The line copies the same ContrastLine text it shows, with the reference's HTML code after
    // the tab.
    line.copies = ContrastLine(shown->colour, *reference);
    line.text = JoinTexts({line.copies, "\t", FormatHtmlCode(*reference)});
    line.colour = shown->colour;
    line.action = MenuAction::CopyText;
  } else {
    line.flags |= MF_GRAYED;
    line.text = JoinTexts({"对比色\t", FormatHtmlCode(*reference)});
  }
  items.push_back(std::move(line));
  items.push_back(Action("清除对比色", MenuAction::ClearContrast));
}

ColourMenuItem SampleSizes() {
  const int current = CurrentSettings().sampleSize;
  std::vector<ColourMenuItem> items;
  // These are radio items, and the one equal to the stored sampleSize is checked. If the stored
  // size is not in kSampleSizes, none is checked, though the title still shows it.
  for (const int size : kSampleSizes) {
    Text text = SizeText(size);
    if (size == 1) text = JoinTexts({text, " (单个像素)"});
    ColourMenuItem item = Action(std::move(text), MenuAction::SampleSize);
    item.flags |= MFT_RADIOCHECK | (size == current ? MF_CHECKED : 0u);
    // number carries the size that ChooseColourMenuItem passes to SetSampleSize.
    item.number = size;
    items.push_back(std::move(item));
  }
  return Submenu(JoinTexts({"取样范围\t", SizeText(current)}), std::move(items));
}

ColourMenuItem ShownChoice(const std::vector<const Notation*>& shownAtTop) {
  std::vector<ColourMenuItem> items;
  for (const Notation& notation : AllNotations()) {
    ColourMenuItem item = Action(notation.name, MenuAction::ToggleShown);
    // A notation is checked when it is at the top, so the checks match ShownNotations and not the
    // raw keys.
    const bool on = std::find(shownAtTop.begin(), shownAtTop.end(), &notation) != shownAtTop.end();
    if (on) item.flags |= MF_CHECKED;
    // key is what ToggleShownNotation and SetDefault later receive.
    item.key = notation.key;
    items.push_back(std::move(item));
  }
  return Submenu("显示格式", std::move(items));
}

ColourMenuItem DefaultChoice() {
  const Notation& current = DefaultNotation();
  std::vector<ColourMenuItem> items;
  for (const Notation& notation : AllNotations()) {
    // A default is a colour: the history's colours have no place to copy.
    if (!notation.colour) continue;
    ColourMenuItem item = Action(notation.name, MenuAction::SetDefault);
    // Matched by address, so exactly the table entry that DefaultNotation refers to is checked.
    item.flags |= MFT_RADIOCHECK | (&notation == &current ? MF_CHECKED : 0u);
    item.key = notation.key;
    items.push_back(std::move(item));
  }
  return Submenu(JoinTexts({"默认格式\t", current.name}), std::move(items));
}

void AddKeys(std::vector<ColourMenuItem>& items, const std::optional<Readout>& shown) {
  for (std::size_t i = 0; i < kGlobalKeys.size(); ++i) {
    const GlobalKey& key = kGlobalKeys[i];
    // Keys that belong to a switch are listed by AddSwitches, beside their switch, and not here.
    if (key.item == KeyItem::OnSwitchItem) continue;
    const bool taken = KeyState(i) == GlobalKeyState::Taken;
    const Text name = taken ? JoinTexts({key.name, " (已被占用)"}) : Text(key.name);
    ColourMenuItem entry{0, MF_STRING, JoinTexts({name, "\t", key.keyName})};
    // number is the key's index in kGlobalKeys, which RunKeyMenuAction and the Key case use.
    entry.number = static_cast<int>(i);
    entry.action = MenuAction::Key;
    // A key that copies the shown colour becomes a direct copy of the default notation, captured
    // now. Without a readout it is greyed.
    if (key.item == KeyItem::CopiesShownColour) {
      if (shown) {
        entry.copies = DefaultNotation().format({shown->colour, shown->x, shown->y});
        entry.colour = shown->colour;
        entry.action = MenuAction::CopyColour;
      } else {
        entry.flags |= MF_GRAYED;
      }
    }
    // This is applied last, so a Taken key is greyed whatever its kind.
    if (taken) entry.flags |= MF_GRAYED;
    items.push_back(std::move(entry));
  }
}

void AddSwitches(std::vector<ColourMenuItem>& items) {
  for (std::size_t i = 0; i < kSwitchItems.size(); ++i) {
    const SwitchItem& item = kSwitchItems[i];
    Text text = item.name;
    // An index past kGlobalKeys means the switch has no key, so no shortcut text is added.
    if (item.key < kGlobalKeys.size()) {
      text = JoinTexts({text, "\t", kGlobalKeys[item.key].keyName});
      if (KeyState(item.key) == GlobalKeyState::Taken) text = JoinTexts({text, " (已被占用)"});
    }
    ColourMenuItem entry = Action(std::move(text), MenuAction::Switch);
    if (item.on()) entry.flags |= MF_CHECKED;
    // number is the index into kSwitchItems whose toggle is called on choice.
    entry.number = static_cast<int>(i);
    items.push_back(std::move(entry));
  }
}

// Commands in the order shown, from 1: 0 is what TrackPopupMenu gives for no choice.
void Number(std::vector<ColourMenuItem>& items, UINT& next) {
  for (ColourMenuItem& item : items) {
    if (item.flags & MF_POPUP) {
      // Depth first, so numbers follow display order. With seven notations at the top they take 1
      // to 7, and the first child of the next submenu takes 8.
      Number(item.submenu, next);
    } else if (!(item.flags & MF_SEPARATOR)) {
      item.command = next++;
    }
  }
}

// Actions return empty text when there is nothing to say, such as a cancelled dialog, and then no
// notice appears.
void ShowNoticeUnlessEmpty(const Text& text, std::optional<ColorValue> swatch = std::nullopt) {
  if (!text.empty()) ShowNotice(text, swatch);
}

// The shown list with the notation switched: taken out, or added at the end.
void ToggleShownNotation(std::string_view key) {
  std::vector<std::string> keys;
  bool wasShown = false;
  // The new list is rebuilt from ShownNotations, not the raw keys, so one toggle also drops
  // unknown and repeated keys and turns the default list into an explicit one.
  for (const Notation* notation : ShownNotations()) {
    if (notation->key == key) {
      wasShown = true;
    } else {
      keys.emplace_back(notation->key);
    }
  }
  if (!wasShown) keys.emplace_back(key);
  ChangeSettings(change::SetNotationsShown{std::move(keys)});
}

// When the form is not loaded, dialogs get no owner window.
HWND MainWindowHandle() { return FormLoaded() ? Form().window.Handle() : nullptr; }

}  // namespace

void ToggleHoldAndRemember() { ToggleHoldOverOwnWindows(); }

std::vector<ColourMenuItem> ColourMenuItems() {
  std::vector<ColourMenuItem> items;
  // One reading for every item, so that no two can show different colours.
  const std::optional<Readout> shown = ShownReadout();
  const std::vector<const Notation*> shownAtTop = ShownNotations();
  // Every notation item receives the same readout taken above.
  for (const Notation* notation : shownAtTop) items.push_back(NotationItem(*notation, shown));
  items.push_back(MoreNotations(shownAtTop, shown));
  items.push_back(Separator());
  items.push_back(Action("粘贴颜色\tCtrl+V", MenuAction::Paste, PasteAllowed()));
  items.push_back(History());
  items.push_back(Favourites(shown));
  items.push_back(Separator());
  AddContrast(items, shown);
  items.push_back(Separator());
  items.push_back(SampleSizes());
  items.push_back(ShownChoice(shownAtTop));
  items.push_back(DefaultChoice());
  items.push_back(Action("自定义格式…", MenuAction::EditSettings));
  items.push_back(Separator());
  AddKeys(items, shown);
  // The separator goes in only when switches follow it.
  if (!kSwitchItems.empty()) items.push_back(Separator());
  AddSwitches(items);
  // Numbering starts at 1, so that 0 always means no choice.
  UINT next = 1;
  Number(items, next);
  return items;
}

// Searches depth first. Command 0 never matches, so separators and popups, which keep 0, are never
// returned.
const ColourMenuItem* FindMenuCommand(const std::vector<ColourMenuItem>& items, UINT command) {
  for (const ColourMenuItem& item : items) {
    if (item.command == command && command != 0) return &item;
    if (const ColourMenuItem* found = FindMenuCommand(item.submenu, command)) return found;
  }
  return nullptr;
}

void ChooseColourMenuItem(const ColourMenuItem& item) {
  // Greyed, separator and popup items do nothing, even when a command reaches them.
  if (item.flags & (MF_GRAYED | MF_SEPARATOR | MF_POPUP)) return;
  // This readout is taken at choice time, not when the menu opened. Only the favourite and
  // contrast cases use it.
  const std::optional<Readout> shown = ShownReadout();
  switch (item.action) {
    case MenuAction::None: break;
    // The text of the moment the menu opened, whatever sampling did since.
    case MenuAction::CopyColour: CopyColourText(item.copies, item.colour); break;
    case MenuAction::CopyText: CopyColourText(item.copies, item.colour, false); break;
    case MenuAction::RecallColour: RecallColour(item.colour); break;
    case MenuAction::Paste: PasteColour(); break;
    case MenuAction::ClearHistory: ShowNoticeUnlessEmpty(ClearColourHistory()); break;
    case MenuAction::AddFavourite:
      // When the readout is gone by now, adding does nothing and shows no notice. Removing works
      // the same way.
      if (shown) ShowNoticeUnlessEmpty(AddFavouriteColour(shown->colour), shown->colour);
      break;
    case MenuAction::RemoveFavourite:
      if (shown) ShowNoticeUnlessEmpty(RemoveFavouriteColour(shown->colour), shown->colour);
      break;
    case MenuAction::ImportPalette: ShowNoticeUnlessEmpty(ImportPalette(MainWindowHandle())); break;
    case MenuAction::ExportFavourites:
      ShowNoticeUnlessEmpty(ExportPalette(MainWindowHandle(), PaletteSource::Favourites));
      break;
    case MenuAction::ExportHistory:
      ShowNoticeUnlessEmpty(ExportPalette(MainWindowHandle(), PaletteSource::History));
      break;
    case MenuAction::SetContrast:
      if (!shown) break;
      ChangeSettings(change::SetContrastReference{shown->colour});
      ShowNotice(JoinTexts({"对比色 ", FormatHtmlCode(shown->colour)}), shown->colour);
      break;
    case MenuAction::ClearContrast:
      ChangeSettings(change::SetContrastReference{std::nullopt});
      ShowNotice("已清除对比色");
      break;
    // item.number holds the size that SampleSizes set.
    case MenuAction::SampleSize: ChangeSettings(change::SetSampleSize{item.number}); break;
    case MenuAction::ToggleShown: ToggleShownNotation(item.key); break;
    case MenuAction::SetDefault:
      ChangeSettings(change::SetDefaultNotation{std::string(item.key)});
      break;
    case MenuAction::EditSettings: ShowNoticeUnlessEmpty(EditSettingsFile()); break;
    case MenuAction::Key: RunKeyMenuAction(static_cast<std::size_t>(item.number)); break;
    case MenuAction::Switch:
      // The index is checked before use, so a number outside kSwitchItems does nothing.
      if (static_cast<std::size_t>(item.number) < kSwitchItems.size()) {
        kSwitchItems[static_cast<std::size_t>(item.number)].toggle();
      }
      break;
  }
}

// The swatch side is Scaled from 12, so one value serves every swatch in the menu.
int NativeColourMenu::SwatchSide() { return Scaled(12); }

NativeColourMenu::NativeColourMenu(const std::vector<ColourMenuItem>& items)
    : menu_(CreatePopupMenu()) {
  // When CreatePopupMenu fails, menu_ stays null and no items are added. OnContextMenu checks
  // Handle() for this.
  if (menu_ == nullptr) return;
  for (const ColourMenuItem& item : items) Append(menu_, item);
}

NativeColourMenu::~NativeColourMenu() {
  // The menu first (it takes its submenus along), then the bitmaps it showed.
  if (menu_ != nullptr) DestroyMenu(menu_);
  swatches_.clear();
}

namespace {

// A square of the colour inside a one-pixel grey frame, opaque: menus draw
// a 32-bit bitmap through its alpha.
HBITMAP MakeSwatch(ColorValue colour, int side) {
  BITMAPINFO info{};
  // A negative height makes the DIB top-down, so pixels[y * side + x] is row y counted from the
  // top. It uses 32 bits per pixel with no compression.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), side, -side, 1, 32, BI_RGB};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) return bitmap;
  // The alpha byte is forced to 0xFF so the fill is fully opaque.
  const std::uint32_t fill = 0xFF000000u | JoinBlockPixel(SplitColour(colour));
  constexpr std::uint32_t kFrame = 0xFF808080u;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // For a side of 12, rows and columns 0 and 11 are frame, leaving a 10×10 fill.
      const bool edge = x == 0 || y == 0 || x == side - 1 || y == side - 1;
      pixels[y * side + x] = edge ? kFrame : fill;
    }
  }
  // GdiFlush lets the writes made through bits finish before GDI uses the bitmap.
  GdiFlush();
  return bitmap;
}

}  // namespace

void NativeColourMenu::Append(HMENU menu, const ColourMenuItem& item) {
  // Zero-initialised apart from cbSize, so hSubMenu stays null unless a submenu is built below.
  MENUITEMINFOW info{sizeof info};
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
  std::wstring text;
  if (item.flags & MF_SEPARATOR) {
    info.fType = MFT_SEPARATOR;
  } else {
    // Of the caller's flags, only the radio-check style goes into fType. Grey and check become
    // states below.
    info.fType = MFT_STRING | (item.flags & MFT_RADIOCHECK);
    info.fMask |= MIIM_STRING;
    // text must outlive InsertMenuItemW, since dwTypeData points into it.
    text = item.wideText.empty() ? WideFromGbk(item.text) : item.wideText;
    info.dwTypeData = text.data();
  }
  info.fState =
      (item.flags & MF_GRAYED ? MFS_GRAYED : 0u) | (item.flags & MF_CHECKED ? MFS_CHECKED : 0u);
  info.wID = item.command;
  if (item.flags & MF_POPUP) {
    HMENU submenu = CreatePopupMenu();
    // If the submenu cannot be made, the whole item is left out, including its swatch.
    if (submenu == nullptr) return;
    for (const ColourMenuItem& child : item.submenu) Append(submenu, child);
    info.fMask |= MIIM_SUBMENU;
    info.hSubMenu = submenu;
  }
  if (item.swatch) {
    if (HBITMAP swatch = MakeSwatch(*item.swatch, SwatchSide())) {
      // The bitmap is kept in swatches_ because the menu item only refers to it. If MakeSwatch
      // fails, the item is shown without an image.
      swatches_.emplace_back(swatch);
      info.fMask |= MIIM_BITMAP;
      info.hbmpItem = swatch;
    }
  }
  // The item goes at the end, so the order follows items. If insertion fails, no menu owns the
  // submenu, so it is destroyed here. On success the parent's DestroyMenu takes it along.
  if (!InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info) && info.hSubMenu != nullptr) {
    DestroyMenu(info.hSubMenu);
  }
}

// Returns false, leaving the message to default handling, when the form is not loaded or the click
// falls outside the client area. Otherwise it returns true.
bool OnContextMenu(HWND window, LPARAM at) {
  if (!FormLoaded()) return false;
  POINT place{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  // Under Win32, an lParam of -1 in WM_CONTEXTMENU means the menu was opened from the keyboard.
  if (at == -1) {
    // The menu key: under the focused control, or at the client's corner.
    RECT rect{};
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window, focus)) {
      GetWindowRect(focus, &rect);
      place = {rect.left, rect.bottom};
    } else {
      place = {0, 0};
      ClientToScreen(window, &place);
    }
  } else {
    // The point comes in screen coordinates, so it is converted before testing against the client
    // rectangle.
    POINT inClient = place;
    ScreenToClient(window, &inClient);
    RECT client;
    GetClientRect(window, &client);
    if (!PtInRect(&client, inClient)) return false;
  }

  // The items outlive the native menu, so the returned command is looked up in the same tree the
  // menu was built from.
  const std::vector<ColourMenuItem> items = ColourMenuItems();
  UINT chosen = 0;
  {
    const NativeColourMenu menu(items);
    if (menu.Handle() == nullptr) return true;
    // The menu runs its own loop; ticks go on behind it.
    chosen = static_cast<UINT>(TrackPopupMenuEx(menu.Handle(),
                                                TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                                place.x, place.y, window, nullptr));
  }
  // The menu loop may have closed the window or unloaded the form, so nothing is done unless both
  // are still there.
  if (chosen == 0 || !FormLoaded() || !IsWindow(window)) return true;
  if (const ColourMenuItem* item = FindMenuCommand(items, chosen)) ChooseColourMenuItem(*item);
  return true;
}

}  // namespace quorvel
