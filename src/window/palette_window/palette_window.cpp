#include "window/palette_window/palette_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/dpi_services.h"
#include "platform/text_conversion.h"
#include "window/class_names.h"
#include "window/controls/window_procedure.h"
#include "window/definition/scaling.h"
#include "window/form.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {
namespace {

// Lengths at 96 DPI.
constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kListsWidth = 168;
constexpr int kButtonHeight = 26;
constexpr int kButtonPadding = 14;
constexpr int kButtonMinimum = 52;
constexpr int kHeaderHeight = 22;
constexpr int kFontHeight = 12;
// Narrower than the three columns need, the details go below the grid.
constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 420;
constexpr int kFirstWidth = 980;
constexpr int kFirstHeight = 600;
constexpr UINT kShowListsAgain = WM_APP + 1;
constexpr UINT kMakeTooltips = WM_APP + 2;

struct ButtonText {
  PaletteControl id;
  const wchar_t* text;
  const wchar_t* tip;
};
constexpr std::array kButtons{
    ButtonText{kPaletteNew, L"新建", L"新建调色板 (Ctrl+N)"},
    ButtonText{kPaletteRename, L"重命名", L"重命名调色板 (F2)"},
    ButtonText{kPaletteDelete, L"删除", L"删除调色板 (Del)"},
    ButtonText{kPaletteAdd, L"添加当前颜色", L"把读数的颜色添加到所选列表 (Insert)"},
    ButtonText{kPaletteImport, L"导入…", L"把调色板文件导入为新调色板 (Ctrl+O)"},
    ButtonText{kPaletteExport, L"导出…", L"把所选列表导出为调色板文件 (Ctrl+S)"},
};

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// A list as the settings file keeps it, and back.
constexpr char kPaletteKeyPrefix[] = "palette:";
std::string KeyOfList(const PaletteList& list) {
  switch (list.kind) {
    case PaletteList::Kind::History: return "history";
    case PaletteList::Kind::Favourites: return "favourites";
    case PaletteList::Kind::Palette: break;
  }
  return kPaletteKeyPrefix + list.id;
}
PaletteList ListOfKey(const std::optional<std::string>& key) {
  if (!key || *key == "favourites") return kFavouritesList;
  if (*key == "history") return kHistoryList;
  const std::string_view prefix = kPaletteKeyPrefix;
  if (key->starts_with(prefix)) return {PaletteList::Kind::Palette, key->substr(prefix.size())};
  return kFavouritesList;
}

void OnSessionChanged() {
  if (FormLoaded()) Form().paletteWindow.SettingsChanged();
}

}  // namespace

