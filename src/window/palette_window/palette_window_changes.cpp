// What the user changes through the palette window: each change checked with
// the model first, said in a notice when it is turned away, and remembered
// with what undoes it; the grid's and the pane's events, the buttons' actions
// and the palette files.
#include "window/palette_window/palette_window.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "platform/text_conversion.h"
#include "window/clipboard/colour_copy.h"
#include "window/clipboard/colour_paste.h"
#include "window/clipboard/notice.h"
#include "window/form.h"
#include "window/settings_session/palette_dialogs.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {
namespace {

// Far more than the 20 the window promises; each step is small.
constexpr std::size_t kUndoLimit = 100;

// The context menu's commands; "添加到" a list is kAddToFirst plus its row.
enum MenuCommand : UINT {
  kMenuCopy = 1,
  kMenuRename,
  kMenuDelete,
  kMenuAddCurrent,
  kMenuPaste,
  kMenuUndo,
  kMenuRedo,
  kAddToFirst = 100
};

void Say(const Text& text, std::optional<ColorValue> swatch = std::nullopt) {
  if (!text.empty()) ShowNotice(text, swatch);
}

// A notice that names a list or a file: wide, so any name shows whole.
void Say(const std::wstring& text, std::optional<ColorValue> swatch = std::nullopt) {
  if (!text.empty()) ShowNotice(text, swatch);
}

// Why the model turned the change away, for the user; empty when there was
// simply nothing to do.
Text WhyNot(ChangeResult result, const SettingsChange& change) {
  const bool adds = std::holds_alternative<change::AddFavourite>(change) ||
                    std::holds_alternative<change::AddToPalette>(change);
  switch (result) {
    case ChangeResult::Done:
    case ChangeResult::Named: return {};
    case ChangeResult::AlreadyThere: return adds ? "颜色已在列表中" : Text();
    case ChangeResult::Full:
      if (std::holds_alternative<change::AddFavourite>(change)) {
        return JoinTexts({"收藏已满(", IntegerText(kFavouritesLimit), " 种颜色)"});
      }
      if (std::holds_alternative<change::NewPalette>(change)) {
        return JoinTexts({"最多 ", IntegerText(kPalettesLimit), " 个调色板"});
      }
      return JoinTexts({"调色板已满(", IntegerText(kPaletteColoursLimit), " 种颜色)"});
    case ChangeResult::TooLarge:
      return JoinTexts(
          {"调色板已达设置文件的 ", IntegerText(kPalettesBytesLimit / 1024), " KB 上限"});
    case ChangeResult::NameTaken: return "已有同名调色板";
    case ChangeResult::NoName: return "调色板名称不能为空";
    case ChangeResult::Gone: return "调色板或颜色已不存在";
    case ChangeResult::Invalid: break;
  }
  return "无法更改";
}

// A file name from a palette's name: the characters no file name holds become "_".
std::wstring FileNameFor(const std::wstring& name) {
  std::wstring file = name;
  for (wchar_t& c : file) {
    if (c < 0x20 || std::wstring_view(L"\\/:*?\"<>|").find(c) != std::wstring_view::npos) c = L'_';
  }
  return file.empty() ? L"palette" : file;
}

}  // namespace

void PaletteWindow::Remember(UndoStep step) {
  // A new change leaves nothing to redo.
  redo_.clear();
  undo_.push_back(std::move(step));
  while (undo_.size() > kUndoLimit) undo_.pop_front();
}

bool PaletteWindow::Make(const SettingsChange& change, std::vector<SettingsChange> undo,
                         std::optional<ColorValue> colour) {
  const ChangeResult result = ResultOf(CurrentSettings(), change);
  if (!Changes(result)) {
    Say(WhyNot(result, change), colour);
    return false;
  }
  const PaletteList list = chosen_;
  ChangeSettings(change);
  Remember({list, std::move(undo), colour, {change}});
  return true;
}

