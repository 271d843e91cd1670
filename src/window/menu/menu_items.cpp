#include "window/menu/menu_items.h"

#include <algorithm>
#include <string>

#include "colour/colour_template.h"
#include "colour/contrast.h"
#include "colour/notation_table.h"
#include "platform/text_conversion.h"
#include "window/clipboard/colour_copy.h"
#include "window/clipboard/colour_paste.h"
#include "window/form.h"
#include "window/keys/global_keys.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {
namespace {

ColourMenuItem Separator() { return {0, MF_SEPARATOR}; }

ColourMenuItem Submenu(Text text, std::vector<ColourMenuItem> items) {
  ColourMenuItem item{0, MF_POPUP, std::move(text)};
  item.submenu = std::move(items);
  return item;
}

ColourMenuItem Action(Text text, MenuAction action, bool enabled = true) {
  ColourMenuItem item{0, MF_STRING | (enabled ? 0u : MF_GRAYED), std::move(text)};
  item.action = action;
  return item;
}

Text SizeText(int size) {
  return JoinTexts({IntegerText(size), "×", IntegerText(size)});  // code page 936 has ×
}

bool Among(const std::vector<CopyFormat>& formats, const CopyFormat& format) {
  return std::any_of(formats.begin(), formats.end(),
                     [&format](const CopyFormat& other) { return other.key == format.key; });
}

// A notation or a template reads the same way: "复制 <name>", a tab and the
// text it copies; a bad template is greyed with its reason in place of a value.
ColourMenuItem NotationItem(const CopyFormat& format, const std::optional<Readout>& shown) {
  const Text name = JoinTexts({"复制 ", format.name});
  ColourMenuItem item{0, MF_STRING | MF_GRAYED, name};
  if (!format.ok()) {
    item.text = JoinTexts({name, "\t", format.error});
  } else if (shown && format.key == "coordinates" && !shown->fromScreen) {
    // Greyed until the screen gives a colour again.
    item.text = JoinTexts({name, "\t", "颜色不是取自屏幕"});
  } else if (shown) {
    item.flags = MF_STRING;
    // The colour-value readout's own text, so that the item shows what the window does.
    item.copies = format.key == "colour-value" ? shown->decimal
                                               : format.Format({shown->colour, shown->x, shown->y});
    item.text = JoinTexts({name, "\t", item.copies});
    item.colour = shown->colour;
    item.action = format.colour ? MenuAction::CopyColour : MenuAction::CopyText;
  }
  // A template's name from the settings file, whole where code page 936 cannot hold it.
  if (!format.wideName.empty()) {
    const std::size_t tab = item.text.find('\t');
    item.wideText = WideFromGbk("复制 ") + format.wideName;
    if (tab != Text::npos) item.wideText += WideFromGbk(item.text.substr(tab));
  }
  return item;
}

// The notations not shown at the top, then the templates not shown there.
ColourMenuItem MoreNotations(const std::vector<CopyFormat>& shownAtTop,
                             const std::optional<Readout>& shown) {
  std::vector<ColourMenuItem> items;
  bool templates = false;
  for (const CopyFormat& format : AllCopyFormats()) {
    if (Among(shownAtTop, format)) continue;
    if (format.notation == nullptr && !templates) {
      templates = true;
      if (!items.empty()) items.push_back(Separator());
    }
    items.push_back(NotationItem(format, shown));
  }
  if (items.empty()) items.push_back({0, MF_STRING | MF_GRAYED, "(全部格式都已显示)"});
  return Submenu("更多格式", std::move(items));
}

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
  items.push_back(Action("清除历史", MenuAction::ClearHistory, !colours.empty()));
  items.push_back(Action("导出调色板…", MenuAction::ExportHistory, !colours.empty()));
  ColourMenuItem submenu = Submenu("历史", std::move(items));
  submenu.fillOnOpen = true;
  return submenu;
}

// Keeping, removing, importing and exporting first: a long list of
// favourites would push them out of reach.
ColourMenuItem Favourites(const std::optional<Readout>& shown) {
  const std::vector<RememberedColour> colours = FavouriteColours();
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
  ColourMenuItem submenu = Submenu("收藏", std::move(items));
  submenu.fillOnOpen = true;
  return submenu;
}