PaletteWindow::~PaletteWindow() {
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

HWND PaletteWindow::Part(PaletteControl id) const {
  if (window_ == nullptr) return nullptr;
  if (id == kPaletteGrid) return grid_.Window();
  if (id == kPaletteDetails) return details_.Window();
  return GetDlgItem(window_, id);
}

bool PaletteWindow::Open(PaletteOpening how) {
  const bool made = window_ == nullptr;
  if (made && !Create()) return false;
  if (how == PaletteOpening::Activated) {
    ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window_);
  } else if (IsIconic(window_) || !IsWindowVisible(window_)) {
    // Back from the taskbar at its place and size, on top, while the user's
    // work keeps the activation and the focus (a minimised window may still
    // be the foreground one).
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  } else if (GetForegroundWindow() != window_) {
    // On top; a window just made is on top already.
    if (!made)
      SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  UpdateWindow(window_);
  return true;
}

void PaletteWindow::Close() {
  if (window_ == nullptr) return;
  KeepPlace();
  DestroyWindow(window_);
}

bool PaletteWindow::Create() {
  if (!FormLoaded()) return false;
  // The list view and the tooltips: the main window needs neither, so they
  // are registered only now.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES |
                                                     ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  if (!RegisterOwnClass(kPaletteWindowClass, &BoundWindowProcedure<PaletteWindow>, true)) {
    return false;
  }
  const RECT place = InitialPlace();
  // Not owned by the main window: either can be minimised alone.
  window_ = CreateWindowExW(WS_EX_APPWINDOW | WS_EX_CONTROLPARENT, kPaletteWindowClass, L"调色板",
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, place.left, place.top,
                            place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) return false;
  HWND main = Form().window.Handle();
  for (WPARAM size : {ICON_BIG, ICON_SMALL}) {
    const LRESULT icon = SendMessageW(main, WM_GETICON, size, 0);
    if (icon != 0) SendMessageW(window_, WM_SETICON, size, icon);
  }
  dpi_ = static_cast<int>(WindowDpi(window_));
  MakeFont();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // Each part made at its place: moving it after would lay it out twice.
  RECT client{};
  GetClientRect(window_, &client);
  const Places places = PlacesIn(client.right, client.bottom);
  const auto child = [&](const wchar_t* kind, const wchar_t* text, DWORD style, DWORD exStyle,
                         int id) {
    const RECT& at = places[id - kPaletteLists];
    HWND made =
        CreateWindowExW(exStyle, kind, text, WS_CHILD | WS_VISIBLE | style, at.left, at.top,
                        at.right - at.left, at.bottom - at.top, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (made != nullptr) SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), 0);
    return made;
  };
  const auto button = [&](PaletteControl id) {
    for (const ButtonText& b : kButtons) {
      if (b.id == id) return child(L"BUTTON", b.text, WS_TABSTOP | BS_PUSHBUTTON, 0, id);
    }
    return static_cast<HWND>(nullptr);
  };
  // Made in the Tab order.
  lists_ = child(WC_LISTVIEWW, L"列表",
                 WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                     LVS_EDITLABELS | LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER,
                 WS_EX_CLIENTEDGE, kPaletteLists);
  if (lists_ == nullptr) {
    DestroyWindow(window_);
    return false;
  }
  ListView_SetExtendedListViewStyle(lists_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  LVCOLUMNW column{LVCF_WIDTH};
  RECT inside{};
  GetClientRect(lists_, &inside);
  column.cx = inside.right;
  ListView_InsertColumn(lists_, 0, &column);
  button(kPaletteNew);
  button(kPaletteRename);
  button(kPaletteDelete);
  child(L"STATIC", L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS | SS_CENTERIMAGE, 0, kPaletteHeader);
  if (!grid_.Create(window_, kPaletteGrid, L"颜色", dpi_, this,
                    places[kPaletteGrid - kPaletteLists])) {
    DestroyWindow(window_);
    return false;
  }
  button(kPaletteAdd);
  button(kPaletteImport);
  button(kPaletteExport);
  if (!details_.Create(window_, kPaletteDetails, dpi_, this,
                       places[kPaletteDetails - kPaletteLists])) {
    DestroyWindow(window_);
    return false;
  }
  SetWindowTextW(details_.Window(), L"详情");  // its name for screen readers
  // Nothing shows them before the pointer rests on a button: made after the first paint.
  PostMessageW(window_, kMakeTooltips, 0, 0);
  session_ = &Form().session;
  session_->SetChangeListener(&OnSessionChanged);
  choices_ = CurrentSettings();
  // Back on the list the user left, this run or an earlier one.
  chosen_ = ListOfKey(choices_.paletteWindowList);
  Layout();
  ShowLists();
  Choose(ListExists(chosen_) ? chosen_ : kFavouritesList);
  lastFocus_ = lists_;
  return true;
}

void PaletteWindow::MakeTooltips() {
  if (window_ == nullptr || tooltips_ != nullptr) return;
  tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  if (tooltips_ == nullptr) return;
  for (const ButtonText& b : kButtons) {
    TTTOOLINFOW tool{sizeof tool};
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(window_, b.id));
    tool.lpszText = const_cast<wchar_t*>(b.tip);
    SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void PaletteWindow::MakeFont() {
  font_.reset(CreateFontW(-ScaleLength(kFontHeight, dpi_), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_SWISS, L"微软雅黑"));
  // Each button as wide as its text needs, at least a common width.
  buttonWidths_.clear();
  const ScopedGetDC dc(window_);
  if (!dc) return;
  const ScopedSelectObject selected(dc.get(), font_.get());
  for (const ButtonText& b : kButtons) {
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), b.text, lstrlenW(b.text), &extent);
    buttonWidths_.push_back(std::max<int>(ScaleLength(kButtonMinimum, dpi_),
                                          extent.cx + 2 * ScaleLength(kButtonPadding, dpi_)));
  }
}

int PaletteWindow::ButtonWidth(PaletteControl id) const {
  for (std::size_t i = 0; i < kButtons.size() && i < buttonWidths_.size(); ++i) {
    if (kButtons[i].id == id) return buttonWidths_[i];
  }
  return ScaleLength(kButtonMinimum, dpi_);
}