bool PaletteWindow::AddToList(const PaletteList& list, const Favourite& colour) {
  if (list.kind == PaletteList::Kind::History) {
    Say("历史只记录复制过的颜色，请添加到收藏或调色板");
    return false;
  }
  SettingsChange add = change::AddFavourite{colour};
  if (list.kind == PaletteList::Kind::Palette) {
    add = change::AddToPalette{list.id, colour, std::nullopt};
  }
  const ChangeResult result = ResultOf(CurrentSettings(), add);
  std::vector<SettingsChange> undo;
  if (list.kind == PaletteList::Kind::Favourites) {
    undo.push_back(result == ChangeResult::Named
                       ? SettingsChange(change::RenameFavourite{colour.colour, ""})
                       : SettingsChange(change::RemoveFavourite{colour.colour}));
  } else {
    undo.push_back(result == ChangeResult::Named
                       ? SettingsChange(change::RenameInPalette{list.id, colour.colour, ""})
                       : SettingsChange(change::RemoveFromPalette{list.id, colour.colour}));
  }
  if (!Changes(result)) {
    Say(WhyNot(result, add), colour.colour);
    return false;
  }
  ChangeSettings(add);
  Remember({list, std::move(undo), colour.colour, {add}});
  return true;
}

void PaletteWindow::Copy(ColorValue colour) {
  CopyColourText(DefaultNotation().Format({colour, 0, 0}), colour);
}

// The grid's events.

void PaletteWindow::SelectionChanged(std::optional<std::size_t>) { ShowDetails(); }

void PaletteWindow::Activated(std::size_t index) {
  if (const std::optional<Favourite> colour = ColourAt(index)) Copy(colour->colour);
}

void PaletteWindow::CopyAsked(std::size_t index) { Activated(index); }

void PaletteWindow::Renamed(std::size_t index, const std::wstring& name) {
  const std::optional<Favourite> colour = ColourAt(index);
  if (!colour) return;
  const std::string utf8 = Utf8FromWide(name);
  switch (chosen_.kind) {
    case PaletteList::Kind::History: return;
    case PaletteList::Kind::Favourites:
      Make(change::RenameFavourite{colour->colour, utf8},
           {change::RenameFavourite{colour->colour, colour->name}}, colour->colour);
      return;
    case PaletteList::Kind::Palette:
      Make(change::RenameInPalette{chosen_.id, colour->colour, utf8},
           {change::RenameInPalette{chosen_.id, colour->colour, colour->name}}, colour->colour);
      return;
  }
}

void PaletteWindow::DeleteAsked(std::size_t index) {
  const std::optional<Favourite> colour = ColourAt(index);
  if (!colour) return;
  switch (chosen_.kind) {
    case PaletteList::Kind::History: return;
    case PaletteList::Kind::Favourites:
      Make(change::RemoveFavourite{colour->colour},
           {change::AddFavourite{*colour}, change::MoveFavourite{colour->colour, index}},
           colour->colour);
      return;
    case PaletteList::Kind::Palette:
      Make(change::RemoveFromPalette{chosen_.id, colour->colour},
           {change::AddToPalette{chosen_.id, *colour, index}}, colour->colour);
      return;
  }
}

void PaletteWindow::MoveAsked(std::size_t index, std::size_t to) {
  const std::optional<Favourite> colour = ColourAt(index);
  if (!colour) return;
  switch (chosen_.kind) {
    case PaletteList::Kind::History: return;
    case PaletteList::Kind::Favourites:
      Make(change::MoveFavourite{colour->colour, to},
           {change::MoveFavourite{colour->colour, index}}, colour->colour);
      return;
    case PaletteList::Kind::Palette:
      Make(change::MoveInPalette{chosen_.id, colour->colour, to},
           {change::MoveInPalette{chosen_.id, colour->colour, index}}, colour->colour);
      return;
  }
}

void PaletteWindow::DroppedOutside(std::size_t index, POINT screen) {
  const std::optional<Favourite> colour = ColourAt(index);
  if (!colour || lists_ == nullptr) return;
  HWND under = WindowFromPoint(screen);
  if (under != lists_ && !IsChild(lists_, under)) return;
  LVHITTESTINFO hit{};
  hit.pt = screen;
  ScreenToClient(lists_, &hit.pt);
  const int row = ListView_HitTest(lists_, &hit);
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
  const PaletteList target = rows_[static_cast<std::size_t>(row)];
  if (target == chosen_) return;
  if (AddToList(target, *colour)) {
    Say(WideFromGbk("已添加到 ") + ListName(target), colour->colour);
  }
}

void PaletteWindow::PasteAsked() {
  if (window_ == nullptr) return;
  const ClipboardPaste paste = ClipboardColours(window_);
  if (paste.colours.empty()) {
    Say(paste.said);
    return;
  }
  if (paste.colours.size() == 1) {
    const Favourite& colour = paste.colours.front();
    if (!AddToList(chosen_, colour)) return;
    SelectColour(colour.colour);
    Say(paste.said, colour.colour);
    return;
  }
  if (chosen_.kind == PaletteList::Kind::History) {
    Say("历史只记录复制过的颜色，请添加到收藏或调色板");
    return;
  }
  PasteSeveral(paste.colours);
}