// "调色板…" by the favourites, its key shown as a switch shows its own.
void AddApartKeys(std::vector<ColourMenuItem>& items) {
  for (std::size_t i = 0; i < kGlobalKeys.size(); ++i) {
    const GlobalKey& key = kGlobalKeys[i];
    if (key.item != KeyItem::ApartItem) continue;
    Text text = JoinTexts({key.name, "\t", key.keyName});
    if (KeyState(i) == GlobalKeyState::Taken) text = JoinTexts({text, " (已被占用)"});
    ColourMenuItem entry = Action(std::move(text), MenuAction::Key);
    entry.number = static_cast<int>(i);
    items.push_back(std::move(entry));
  }
}

void AddContrast(std::vector<ColourMenuItem>& items, const std::optional<Readout>& shown) {
  items.push_back(Action("设为对比色", MenuAction::SetContrast, shown.has_value()));
  const std::optional<ColorValue> reference = CurrentSettings().contrastReference;
  if (!reference) return;
  ColourMenuItem line{0, MF_STRING};
  line.swatch = *reference;
  if (shown) {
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
  for (const int size : kSampleSizes) {
    Text text = SizeText(size);
    if (size == 1) text = JoinTexts({text, " (单个像素)"});
    ColourMenuItem item = Action(std::move(text), MenuAction::SampleSize);
    item.flags |= MFT_RADIOCHECK | (size == current ? MF_CHECKED : 0u);
    item.number = size;
    items.push_back(std::move(item));
  }
  return Submenu(JoinTexts({"取样范围\t", SizeText(current)}), std::move(items));
}

// The templates after the notations, apart from them.
void AddChoice(std::vector<ColourMenuItem>& items, const CopyFormat& format, ColourMenuItem item,
               bool& templates) {
  if (format.notation == nullptr && !templates) {
    templates = true;
    if (!items.empty()) items.push_back(Separator());
  }
  item.key = format.key;
  items.push_back(std::move(item));
}

ColourMenuItem ShownChoice(const std::vector<CopyFormat>& formats,
                           const std::vector<CopyFormat>& shownAtTop) {
  std::vector<ColourMenuItem> items;
  bool templates = false;
  for (const CopyFormat& format : formats) {
    ColourMenuItem item = Action(format.name, MenuAction::ToggleShown);
    if (Among(shownAtTop, format)) item.flags |= MF_CHECKED;
    AddChoice(items, format, std::move(item), templates);
  }
  return Submenu("显示格式", std::move(items));
}

ColourMenuItem DefaultChoice(const std::vector<CopyFormat>& formats) {
  const CopyFormat current = DefaultNotation();
  std::vector<ColourMenuItem> items;
  bool templates = false;
  for (const CopyFormat& format : formats) {
    // A default is a colour: the history's colours have no place to copy.
    if (!format.colour) continue;
    ColourMenuItem item = Action(format.name, MenuAction::SetDefault);
    item.flags |= MFT_RADIOCHECK | (format.key == current.key ? MF_CHECKED : 0u);
    // A bad template cannot be the default; its reason says why.
    if (!format.ok()) {
      item.flags |= MF_GRAYED;
      item.text = JoinTexts({format.name, "\t", format.error});
    }
    AddChoice(items, format, std::move(item), templates);
  }
  return Submenu(JoinTexts({"默认格式\t", current.name}), std::move(items));
}

void AddKeys(std::vector<ColourMenuItem>& items, const std::optional<Readout>& shown) {
  for (std::size_t i = 0; i < kGlobalKeys.size(); ++i) {
    const GlobalKey& key = kGlobalKeys[i];
    if (key.item == KeyItem::OnSwitchItem || key.item == KeyItem::ApartItem) continue;
    const bool taken = KeyState(i) == GlobalKeyState::Taken;
    const Text name = taken ? JoinTexts({key.name, " (已被占用)"}) : Text(key.name);
    ColourMenuItem entry{0, MF_STRING, JoinTexts({name, "\t", key.keyName})};
    entry.number = static_cast<int>(i);
    entry.action = MenuAction::Key;
    if (key.item == KeyItem::CopiesShownColour) {
      if (shown) {
        entry.copies = DefaultNotation().Format({shown->colour, shown->x, shown->y});
        entry.colour = shown->colour;
        entry.action = MenuAction::CopyColour;
      } else {
        entry.flags |= MF_GRAYED;
      }
    }
    if (taken) entry.flags |= MF_GRAYED;
    items.push_back(std::move(entry));
  }
}

void AddSwitches(std::vector<ColourMenuItem>& items) {
  for (std::size_t i = 0; i < kSwitchItems.size(); ++i) {
    const SwitchItem& item = kSwitchItems[i];
    Text text = item.name;
    if (item.key < kGlobalKeys.size()) {
      text = JoinTexts({text, "\t", kGlobalKeys[item.key].keyName});
      if (KeyState(item.key) == GlobalKeyState::Taken) text = JoinTexts({text, " (已被占用)"});
    }
    ColourMenuItem entry = Action(std::move(text), MenuAction::Switch);
    if (item.on()) entry.flags |= MF_CHECKED;
    entry.number = static_cast<int>(i);
    items.push_back(std::move(entry));
  }
}

// Commands in the order shown, from 1: 0 is what TrackPopupMenu gives for no choice.
void Number(std::vector<ColourMenuItem>& items, UINT& next) {
  for (ColourMenuItem& item : items) {
    if (item.flags & MF_POPUP) {
      Number(item.submenu, next);
    } else if (!(item.flags & MF_SEPARATOR)) {
      item.command = next++;
    }
  }
}

}  // namespace