int PaletteWindow::ListsWidth() const {
  return std::max(ScaleLength(kListsWidth, dpi_),
                  ButtonWidth(kPaletteNew) + ButtonWidth(kPaletteRename) +
                      ButtonWidth(kPaletteDelete) + 2 * ScaleLength(kGap, dpi_));
}

int PaletteWindow::MiddleWidth() const {
  return ButtonWidth(kPaletteAdd) + ButtonWidth(kPaletteImport) + ButtonWidth(kPaletteExport) +
         2 * ScaleLength(kGap, dpi_);
}

bool PaletteWindow::DetailsBeside(int clientWidth) const {
  return clientWidth >= 4 * ScaleLength(kMargin, dpi_) + ListsWidth() + MiddleWidth() +
                            DetailsPane::PreferredWidthAt(dpi_);
}

SIZE PaletteWindow::MinimumSize() const {
  // The lists and the grid side by side, the details below the grid.
  SIZE client{3 * ScaleLength(kMargin, dpi_) + ListsWidth() + MiddleWidth(),
              ScaleLength(kMinimumHeight, dpi_)};
  // The frame from the style, not from the window's rectangles: minimised,
  // those are the taskbar button's, and the size asked on restore would grow.
  if (window_ != nullptr) {
    const SIZE frame = FrameSizeForDpi(static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)),
                                       static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)),
                                       static_cast<UINT>(dpi_));
    client.cx += frame.cx;
    client.cy += frame.cy;
  }
  return {std::max<LONG>(client.cx, ScaleLength(kMinimumWidth, dpi_)), client.cy};
}

PaletteWindow::Places PaletteWindow::PlacesIn(int w, int h) const {
  const auto length = [this](int value) { return ScaleLength(value, dpi_); };
  const auto width = [this](PaletteControl id) { return ButtonWidth(id); };
  const int margin = length(kMargin), gap = length(kGap), buttonHeight = length(kButtonHeight);
  Places places{};
  const auto place = [&](PaletteControl id, int x, int y, int cx, int cy) {
    places[id - kPaletteLists] = {x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
  };
  const int listsWidth = ListsWidth();
  const int buttonsTop = h - margin - buttonHeight;
  place(kPaletteLists, margin, margin, listsWidth, buttonsTop - gap - margin);
  // The three buttons share the column's width.
  const int third = (listsWidth - 2 * gap) / 3;
  int x = margin;
  for (PaletteControl id : {kPaletteNew, kPaletteRename, kPaletteDelete}) {
    const int cx = id == kPaletteDelete ? margin + listsWidth - x : third;
    place(id, x, buttonsTop, cx, buttonHeight);
    x += cx + gap;
  }
  const int left = 2 * margin + listsWidth;
  const int headerHeight = length(kHeaderHeight);
  const int gridTop = margin + headerHeight + gap / 2;
  int middle = 0;
  int gridButtonsTop = buttonsTop;
  if (DetailsBeside(w)) {
    const int detailsWidth = DetailsPane::PreferredWidthAt(dpi_);
    place(kPaletteDetails, w - margin - detailsWidth, margin, detailsWidth, h - 2 * margin);
    middle = w - margin - detailsWidth - margin - left;
  } else {
    // Too narrow for three columns: the details under the grid's buttons.
    middle = w - margin - left;
    const int detailsHeight = (h - 2 * margin) * 2 / 5;
    place(kPaletteDetails, left, h - margin - detailsHeight, middle, detailsHeight);
    gridButtonsTop = h - margin - detailsHeight - gap - buttonHeight;
  }
  place(kPaletteHeader, left, margin, middle, headerHeight);
  place(kPaletteGrid, left, gridTop, middle, gridButtonsTop - gap - gridTop);
  x = left;
  for (PaletteControl id : {kPaletteAdd, kPaletteImport, kPaletteExport}) {
    place(id, x, gridButtonsTop, width(id), buttonHeight);
    x += width(id) + gap;
  }
  return places;
}

void PaletteWindow::Layout() {
  if (window_ == nullptr || lists_ == nullptr) return;
  RECT client{};
  GetClientRect(window_, &client);
  const Places places = PlacesIn(client.right, client.bottom);
  // Every part moved in one go, and only those that move.
  HDWP moves = BeginDeferWindowPos(static_cast<int>(places.size()));
  for (int id = kPaletteLists; id <= kPaletteDetails; ++id) {
    HWND part = Part(static_cast<PaletteControl>(id));
    if (part == nullptr) continue;
    const RECT& to = places[id - kPaletteLists];
    RECT now{};
    GetWindowRect(part, &now);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&now), 2);
    if (EqualRect(&now, &to)) continue;
    constexpr UINT kFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    const int cx = to.right - to.left, cy = to.bottom - to.top;
    if (moves != nullptr) {
      moves = DeferWindowPos(moves, part, nullptr, to.left, to.top, cx, cy, kFlags);
    } else {
      SetWindowPos(part, nullptr, to.left, to.top, cx, cy, kFlags);
    }
  }
  if (moves != nullptr) EndDeferWindowPos(moves);
  FitListsColumn();
}