void PaletteWindow::PasteSeveral(const std::vector<Favourite>& colours) {
  const PaletteList list = chosen_;
  const bool favourites = list.kind == PaletteList::Kind::Favourites;
  std::vector<SettingsChange> made;
  std::vector<SettingsChange> undo;
  std::optional<ColorValue> first;
  std::size_t added = 0;
  std::size_t alreadyThere = 0;
  std::size_t overLimit = 0;
  Text failed;
  // One redraw and one undo step for the whole paste.
  ++quiet_;
  for (const Favourite& colour : colours) {
    const SettingsChange add = favourites ? SettingsChange(change::AddFavourite{colour})
                                          : change::AddToPalette{list.id, colour, std::nullopt};
    const ChangeResult result = ResultOf(CurrentSettings(), add);
    if (result == ChangeResult::AlreadyThere) {
      ++alreadyThere;
      continue;
    }
    if (result == ChangeResult::Full || result == ChangeResult::TooLarge) {
      ++overLimit;
      continue;
    }
    if (!Changes(result)) {
      // The list itself went away: nothing more can be added to it.
      failed = WhyNot(result, add);
      break;
    }
    // A colour there without a name only takes this one: it was already in the list.
    const bool named = result == ChangeResult::Named;
    ChangeSettings(add);
    made.push_back(add);
    if (favourites) {
      undo.push_back(named ? SettingsChange(change::RenameFavourite{colour.colour, ""})
                           : change::RemoveFavourite{colour.colour});
    } else {
      undo.push_back(named ? SettingsChange(change::RenameInPalette{list.id, colour.colour, ""})
                           : change::RemoveFromPalette{list.id, colour.colour});
    }
    if (named) {
      ++alreadyThere;
    } else {
      ++added;
      if (!first) first = colour.colour;
    }
  }
  --quiet_;
  if (!made.empty()) {
    // Undone last first, so that each undo meets the list as its change left it.
    std::reverse(undo.begin(), undo.end());
    Remember({list, std::move(undo), first, std::move(made)});
  }
  SettingsChanged();
  if (first) SelectColour(*first);
  Say(failed.empty() ? PastedIntoListNotice(added, alreadyThere, overLimit) : failed);
}

void PaletteWindow::UndoAsked() { Undo(); }
void PaletteWindow::InsertAsked() { AddCurrentColour(); }
void PaletteWindow::AddAsked(ColorValue colour) {
  if (AddToList(chosen_, {colour, ""})) SelectColour(colour);
}

void PaletteWindow::MenuAsked(std::optional<std::size_t> index, POINT screen) {
  if (window_ == nullptr) return;
  const bool editable = chosen_.kind != PaletteList::Kind::History;
  const bool on = index && *index < grid_.Items().size();
  const auto flags = [](bool enabled) { return MF_STRING | (enabled ? 0u : MF_GRAYED); };
  HMENU menu = CreatePopupMenu();
  HMENU addTo = CreatePopupMenu();
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (rows_[row].kind == PaletteList::Kind::History || rows_[row] == chosen_) continue;
    AppendMenuW(addTo, MF_STRING, kAddToFirst + row, rowNames_[row].c_str());
  }
  AppendMenuW(menu, flags(on), kMenuCopy, L"复制\tCtrl+C");
  AppendMenuW(menu, flags(on && editable), kMenuRename, L"重命名\tF2");
  AppendMenuW(menu, flags(on && editable), kMenuDelete, L"删除\tDel");
  AppendMenuW(menu, MF_POPUP | (on ? 0u : MF_GRAYED), reinterpret_cast<UINT_PTR>(addTo), L"添加到");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, flags(editable), kMenuAddCurrent, L"添加当前颜色\tInsert");
  AppendMenuW(menu, flags(editable), kMenuPaste, L"粘贴\tCtrl+V");
  AppendMenuW(menu, flags(!undo_.empty()), kMenuUndo, L"撤销\tCtrl+Z");
  AppendMenuW(menu, flags(!redo_.empty()), kMenuRedo, L"重做\tCtrl+Y");
  const UINT command = static_cast<UINT>(TrackPopupMenuEx(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x, screen.y, window_, nullptr));
  DestroyMenu(menu);  // and the submenu with it
  switch (command) {
    case 0: return;
    case kMenuCopy: CopyAsked(*index); return;
    case kMenuRename: grid_.BeginRename(*index); return;
    case kMenuDelete: DeleteAsked(*index); return;
    case kMenuAddCurrent: AddCurrentColour(); return;
    case kMenuPaste: PasteAsked(); return;
    case kMenuUndo: Undo(); return;
    case kMenuRedo: Redo(); return;
    default: break;
  }
  const std::size_t row = command - kAddToFirst;
  if (on && row < rows_.size()) {
    const std::optional<Favourite> colour = ColourAt(*index);
    if (colour && AddToList(rows_[row], *colour)) {
      Say(WideFromGbk("已添加到 ") + rowNames_[row], colour->colour);
    }
  }
}