std::vector<CopyFormat> ShownNotations() { return ShownNotations(AllCopyFormats()); }

std::vector<CopyFormat> ShownNotations(const std::vector<CopyFormat>& formats) {
  std::vector<CopyFormat> shown;
  const auto add = [&](std::string_view key) {
    const auto found = std::find_if(formats.begin(), formats.end(),
                                    [key](const CopyFormat& format) { return format.key == key; });
    if (found != formats.end() && !Among(shown, *found)) shown.push_back(*found);
  };
  if (const auto& keys = CurrentSettings().notationsShown) {
    for (const std::string& key : *keys) add(key);
  } else {
    for (std::string_view key : DefaultShownNotations()) add(key);
  }
  return shown;
}

std::vector<ColourMenuItem> ColourMenuItems() {
  std::vector<ColourMenuItem> items;
  // One reading for every item, so that no two can show different colours.
  const std::optional<Readout> shown = ShownReadout();
  // One reading of the settings' templates too.
  const std::vector<CopyFormat> formats = AllCopyFormats();
  const std::vector<CopyFormat> shownAtTop = ShownNotations(formats);
  for (const CopyFormat& format : shownAtTop) items.push_back(NotationItem(format, shown));
  items.push_back(MoreNotations(shownAtTop, shown));
  items.push_back(Separator());
  items.push_back(Action("粘贴颜色\tCtrl+V", MenuAction::Paste, PasteAllowed()));
  items.push_back(History());
  items.push_back(Favourites(shown));
  AddApartKeys(items);
  items.push_back(Separator());
  AddContrast(items, shown);
  items.push_back(Separator());
  items.push_back(SampleSizes());
  items.push_back(ShownChoice(formats, shownAtTop));
  items.push_back(DefaultChoice(formats));
  items.push_back(Action("自定义格式…", MenuAction::EditSettings));
  items.push_back(Separator());
  AddKeys(items, shown);
  if (!kSwitchItems.empty()) items.push_back(Separator());
  AddSwitches(items);
  UINT next = 1;
  Number(items, next);
  return items;
}

const ColourMenuItem* FindMenuCommand(const std::vector<ColourMenuItem>& items, UINT command) {
  for (const ColourMenuItem& item : items) {
    if (item.command == command && command != 0) return &item;
    if (const ColourMenuItem* found = FindMenuCommand(item.submenu, command)) return found;
  }
  return nullptr;
}

}  // namespace quorvel