void PaletteWindow::FitListsColumn() {
  // The one column fills the list, beside its scroll bar when it has one;
  // set only when that changes, since each setting lays the list view's
  // hidden header out again.
  RECT inside{};
  GetClientRect(lists_, &inside);
  if (ListView_GetColumnWidth(lists_, 0) != inside.right) {
    ListView_SetColumnWidth(lists_, 0, inside.right);
  }
}

RECT PaletteWindow::InitialPlace() const {
  HWND main = FormLoaded() ? Form().window.Handle() : nullptr;
  HMONITOR monitor = MonitorFromWindow(main, MONITOR_DEFAULTTOPRIMARY);
  const int dpi = static_cast<int>(MonitorDpi(monitor));
  int width = ScaleLength(kFirstWidth, dpi), height = ScaleLength(kFirstHeight, dpi);
  std::optional<POINT> at;
  if (const std::optional<WindowPlace> saved = CurrentSettings().paletteWindow) {
    width = saved->width;
    height = saved->height;
    // Kept where it was on a monitor it still meets; a monitor that is gone
    // gives the main window's.
    const RECT kept{saved->x, saved->y, saved->x + saved->width, saved->y + saved->height};
    if (HMONITOR still = MonitorFromRect(&kept, MONITOR_DEFAULTTONULL)) {
      monitor = still;
      at = POINT{saved->x, saved->y};
    }
  }
  MONITORINFO info{sizeof info};
  GetMonitorInfoW(monitor, &info);
  // Whole inside the monitor's work area.
  const RECT& work = info.rcWork;
  width = std::min<int>(width, work.right - work.left);
  height = std::min<int>(height, work.bottom - work.top);
  if (!at && main != nullptr) at = BesideMainWindow(work, dpi, width);
  const POINT centred{work.left + (work.right - work.left - width) / 2,
                      work.top + (work.bottom - work.top - height) / 2};
  const POINT place = at.value_or(centred);
  const int x = std::clamp<int>(place.x, work.left, work.right - width);
  const int y = std::clamp<int>(place.y, work.top, work.bottom - height);
  return {x, y, x + width, y + height};
}

std::optional<POINT> PaletteWindow::BesideMainWindow(const RECT& work, int dpi, int& width) const {
  RECT main{};
  GetWindowRect(Form().window.Handle(), &main);
  const int gap = ScaleLength(kGap, dpi);
  const int right = work.right - (main.right + gap);
  const int left = (main.left - gap) - work.left;
  // The side with room for the whole width, else the roomier one narrowed to
  // fit, as long as the narrow layout fits there; else it covers the main window.
  const int narrowest = ScaleLength(kMinimumWidth, dpi);
  const bool toRight = right >= width || (left < width && right >= left);
  const int room = toRight ? right : left;
  if (room < narrowest) return std::nullopt;
  width = std::min(width, room);
  return POINT{toRight ? main.right + gap : main.left - gap - width, main.top};
}