// The buttons and the keys.

void PaletteWindow::AddCurrentColour() {
  if (chosen_.kind == PaletteList::Kind::History) {
    Say("历史只记录复制过的颜色，请选择收藏或调色板");
    return;
  }
  const std::optional<Readout> shown = ShownReadout();
  if (!shown) {
    Say("还没有取色，没有可添加的颜色");
    return;
  }
  const bool added = AddToList(chosen_, {shown->colour, ""});
  SelectColour(shown->colour);
  // A new colour is named at once, in place.
  const std::optional<std::size_t> selection = grid_.Selection();
  if (added && selection) {
    SetFocus(grid_.Window());
    grid_.BeginRename(*selection);
  }
}

void PaletteWindow::NewPalette() {
  const Settings& settings = CurrentSettings();
  const change::NewPalette made{NewPaletteId(settings),
                                UniquePaletteName(settings, Utf8FromWide(L"新调色板"))};
  const PaletteList list{PaletteList::Kind::Palette, made.id};
  const ChangeResult result = ResultOf(settings, made);
  if (!Changes(result)) {
    Say(WhyNot(result, made));
    return;
  }
  ChangeSettings(made);
  Remember({list, {change::DeletePalette{made.id}}, std::nullopt, {made}});
  Choose(list);
  RenameChosenPalette();
}

void PaletteWindow::RenameChosenPalette() {
  if (chosen_.kind != PaletteList::Kind::Palette || lists_ == nullptr) return;
  const auto found = std::find(rows_.begin(), rows_.end(), chosen_);
  if (found == rows_.end()) return;
  SetFocus(lists_);
  renameAsked_ = true;
  ListView_EditLabel(lists_, static_cast<int>(found - rows_.begin()));
  renameAsked_ = false;
}

bool PaletteWindow::RenamePalette(const std::string& id, const std::wstring& name) {
  const Palette* palette = FindPalette(CurrentSettings(), id);
  if (palette == nullptr) return false;
  const PaletteList chosen = chosen_;
  chosen_ = {PaletteList::Kind::Palette, id};
  const bool made = Make(change::RenamePalette{id, Utf8FromWide(name)},
                         {change::RenamePalette{id, palette->name}}, std::nullopt);
  chosen_ = chosen;
  return made;
}

void PaletteWindow::AskDeleteChosenPalette() {
  if (chosen_.kind != PaletteList::Kind::Palette || window_ == nullptr) return;
  const Palette* palette = FindPalette(CurrentSettings(), chosen_.id);
  if (palette == nullptr) return;
  const std::wstring question = L"删除调色板「" + WideFromUtf8(palette->name) + L"」及其 " +
                                std::to_wstring(palette->colours.size()) + L" 种颜色？\n" +
                                L"删除后可以用 Ctrl+Z 撤销。";
  const bool yes = confirm_ != nullptr
                       ? confirm_(window_, question)
                       : MessageBoxW(window_, question.c_str(), L"调色板",
                                     MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) == IDOK;
  if (yes) RemovePalette(chosen_.id);
}