void PaletteWindow::KeepPlace() {
  if (window_ == nullptr || !FormLoaded()) return;
  // Minimised or maximised, the place to come back to is the one kept last.
  if (!IsIconic(window_) && !IsZoomed(window_)) {
    RECT rect{};
    GetWindowRect(window_, &rect);
    const WindowPlace place{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    if (IsWindowPlace(place)) place_ = place;
  }
  const std::string list = KeyOfList(chosen_);
  ++quiet_;
  if (place_ && CurrentSettings().paletteWindow != place_) {
    ChangeSettings(change::SetPaletteWindow{place_});
  }
  if (CurrentSettings().paletteWindowList != list) {
    ChangeSettings(change::SetPaletteWindowList{list});
  }
  --quiet_;
}

bool PaletteWindow::ListExists(const PaletteList& list) const {
  return list.kind != PaletteList::Kind::Palette || FindPalette(CurrentSettings(), list.id);
}

std::wstring PaletteWindow::ListName(const PaletteList& list) const {
  switch (list.kind) {
    case PaletteList::Kind::History: return L"历史";
    case PaletteList::Kind::Favourites: return L"收藏";
    case PaletteList::Kind::Palette: break;
  }
  const Palette* palette = FindPalette(CurrentSettings(), list.id);
  return palette ? WideFromUtf8(palette->name) : std::wstring();
}

std::vector<SwatchItem> PaletteWindow::ItemsOf(const PaletteList& list) const {
  const Settings& settings = CurrentSettings();
  std::vector<SwatchItem> items;
  const auto add = [&items](const std::vector<Favourite>& colours) {
    items.reserve(colours.size());
    for (const Favourite& c : colours) items.push_back({c.colour, WideFromUtf8(c.name)});
  };
  switch (list.kind) {
    case PaletteList::Kind::History:
      for (ColorValue colour : settings.history) items.push_back({colour, {}});
      break;
    case PaletteList::Kind::Favourites: add(settings.favourites); break;
    case PaletteList::Kind::Palette:
      if (const Palette* palette = FindPalette(settings, list.id)) add(palette->colours);
      break;
  }
  return items;
}

std::optional<Favourite> PaletteWindow::ColourAt(std::size_t index) const {
  const std::vector<SwatchItem>& items = grid_.Items();
  if (index >= items.size()) return std::nullopt;
  return Favourite{items[index].colour, Utf8FromWide(items[index].name)};
}

void PaletteWindow::ShowLists() {
  if (lists_ == nullptr) return;
  const Settings& settings = CurrentSettings();
  std::vector<PaletteList> rows{kHistoryList, kFavouritesList};
  for (const Palette& palette : settings.palettes) {
    rows.push_back({PaletteList::Kind::Palette, palette.id});
  }
  std::vector<std::wstring> names;
  for (const PaletteList& row : rows) names.push_back(ListName(row));
  if (!ListExists(chosen_)) chosen_ = kFavouritesList;
  // A name being edited keeps its box; the list follows once the edit ends.
  if (ListView_GetEditControl(lists_) != nullptr) return;
  filling_ = true;
  const bool shown = IsWindowVisible(lists_) != FALSE;
  if (shown) SendMessageW(lists_, WM_SETREDRAW, FALSE, 0);
  // The list view asks for the names as it draws them (LVN_GETDISPINFO).
  const bool same = names == rowNames_;
  if (ListView_GetItemCount(lists_) != static_cast<int>(rows.size())) {
    ListView_SetItemCountEx(lists_, static_cast<int>(rows.size()), LVSICF_NOSCROLL);
    FitListsColumn();
  }
  rows_ = std::move(rows);
  rowNames_ = std::move(names);
  const auto chosen = std::find(rows_.begin(), rows_.end(), chosen_);
  const int chosenRow = static_cast<int>(chosen - rows_.begin());
  if (ListView_GetNextItem(lists_, -1, LVNI_SELECTED) != chosenRow) {
    ListView_SetItemState(lists_, -1, 0, LVIS_SELECTED);
    ListView_SetItemState(lists_, chosenRow, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
  }
  if (shown) {
    SendMessageW(lists_, WM_SETREDRAW, TRUE, 0);
    if (!same) InvalidateRect(lists_, nullptr, TRUE);
  }
  filling_ = false;
}

void PaletteWindow::Choose(const PaletteList& list) {
  if (window_ == nullptr || !ListExists(list)) return;
  const bool other = !(list == chosen_) || grid_.Items().empty();
  chosen_ = list;
  ShowLists();
  if (other) {
    std::vector<SwatchItem> items = ItemsOf(chosen_);
    const bool any = !items.empty();
    grid_.SetEditable(chosen_.kind != PaletteList::Kind::History);
    grid_.SetItems(std::move(items));
    grid_.Select(any ? std::optional<std::size_t>(0) : std::nullopt);
  }
  ShowChosenList();
}

void PaletteWindow::ShowChosenList() {
  if (window_ == nullptr) return;
  std::vector<SwatchItem> items = ItemsOf(chosen_);
  grid_.SetEditable(chosen_.kind != PaletteList::Kind::History);
  if (items != grid_.Items()) grid_.SetItems(std::move(items));
  std::size_t limit = kPaletteColoursLimit;
  if (chosen_.kind == PaletteList::Kind::History) limit = kHistoryLimit;
  if (chosen_.kind == PaletteList::Kind::Favourites) limit = kFavouritesLimit;
  const std::wstring header = ListName(chosen_) + L"    " + std::to_wstring(grid_.Items().size()) +
                              L" / " + std::to_wstring(limit);
  SetWindowTextW(Part(kPaletteHeader), header.c_str());
  // A screen reader names the grid by the list it shows.
  SetWindowTextW(grid_.Window(), ListName(chosen_).c_str());
  UpdateButtons();
  ShowDetails();
}

void PaletteWindow::ShowDetails() {
  const std::optional<std::size_t> selection = grid_.Selection();
  const std::vector<SwatchItem>& items = grid_.Items();
  std::optional<SwatchItem> shown;
  if (selection && *selection < items.size()) shown = items[*selection];
  // Filling the pane is its dearest work: only for another colour or name.
  if (detailsKnown_ && shown == detailsShown_) return;
  detailsKnown_ = true;
  detailsShown_ = shown;
  if (shown) {
    details_.Show(shown->colour, shown->name);
  } else {
    details_.Show(std::nullopt, {});
  }
}

void PaletteWindow::UpdateButtons() {
  const bool palette = chosen_.kind == PaletteList::Kind::Palette;
  EnableWindow(Part(kPaletteRename), palette);
  EnableWindow(Part(kPaletteDelete), palette);
  EnableWindow(Part(kPaletteAdd), chosen_.kind != PaletteList::Kind::History);
  EnableWindow(Part(kPaletteExport), !grid_.Items().empty());
}

void PaletteWindow::SettingsChanged() {
  if (window_ == nullptr || quiet_ > 0) return;
  ShowLists();
  ShowChosenList();
  const Settings& now = CurrentSettings();
  // The pane shows the notations, the default one, the templates and the
  // contrast: only those make it again.
  if (now.notationsShown != choices_.notationsShown ||
      now.defaultNotation != choices_.defaultNotation || now.templates != choices_.templates ||
      now.contrastReference != choices_.contrastReference) {
    choices_ = now;
    details_.Refresh();
  }
}

void PaletteWindow::SelectColour(ColorValue colour) {
  const std::vector<SwatchItem>& items = grid_.Items();
  const auto found = std::find_if(items.begin(), items.end(), [colour](const SwatchItem& item) {
    return item.colour == colour;
  });
  if (found != items.end()) grid_.Select(static_cast<std::size_t>(found - items.begin()));
}

bool PaletteWindow::TranslateKeys(const MSG& message) {
  if (window_ == nullptr || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) {
    return false;
  }
  switch (message.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      // A press on the grid or the details that another part still holds the
      // mouse for (the list view tracking its own click) is the grid's or the
      // details': it gets the press, and with it the focus.
      // Where the press was, from the message itself: its time's pointer.
      POINT at{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
      ClientToScreen(message.hwnd, &at);
      HWND under = WindowFromPoint(at);
      if ((under == grid_.Window() || under == details_.Window()) && under != message.hwnd) {
        if (GetCapture() != nullptr) ReleaseCapture();
        OnPress(under);
        ScreenToClient(under, &at);
        SendMessageW(under, message.message, message.wParam, MAKELPARAM(at.x, at.y));
        return true;
      }
      OnPress(message.hwnd);
      break;
    }
    case WM_KEYDOWN: {
      // An edit box (a name being typed) keeps its own keys.
      if (IsEditBox(GetFocus()) || KeyDown(VK_MENU)) break;
      const std::optional<PaletteCommand> command =
          CommandOfKey(static_cast<UINT>(message.wParam), KeyDown(VK_CONTROL), KeyDown(VK_SHIFT));
      if (!command) break;
      Run(*command);
      return true;
    }
    default: break;
  }
  return IsDialogMessageW(window_, const_cast<MSG*>(&message)) != FALSE;
}

PaletteWindow::FocusedPart PaletteWindow::PartWithFocus() const {
  HWND focus = GetFocus();
  if (focus == nullptr) return FocusedPart::Other;
  if (focus == lists_ || IsChild(lists_, focus)) return FocusedPart::Lists;
  if (focus == grid_.Window() || IsChild(grid_.Window(), focus)) return FocusedPart::Grid;
  if (focus == details_.Window()) return FocusedPart::Details;
  return FocusedPart::Other;
}

void PaletteWindow::OnPress(HWND where) {
  lastPressed_ = where;
  // The grid's rename on a slow second click waits on a timer: a press
  // anywhere else means the user has moved on. (The grid and the details
  // take the focus themselves as a press reaches them, before acting on it.)
  if (where != grid_.Window()) grid_.ForgetSlowClick();
}

void PaletteWindow::Run(PaletteCommand command) {
  if (window_ == nullptr) return;
  const FocusedPart part = PartWithFocus();
  const std::optional<std::size_t> selection = grid_.Selection();
  switch (command) {
    case PaletteCommand::Copy:
      if (part == FocusedPart::Grid && selection) CopyAsked(*selection);
      if (part == FocusedPart::Details) details_.CopyFocused();
      return;
    case PaletteCommand::Paste:
      if (part != FocusedPart::Details) PasteAsked();
      return;
    case PaletteCommand::Delete:
      if (part == FocusedPart::Grid && selection) DeleteAsked(*selection);
      if (part == FocusedPart::Lists) AskDeleteChosenPalette();
      return;
    case PaletteCommand::Rename:
      if (part == FocusedPart::Grid && selection) grid_.BeginRename(*selection);
      if (part == FocusedPart::Lists) RenameChosenPalette();
      return;
    case PaletteCommand::AddColour:
      if (part != FocusedPart::Details) {
        AddCurrentColour();
      } else if (const std::optional<ColorValue> swatch = details_.FocusedSwatch()) {
        AddAsked(*swatch);
      }
      return;
    case PaletteCommand::Undo: Undo(); return;
    case PaletteCommand::Redo: Redo(); return;
    case PaletteCommand::NewPalette: NewPalette(); return;
    case PaletteCommand::Import: ImportAsNewPalette(); return;
    case PaletteCommand::Export: ExportChosenList(); return;
  }
}

bool PaletteWindow::AllowListRename(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size() ||
      rows_[static_cast<std::size_t>(row)].kind != PaletteList::Kind::Palette) {
    return false;
  }
  // Asked for, or the list view's own slow second click while the list is
  // still where the user clicked last.
  return renameAsked_ || (GetFocus() == lists_ && lastPressed_ == lists_);
}

void PaletteWindow::WatchListNameBox(HWND box) {
  nameLeft_.reset();
  nameCancelled_ = false;
  SendMessageW(box, EM_LIMITTEXT, kNameLimitBytes / 2, 0);
  SetWindowSubclass(box, &PaletteWindow::ListNameBoxProcedure, 1,
                    reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK PaletteWindow::ListNameBoxProcedure(HWND edit, UINT message, WPARAM wParam,
                                                     LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
  auto* window = reinterpret_cast<PaletteWindow*>(data);
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) window->nameCancelled_ = true;
      break;
    case WM_KILLFOCUS: {
      // Leaving the box keeps what was typed, whatever the list view does
      // with a box that loses the focus.
      std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
      text.resize(static_cast<std::size_t>(
          GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
      window->nameLeft_ = std::move(text);
      break;
    }
    case WM_NCDESTROY: RemoveWindowSubclass(edit, &PaletteWindow::ListNameBoxProcedure, id); break;
    default: break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

void PaletteWindow::OnCommand(int id) {
  switch (id) {
    case kPaletteNew: NewPalette(); break;
    case kPaletteRename: RenameChosenPalette(); break;
    case kPaletteDelete: AskDeleteChosenPalette(); break;
    case kPaletteAdd: AddCurrentColour(); break;
    case kPaletteImport: ImportAsNewPalette(); break;
    case kPaletteExport: ExportChosenList(); break;
    default: break;
  }
}

void PaletteWindow::OnNotify(const NMHDR& header, LRESULT& result) {
  if (header.hwndFrom != lists_) return;
  const auto rowOf = [this](int row) -> const PaletteList* {
    return row >= 0 && static_cast<std::size_t>(row) < rows_.size()
               ? &rows_[static_cast<std::size_t>(row)]
               : nullptr;
  };
  switch (header.code) {
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      if (filling_ || !(change.uChanged & LVIF_STATE)) return;
      if ((change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED)) {
        if (const PaletteList* list = rowOf(change.iItem)) Choose(*list);
      }
      return;
    }
    case LVN_GETDISPINFOW: {
      auto& shown = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header));
      const int row = shown.item.iItem;
      if ((shown.item.mask & LVIF_TEXT) && shown.item.pszText != nullptr &&
          shown.item.cchTextMax > 0 && row >= 0 &&
          static_cast<std::size_t>(row) < rowNames_.size()) {
        lstrcpynW(shown.item.pszText, rowNames_[static_cast<std::size_t>(row)].c_str(),
                  shown.item.cchTextMax);
      }
      return;
    }
    case LVN_BEGINLABELEDITW: {
      const auto& edit = reinterpret_cast<const NMLVDISPINFOW&>(header);
      // The history and the favourites keep their names.
      result = !AllowListRename(edit.item.iItem);
      if (!result) WatchListNameBox(ListView_GetEditControl(lists_));
      return;
    }
    case LVN_ENDLABELEDITW: {
      const auto& edit = reinterpret_cast<const NMLVDISPINFOW&>(header);
      const PaletteList* list = rowOf(edit.item.iItem);
      std::optional<std::wstring> name;
      if (edit.item.pszText != nullptr) {
        name = edit.item.pszText;
      } else if (!nameCancelled_) {
        name = nameLeft_;
      }
      nameLeft_.reset();
      // The list shows the name as kept (cleaned), once the edit box is gone.
      if (list != nullptr && name) RenamePalette(list->id, *name);
      PostMessageW(window_, kShowListsAgain, 0, 0);
      result = FALSE;
      return;
    }
    default: return;
  }
}

void PaletteWindow::OnDpiChanged(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  OwnedFont old = std::move(font_);
  MakeFont();
  for (int id = kPaletteLists; id <= kPaletteExport; ++id) {
    if (id == kPaletteGrid) continue;
    SendMessageW(Part(static_cast<PaletteControl>(id)), WM_SETFONT,
                 reinterpret_cast<WPARAM>(font_.get()), TRUE);
  }
  grid_.SetDpi(dpi);
  details_.SetDpi(dpi);
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  Layout();
}

LRESULT PaletteWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      const SIZE minimum = MinimumSize();
      info->ptMinTrackSize = {minimum.cx, minimum.cy};
      return 0;
    }
    case WM_SIZE: Layout(); return 0;
    case WM_EXITSIZEMOVE: KeepPlace(); return 0;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
      // Only top-level windows hear of these: the parts that keep fonts,
      // metrics or colours hear of them from here, and everything redraws.
      for (HWND part : {lists_, grid_.Window(), details_.Window()}) {
        if (part != nullptr) SendMessageW(part, message, wParam, lParam);
      }
      if (message == WM_SETTINGCHANGE) Layout();
      RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return message == WM_SETTINGCHANGE ? DefWindowProcW(window, message, wParam, lParam) : 0;
    case WM_COMMAND:
      // Only the buttons' clicks: the dialog keys send IDOK and IDCANCEL
      // here too, and Esc closes nothing in this window.
      if (HIWORD(wParam) == BN_CLICKED && lParam != 0) OnCommand(LOWORD(wParam));
      return 0;
    case WM_NOTIFY: {
      LRESULT result = 0;
      OnNotify(*reinterpret_cast<const NMHDR*>(lParam), result);
      return result;
    }
    case kShowListsAgain: ShowLists(); return 0;
    case kMakeTooltips: MakeTooltips(); return 0;
    case WM_ACTIVATE:
      // Coming back, the focus returns to the part that had it.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window, focus)) lastFocus_ = focus;
      } else if (!HIWORD(wParam)) {
        SetFocus(lastFocus_ != nullptr && IsWindow(lastFocus_) ? lastFocus_ : lists_);
        return 0;
      }
      break;
    case WM_CLOSE: Close(); return 0;
    case WM_DESTROY:
      if (session_ != nullptr) session_->SetChangeListener(nullptr);
      return 0;
    case WM_NCDESTROY:
      window_ = lists_ = tooltips_ = lastFocus_ = nullptr;
      detailsKnown_ = false;
      rows_.clear();
      rowNames_.clear();
      break;
    default: break;
  }
  const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
  // The parts' fonts go once the parts have.
  if (message == WM_NCDESTROY) font_.reset();
  return result;
}

void OpenPaletteWindow(PaletteOpening how) {
  if (FormLoaded()) Form().paletteWindow.Open(how);
}

HWND PaletteWindowHandle() { return FormLoaded() ? Form().paletteWindow.Handle() : nullptr; }

void ClosePaletteWindow() {
  if (FormLoaded()) Form().paletteWindow.Close();
}

bool TranslatePaletteWindowKeys(const MSG& message) {
  return FormLoaded() && Form().paletteWindow.TranslateKeys(message);
}

}  // namespace quorvel