void PaletteWindow::RemovePalette(const std::string& id) {
  const Settings& settings = CurrentSettings();
  const Palette* palette = FindPalette(settings, id);
  if (palette == nullptr) return;
  const std::size_t place = static_cast<std::size_t>(palette - settings.palettes.data());
  // Made again with its id, its name and its colours, at its place.
  std::vector<SettingsChange> undo{change::NewPalette{id, palette->name}};
  for (const Favourite& colour : palette->colours) {
    undo.push_back(change::AddToPalette{id, colour, std::nullopt});
  }
  undo.push_back(change::MovePalette{id, place});
  // The palette after it is chosen next, or the one before, or the favourites.
  PaletteList next = kFavouritesList;
  if (place + 1 < settings.palettes.size()) {
    next = {PaletteList::Kind::Palette, settings.palettes[place + 1].id};
  } else if (place > 0) {
    next = {PaletteList::Kind::Palette, settings.palettes[place - 1].id};
  }
  const PaletteList chosen = chosen_;
  chosen_ = {PaletteList::Kind::Palette, id};
  ++quiet_;
  const bool made = Make(change::DeletePalette{id}, std::move(undo), std::nullopt);
  --quiet_;
  chosen_ = made ? next : chosen;
  if (!ListExists(chosen_)) chosen_ = kFavouritesList;
  SettingsChanged();
  Choose(chosen_);
}

void PaletteWindow::ImportAsNewPalette() {
  if (window_ == nullptr) return;
  ++quiet_;
  const NewPaletteImport imported = ImportNewPalette(window_);
  --quiet_;
  Say(imported.said);
  SettingsChanged();
  if (imported.ids.empty()) return;
  const PaletteList list{PaletteList::Kind::Palette, imported.id};
  // Every palette of the file is one step: deleted together, made again as
  // imported, each its name and then its colours.
  std::vector<SettingsChange> undo;
  std::vector<SettingsChange> again;
  for (const std::string& id : imported.ids) {
    undo.push_back(change::DeletePalette{id});
    if (const Palette* palette = FindPalette(CurrentSettings(), id)) {
      again.push_back(change::NewPalette{palette->id, palette->name});
      for (const Favourite& colour : palette->colours) {
        again.push_back(change::AddToPalette{palette->id, colour, std::nullopt});
      }
    }
  }
  Remember({list, std::move(undo), std::nullopt, std::move(again)});
  Choose(list);
}

void PaletteWindow::ExportChosenList() {
  if (window_ == nullptr) return;
  const std::vector<SwatchItem> items = ItemsOf(chosen_);
  if (items.empty()) {
    Say("列表中没有颜色");
    return;
  }
  std::vector<Favourite> colours;
  for (const SwatchItem& item : items) colours.push_back({item.colour, Utf8FromWide(item.name)});
  std::string title;
  std::wstring file;
  switch (chosen_.kind) {
    case PaletteList::Kind::History:
      title = "Quorvel history";
      file = L"quorvel-history";
      break;
    case PaletteList::Kind::Favourites:
      title = "Quorvel favourites";
      file = L"quorvel-favourites";
      break;
    case PaletteList::Kind::Palette:
      title = Utf8FromWide(ListName(chosen_));
      file = FileNameFor(ListName(chosen_));
      break;
  }
  Say(ExportColours(window_, colours, title, file));
}

bool PaletteWindow::Apply(std::vector<SettingsChange>& changes, const char* failed) {
  for (SettingsChange& change : changes) {
    // A name another palette took meanwhile gives way, as an import's does.
    if (auto* made = std::get_if<change::NewPalette>(&change)) {
      made->name = UniquePaletteName(CurrentSettings(), made->name);
    }
    const ChangeResult result = ResultOf(CurrentSettings(), change);
    if (Changes(result)) {
      ChangeSettings(change);
    } else if (result != ChangeResult::AlreadyThere) {
      Say(JoinTexts({failed, WhyNot(result, change)}));
      return false;
    }
  }
  return true;
}

void PaletteWindow::Undo() {
  if (undo_.empty()) {
    Say("没有可撤销的更改");
    return;
  }
  UndoStep step = std::move(undo_.back());
  undo_.pop_back();
  ++quiet_;
  const bool undone = Apply(step.changes, "无法撤销：");
  --quiet_;
  SettingsChanged();
  if (ListExists(step.list)) Choose(step.list);
  if (step.colour) SelectColour(*step.colour);
  if (undone && !step.redo.empty()) redo_.push_back(std::move(step));
}

void PaletteWindow::Redo() {
  if (redo_.empty()) {
    Say("没有可重做的更改");
    return;
  }
  UndoStep step = std::move(redo_.back());
  redo_.pop_back();
  ++quiet_;
  const bool redone = Apply(step.redo, "无法重做：");
  --quiet_;
  SettingsChanged();
  if (ListExists(step.list)) Choose(step.list);
  if (step.colour) SelectColour(*step.colour);
  if (!redone) return;
  undo_.push_back(std::move(step));
  while (undo_.size() > kUndoLimit) undo_.pop_front();
}

}  // namespace quorvel
