#include "window/palette_window/swatch_grid.h"

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/dpi_services.h"
#include "platform/on_demand_library.h"
#include "platform/text_conversion.h"
#include "window/class_names.h"
#include "window/controls/control.h"
#include "window/controls/window_procedure.h"
#include "window/definition/scaling.h"
#include "window/palette_window/swatch_grid_accessible.h"

namespace quorvel {
namespace {

constexpr UINT_PTR kRenameTimer = 1;
constexpr UINT_PTR kAutoScrollTimer = 2;
constexpr UINT kAutoScrollPeriod = 80;  // milliseconds a row while a drag is past an edge
// Nothing shows the tip before the pointer rests on the grid: it is made
// after the first paint, which it would otherwise delay.
constexpr UINT kMakeTooltip = WM_APP + 1;
constexpr UINT_PTR kRenameBoxSubclass = 1;

RECT ToRect(const GridBox& box) { return {box.left, box.top, box.right, box.bottom}; }

bool KeyHeld(int key) { return GetKeyState(key) < 0; }

// The system's icon font (the one icon labels use) made for the DPI.
HFONT MakeIconFont(int dpi) {
  using ForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  static const auto forDpi = OnDemandFunction<ForDpiFn>("user32.dll", "SystemParametersInfoForDpi");
  LOGFONTW font{};
  if (forDpi != nullptr &&
      forDpi(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0, static_cast<UINT>(dpi))) {
    return CreateFontIndirectW(&font);
  }
  if (SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0) == FALSE) {
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  }
  font.lfHeight = MulDiv(font.lfHeight, dpi, static_cast<int>(SystemDpi()));
  return CreateFontIndirectW(&font);
}

GridKey ArrowKey(WPARAM key) {
  switch (key) {
    case VK_LEFT: return GridKey::Left;
    case VK_RIGHT: return GridKey::Right;
    case VK_UP: return GridKey::Up;
    case VK_HOME: return GridKey::Home;
    case VK_END: return GridKey::End;
    case VK_PRIOR: return GridKey::PageUp;
    case VK_NEXT: return GridKey::PageDown;
    default: return GridKey::Down;
  }
}

}  // namespace

SwatchGrid::~SwatchGrid() {
  if (window_ != nullptr) DestroyWindow(window_);
}

bool SwatchGrid::Create(HWND parent, int id, const wchar_t* name, int dpi, SwatchGridEvents* events,
                        const RECT& place) {
  if (!RegisterOwnClass(kSwatchGridClass, &BoundWindowProcedure<SwatchGrid>, true, CS_DBLCLKS)) {
    return false;
  }
  events_ = events;
  dpi_ = dpi > 0 ? dpi : 96;
  CreateWindowExW(0, kSwatchGridClass, name, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL,
                  place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                  this);
  return window_ != nullptr;
}

void SwatchGrid::SetItems(std::vector<SwatchItem> items) {
  const std::optional<std::size_t> before = selection_;
  const std::optional<SwatchItem> selected =
      before ? std::optional<SwatchItem>(items_[*before]) : std::nullopt;
  // A rename stays open while its swatch keeps its place and colour.
  if (renameBox_ != nullptr &&
      !(renaming_ < items.size() && items[renaming_].colour == items_[renaming_].colour)) {
    EndRename(false);
  }
  if (dragging_ || pressed_) EndDrag(true);
  slowClick_.reset();

  items_ = std::move(items);
  codes_.clear();
  codes_.reserve(items_.size());
  for (const SwatchItem& item : items_) codes_.push_back(WideFromGbk(FormatHtmlCode(item.colour)));

  // The selection follows its colour to the nearest place it is at, else
  // keeps its place.
  if (before && !items_.empty()) {
    const std::size_t at = std::min(*before, items_.size() - 1);
    std::optional<std::size_t> found;
    for (std::size_t step = 0; step < items_.size() && !found; ++step) {
      if (at + step < items_.size() && items_[at + step].colour == selected->colour) {
        found = at + step;
      } else if (step <= at && items_[at - step].colour == selected->colour) {
        found = at - step;
      }
    }
    selection_ = found ? found : std::optional<std::size_t>(at);
  } else {
    selection_.reset();
  }

  if (window_ == nullptr) return;
  UpdateScrollBar();
  InvalidateRect(window_, nullptr, FALSE);
  NotifyWinEvent(EVENT_OBJECT_REORDER, window_, OBJID_CLIENT, CHILDID_SELF);
  if (selection_ != before || (selection_ && items_[*selection_] != *selected)) {
    RaiseSelectionEvents();
  }
}

void SwatchGrid::SetEditable(bool editable) {
  editable_ = editable;
  if (!editable_) {
    EndRename(false);
    SetInsertionMark(std::nullopt);
    slowClick_.reset();
  }
  UpdateTooltipText();
}

void SwatchGrid::Select(std::optional<std::size_t> index) {
  if (index && *index >= items_.size()) index.reset();
  if (renameBox_ != nullptr && index != std::optional<std::size_t>(renaming_)) EndRename(true);
  InvalidateItem(selection_);
  selection_ = index;
  InvalidateItem(selection_);
  if (selection_) ShowIndex(*selection_);
  RaiseSelectionEvents();
}

void SwatchGrid::SelectByUser(std::size_t index) {
  if (selection_ == index) {
    ShowIndex(index);
    return;
  }
  Select(index);
}

void SwatchGrid::RaiseSelectionEvents() {
  if (window_ != nullptr && selection_) {
    const auto child = static_cast<LONG>(*selection_ + 1);
    if (GetFocus() == window_) NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, child);
    NotifyWinEvent(EVENT_OBJECT_SELECTION, window_, OBJID_CLIENT, child);
  }
  const std::optional<std::size_t> now = selection_;
  Tell([now](SwatchGridEvents& events) { events.SelectionChanged(now); });
}

void SwatchGrid::BeginRename(std::size_t index) {
  if (!editable_ || index >= items_.size() || window_ == nullptr) return;
  EndRename(true);
  if (selection_ != index) Select(index);
  ShowIndex(index);
  renaming_ = index;
  renameBox_ = CreateWindowExW(0, WC_EDITW, items_[index].name.c_str(),
                               WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0, 0, window_, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  if (renameBox_ == nullptr) return;
  SetWindowSubclass(renameBox_, &SwatchGrid::RenameBoxProcedure, kRenameBoxSubclass,
                    reinterpret_cast<DWORD_PTR>(this));
  SendMessageW(renameBox_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  PlaceRenameBox();
  ShowWindow(renameBox_, SW_SHOW);
  SendMessageW(renameBox_, EM_SETSEL, 0, -1);
  SetFocus(renameBox_);
}

bool SwatchGrid::Renaming() const { return renameBox_ != nullptr; }

void SwatchGrid::ForgetSlowClick() {
  slowClick_.reset();
  if (window_ != nullptr) KillTimer(window_, kRenameTimer);
}

void SwatchGrid::PlaceRenameBox() {
  if (renameBox_ == nullptr) return;
  const SwatchGridLayout layout = Layout();
  const GridBox cell = layout.CellBox(renaming_, topRow_);
  const GridBox name = layout.NameBox(renaming_, topRow_);
  const int edge = SystemMetricForDpi(SM_CYEDGE, static_cast<UINT>(dpi_));
  const int height = metrics_.lineHeight + 4 * edge;
  const int top = name.top - (height - metrics_.lineHeight) / 2;
  MoveWindow(renameBox_, cell.left, top, cell.right - cell.left, height, TRUE);
}

void SwatchGrid::EndRename(bool keep) {
  if (renameBox_ == nullptr) return;
  HWND box = std::exchange(renameBox_, nullptr);
  const std::size_t index = renaming_;
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
  if (GetFocus() == box) SetFocus(window_);
  ShowWindow(box, SW_HIDE);
  // It may be its own procedure that ends it (Enter, Esc, leaving it): it
  // closes once that has returned.
  PostMessageW(box, WM_CLOSE, 0, 0);
  InvalidateItem(index);
  if (keep && index < items_.size()) {
    Tell([index, &text](SwatchGridEvents& events) { events.Renamed(index, text); });
  }
}

LRESULT CALLBACK SwatchGrid::RenameBoxProcedure(HWND edit, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
  auto* grid = reinterpret_cast<SwatchGrid*>(data);
  switch (message) {
    case WM_GETDLGCODE: {
      // Enter and Esc end the rename, not the window's dialog.
      LRESULT code = DefSubclassProc(edit, message, wParam, lParam);
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      if (key != nullptr && (key->message == WM_KEYDOWN || key->message == WM_CHAR) &&
          (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE)) {
        code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        if (grid->renameBox_ == edit) grid->EndRename(wParam == VK_RETURN);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == L'\r' || wParam == 0x1B) return 0;  // no beep
      break;
    case WM_KILLFOCUS: {
      const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
      if (grid->renameBox_ == edit) grid->EndRename(true);
      return result;
    }
    case WM_NCDESTROY: RemoveWindowSubclass(edit, &SwatchGrid::RenameBoxProcedure, id); break;
    default: break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

void SwatchGrid::SetDpi(int dpi) {
  dpi_ = dpi > 0 ? dpi : 96;
  if (window_ == nullptr) return;
  MakeMetrics();
  UpdateScrollBar();
  if (selection_) ShowIndex(*selection_);
  PlaceRenameBox();
  UpdateTooltipText();
  InvalidateRect(window_, nullptr, FALSE);
}

void SwatchGrid::MakeMetrics() {
  font_.reset(MakeIconFont(dpi_));
  TEXTMETRICW text{};
  SIZE code{};
  {
    const ScopedGetDC screen(window_);
    const ScopedSelectObject font(screen.get(), font_.get());
    GetTextMetricsW(screen.get(), &text);
    GetTextExtentPoint32W(screen.get(), L"#WWWWWW", 7, &code);
  }
  metrics_ = SwatchGridMetricsAt(dpi_, static_cast<int>(text.tmHeight), static_cast<int>(code.cx));
  if (renameBox_ != nullptr) {
    SendMessageW(renameBox_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
  }
}

SwatchGridLayout SwatchGrid::Layout() const {
  RECT client{};
  if (window_ != nullptr) GetClientRect(window_, &client);
  return SwatchGridLayout(metrics_, client.right, client.bottom, items_.size());
}

RECT SwatchGrid::SwatchRect(std::size_t index) const {
  return ToRect(Layout().SwatchBox(index, topRow_));
}

RECT SwatchGrid::CellRect(std::size_t index) const {
  return ToRect(Layout().CellBox(index, topRow_));
}

int SwatchGrid::TopRow() const { return topRow_; }

std::optional<std::size_t> SwatchGrid::IndexAtClient(POINT at) const {
  RECT client{};
  GetClientRect(window_, &client);
  if (PtInRect(&client, at) == FALSE) return std::nullopt;
  return Layout().IndexAt(at.x, at.y, topRow_);
}

void SwatchGrid::UpdateScrollBar() {
  if (window_ == nullptr) return;
  const SwatchGridLayout layout = Layout();
  topRow_ = layout.ClampTopRow(topRow_);
  // The bar stays (greyed when all is shown), so the width, and with it the
  // columns, does not change as rows come and go.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL};
  info.nMin = 0;
  info.nMax = std::max(0, layout.Rows() - 1);
  info.nPage = static_cast<UINT>(layout.PageRows());
  info.nPos = topRow_;
  SetScrollInfo(window_, SB_VERT, &info, TRUE);
}

void SwatchGrid::ScrollTo(int topRow) {
  topRow = Layout().ClampTopRow(topRow);
  if (topRow == topRow_ || window_ == nullptr) return;
  topRow_ = topRow;
  SetScrollPos(window_, SB_VERT, topRow_, TRUE);
  PlaceRenameBox();
  InvalidateRect(window_, nullptr, FALSE);
}

void SwatchGrid::ShowIndex(std::size_t index) { ScrollTo(Layout().TopRowShowing(index, topRow_)); }

void SwatchGrid::InvalidateItem(std::optional<std::size_t> index) {
  if (!index || window_ == nullptr) return;
  const RECT cell = CellRect(*index);
  InvalidateRect(window_, &cell, FALSE);
}

void SwatchGrid::Paint(HDC target, const RECT& area) {
  RECT client{};
  GetClientRect(window_, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  // Without a buffer it draws straight on the window.
  HDC dc = buffer_.For(window_, client, target);

  FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
  {
    const ScopedSelectObject font(dc, font_.get());
    SetBkMode(dc, TRANSPARENT);
    const SwatchGridLayout layout = Layout();
    const bool focused = GetFocus() == window_;
    const std::size_t end = layout.EndVisible(topRow_);
    for (std::size_t i = layout.FirstVisible(topRow_); i < end; ++i) {
      const RECT cell = ToRect(layout.CellBox(i, topRow_));
      RECT common;
      if (IntersectRect(&common, &cell, &area) != FALSE) DrawCell(dc, layout, i, focused);
    }
    if (insertion_) {
      const int width = std::max(2, ScaleLength(2, dpi_));
      const RECT mark = ToRect(layout.InsertionMark(*insertion_, topRow_, width));
      FillRect(dc, &mark, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
  }
  if (dc != target) {
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc,
           area.left, area.top, SRCCOPY);
  }
}

void SwatchGrid::DrawCell(HDC dc, const SwatchGridLayout& layout, std::size_t index,
                          bool focused) const {
  const int pixel = std::max(1, ScaleLength(1, dpi_));
  const bool selected = selection_ == index;
  RECT cell = ToRect(layout.CellBox(index, topRow_));
  InflateRect(&cell, -pixel, -pixel);
  if (selected) FillRect(dc, &cell, GetSysColorBrush(COLOR_HIGHLIGHT));

  // The square: a thin frame in the text colour, so that a colour like the
  // background still shows its edge, and the colour inside.
  RECT swatch = ToRect(layout.SwatchBox(index, topRow_));
  FrameRect(dc, &swatch, GetSysColorBrush(COLOR_WINDOWTEXT));
  InflateRect(&swatch, -pixel, -pixel);
  SetDCBrushColor(dc, ToColorRef(items_[index].colour));
  FillRect(dc, &swatch, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));

  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  constexpr UINT kLine = DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  const std::wstring& name = items_[index].name;
  if (!name.empty() && !(renameBox_ != nullptr && renaming_ == index)) {
    RECT line = ToRect(layout.NameBox(index, topRow_));
    DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &line, kLine);
  }
  RECT line = ToRect(layout.CodeBox(index, topRow_));
  const std::wstring& code = codes_[index];
  DrawTextW(dc, code.c_str(), static_cast<int>(code.size()), &line, kLine);

  if (selected && focused) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    DrawFocusRect(dc, &cell);
  }
}

void SwatchGrid::MoveSelection(std::size_t to) {
  if (!selection_ || !editable_ || to == *selection_) return;
  const std::size_t from = *selection_;
  Tell([from, to](SwatchGridEvents& events) { events.MoveAsked(from, to); });
}

bool SwatchGrid::OnKey(WPARAM key) {
  const bool ctrl = KeyHeld(VK_CONTROL);
  const bool shift = KeyHeld(VK_SHIFT);
  if (dragging_) {
    if (key == VK_ESCAPE) EndDrag(true);
    return true;
  }
  const std::optional<std::size_t> selected = selection_;
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT: {
      if (items_.empty()) return true;
      const GridKey grid = ArrowKey(key);
      const bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
      if (!selected) {
        SelectByUser(grid == GridKey::End ? items_.size() - 1 : 0);
        return true;
      }
      const std::size_t to = Layout().Navigate(*selected, grid);
      if (ctrl && arrow) {
        MoveSelection(to);
      } else {
        SelectByUser(to);
      }
      return true;
    }
    case VK_RETURN:
      if (selected) Tell([&](SwatchGridEvents& events) { events.Activated(*selected); });
      return true;
    case VK_DELETE:
      if (selected && editable_ && !ctrl && !shift) {
        Tell([&](SwatchGridEvents& events) { events.DeleteAsked(*selected); });
      }
      return true;
    case VK_F2:
      if (selected) BeginRename(*selected);
      return true;
    case VK_INSERT:
      // Ctrl+Insert and Shift+Insert are the old copy and paste keys.
      if (ctrl) {
        if (selected) Tell([&](SwatchGridEvents& events) { events.CopyAsked(*selected); });
      } else if (shift) {
        Tell([](SwatchGridEvents& events) { events.PasteAsked(); });
      } else {
        Tell([](SwatchGridEvents& events) { events.InsertAsked(); });
      }
      return true;
    case 'C':
      if (!ctrl) return false;
      if (selected) Tell([&](SwatchGridEvents& events) { events.CopyAsked(*selected); });
      return true;
    case 'V':
      if (!ctrl) return false;
      Tell([](SwatchGridEvents& events) { events.PasteAsked(); });
      return true;
    case 'Z':
      // Ctrl+Shift+Z redoes: the window's, not the grid's.
      if (!ctrl || shift) return false;
      Tell([](SwatchGridEvents& events) { events.UndoAsked(); });
      return true;
    case VK_APPS: AskMenuFromKeyboard(); return true;
    default: return false;
  }
}

bool SwatchGrid::OnSystemKey(WPARAM key) {
  if (key == VK_F10 && KeyHeld(VK_SHIFT)) {
    AskMenuFromKeyboard();
    return true;
  }
  return false;
}

void SwatchGrid::AskMenu(std::optional<std::size_t> index, POINT screen) {
  Tell([index, screen](SwatchGridEvents& events) { events.MenuAsked(index, screen); });
}

void SwatchGrid::AskMenuFromKeyboard() {
  POINT at{metrics_.margin, metrics_.margin};
  if (selection_) {
    ShowIndex(*selection_);
    const RECT swatch = SwatchRect(*selection_);
    at = {(swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2};
  }
  ClientToScreen(window_, &at);
  AskMenu(selection_, at);
}

void SwatchGrid::OnButtonDown(POINT at, bool doubleClick) {
  EndRename(true);
  const bool hadFocus = GetFocus() == window_;
  SetFocus(window_);
  KillTimer(window_, kRenameTimer);
  const std::optional<std::size_t> hit = IndexAtClient(at);
  if (!hit) {
    slowClick_.reset();
    return;
  }
  if (doubleClick) {
    slowClick_.reset();
    SelectByUser(*hit);
    const std::size_t index = *hit;
    Tell([index](SwatchGridEvents& events) { events.Activated(index); });
    return;
  }
  slowClick_ = hadFocus && editable_ && selection_ == hit ? hit : std::nullopt;
  SelectByUser(*hit);
  pressed_ = hit;
  pressedAt_ = at;
  SetCapture(window_);
}

void SwatchGrid::OnMouseMove(POINT at) {
  if (!pressed_ || GetCapture() != window_) return;
  if (!dragging_) {
    const int dx = std::abs(at.x - pressedAt_.x);
    const int dy = std::abs(at.y - pressedAt_.y);
    if (dx <= SystemMetricForDpi(SM_CXDRAG, static_cast<UINT>(dpi_)) &&
        dy <= SystemMetricForDpi(SM_CYDRAG, static_cast<UINT>(dpi_))) {
      return;
    }
    dragging_ = true;
    slowClick_.reset();
  }
  RECT client{};
  GetClientRect(window_, &client);
  const bool inside = PtInRect(&client, at) != FALSE;
  SetInsertionMark(inside && editable_
                       ? std::optional<std::size_t>(Layout().InsertionAt(at.x, at.y, topRow_))
                       : std::nullopt);
  // Past the top or bottom edge, but above or below the grid, it scrolls.
  const bool besides = at.x >= client.left && at.x < client.right;
  autoScroll_ = !editable_ || !besides ? 0 : at.y < client.top ? -1 : at.y >= client.bottom ? 1 : 0;
  if (autoScroll_ != 0) {
    SetTimer(window_, kAutoScrollTimer, kAutoScrollPeriod, nullptr);
  } else {
    KillTimer(window_, kAutoScrollTimer);
  }
}

void SwatchGrid::OnButtonUp(POINT at) {
  KillTimer(window_, kAutoScrollTimer);
  if (!pressed_) return;
  const std::size_t index = *pressed_;
  const bool dragged = dragging_;
  const std::optional<std::size_t> slot = insertion_;
  pressed_.reset();
  dragging_ = false;
  SetInsertionMark(std::nullopt);
  if (GetCapture() == window_) ReleaseCapture();
  if (!dragged) {
    if (slowClick_) SetTimer(window_, kRenameTimer, GetDoubleClickTime(), nullptr);
    return;
  }
  RECT client{};
  GetClientRect(window_, &client);
  if (PtInRect(&client, at) != FALSE) {
    if (!editable_ || !slot) return;
    MoveSelection(MoveTargetOfInsertion(index, *slot));
    return;
  }
  POINT screen = at;
  ClientToScreen(window_, &screen);
  Tell([index, screen](SwatchGridEvents& events) { events.DroppedOutside(index, screen); });
}

void SwatchGrid::EndDrag(bool) {
  KillTimer(window_, kAutoScrollTimer);
  pressed_.reset();
  dragging_ = false;
  autoScroll_ = 0;
  SetInsertionMark(std::nullopt);
  if (window_ != nullptr && GetCapture() == window_) ReleaseCapture();
}

void SwatchGrid::SetInsertionMark(std::optional<std::size_t> slot) {
  if (slot == insertion_) return;
  insertion_ = slot;
  if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
}

void SwatchGrid::OnWheel(int delta) {
  // A notch scrolls a row; a finer wheel adds up to notches.
  if ((delta > 0) != (wheelRest_ > 0)) wheelRest_ = 0;
  wheelRest_ += delta;
  const int notches = wheelRest_ / WHEEL_DELTA;
  wheelRest_ -= notches * WHEEL_DELTA;
  if (notches == 0) return;
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  const int rows = lines == WHEEL_PAGESCROLL ? Layout().PageRows() : 1;
  ScrollTo(topRow_ - notches * rows);
}

void SwatchGrid::OnVerticalScroll(int code) {
  const int page = Layout().PageRows();
  switch (code) {
    case SB_LINEUP: ScrollTo(topRow_ - 1); break;
    case SB_LINEDOWN: ScrollTo(topRow_ + 1); break;
    case SB_PAGEUP: ScrollTo(topRow_ - page); break;
    case SB_PAGEDOWN: ScrollTo(topRow_ + page); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(Layout().MaxTopRow()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{sizeof info, SIF_TRACKPOS};
      if (GetScrollInfo(window_, SB_VERT, &info) != FALSE) ScrollTo(info.nTrackPos);
      break;
    }
    default: break;
  }
}

void SwatchGrid::OnTimer(UINT_PTR id) {
  if (id == kRenameTimer) {
    KillTimer(window_, kRenameTimer);
    const std::optional<std::size_t> clicked = std::exchange(slowClick_, std::nullopt);
    if (clicked && selection_ == clicked && GetFocus() == window_ && !pressed_) {
      BeginRename(*clicked);
    }
  } else if (id == kAutoScrollTimer) {
    if (!dragging_ || autoScroll_ == 0) {
      KillTimer(window_, kAutoScrollTimer);
      return;
    }
    ScrollTo(topRow_ + autoScroll_);
    RECT client{};
    GetClientRect(window_, &client);
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(window_, &at);
    at.y = std::clamp<LONG>(at.y, client.top, std::max(client.top, client.bottom - 1));
    SetInsertionMark(Layout().InsertionAt(at.x, at.y, topRow_));
  }
}

LRESULT SwatchGrid::DialogCode(const MSG* message) const {
  LRESULT code = DLGC_WANTARROWS;
  // Enter activates the swatch rather than the window's default button; Esc
  // ends a drag rather than the window. Tab is left to move on.
  if (message != nullptr && (message->message == WM_KEYDOWN || message->message == WM_CHAR)) {
    if (message->wParam == VK_RETURN || (message->wParam == VK_ESCAPE && dragging_)) {
      code |= DLGC_WANTMESSAGE;
    }
  }
  return code;
}

void SwatchGrid::MakeTooltip() {
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (tooltip_ == nullptr) return;
  // Its text is asked for as it shows: the swatch under the pointer, whole.
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(window_);
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, ScaleLength(320, dpi_));
}

void SwatchGrid::UpdateTooltipText() {
  if (tooltip_ != nullptr) SendMessageW(tooltip_, TTM_POP, 0, 0);
}

std::wstring SwatchGrid::TooltipText() const {
  const std::string keys = editable_ ? "Enter 复制 · F2 重命名 · Del 删除 · Ctrl+方向键 移动 · "
                                       "Insert 添加当前颜色 · Ctrl+Z 撤销"
                                     : "Enter 复制 · Ctrl+C 复制 · 拖到左侧列表加入调色板";
  std::wstring text;
  // A name the cell cuts is read here whole, with its code.
  if (tipIndex_ && *tipIndex_ < items_.size()) {
    const std::wstring& name = items_[*tipIndex_].name;
    text = name.empty() ? codes_[*tipIndex_] : name + L"\n" + codes_[*tipIndex_];
    text += L"\n";
  }
  return text + WideFromGbk(keys);
}

void SwatchGrid::OnHover(POINT at) {
  const std::optional<std::size_t> hit = IndexAtClient(at);
  if (hit == tipIndex_) return;
  tipIndex_ = hit;
  // Shown again for the new swatch once the pointer rests.
  if (tooltip_ != nullptr) SendMessageW(tooltip_, TTM_POP, 0, 0);
}

bool SwatchGrid::OnTooltipNotify(NMHDR& header) {
  if (tooltip_ == nullptr || header.hwndFrom != tooltip_) return false;
  if (header.code == TTN_GETDISPINFOW) {
    tooltipText_ = TooltipText();
    reinterpret_cast<NMTTDISPINFOW&>(header).lpszText = tooltipText_.data();
    return true;
  }
  if (header.code == TTN_SHOW && tipIndex_ && *tipIndex_ < items_.size()) {
    // Below the swatch's cell, so that it never covers the swatch's own label.
    const RECT cell = CellRect(*tipIndex_);
    POINT below{cell.left, cell.bottom + ScaleLength(2, dpi_)};
    ClientToScreen(window_, &below);
    SetWindowPos(tooltip_, nullptr, below.x, below.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
  }
  return false;
}

LRESULT SwatchGrid::AccessibleObject(WPARAM flags, LPARAM objectId) {
  if (static_cast<LONG>(objectId) != OBJID_CLIENT) return 0;
  if (accessible_ == nullptr) accessible_ = new SwatchGridAccessible(this);
  return LresultFromObject(__uuidof(IAccessible), flags, accessible_);
}

LRESULT SwatchGrid::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: window_ = window; break;
    case WM_CREATE:
      MakeMetrics();
      UpdateScrollBar();
      PostMessageW(window, kMakeTooltip, 0, 0);
      return 0;
    case kMakeTooltip:
      if (tooltip_ == nullptr) MakeTooltip();
      return 0;
    case WM_SIZE:
      UpdateScrollBar();
      PlaceRenameBox();
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window, &paint);
      if (dc != nullptr) Paint(dc, paint.rcPaint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT client{};
      GetClientRect(window, &client);
      Paint(reinterpret_cast<HDC>(wParam), client);
      return 0;
    }
    case WM_GETDLGCODE: return DialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_KEYDOWN:
      if (OnKey(wParam)) return 0;
      break;
    case WM_KEYUP:
      if (wParam == VK_APPS) return 0;  // its menu came with the key going down
      break;
    case WM_SYSKEYDOWN:
      if (OnSystemKey(wParam)) return 0;
      break;
    case WM_CHAR: return 0;
    case WM_SETFOCUS:
      InvalidateItem(selection_);
      if (selection_) {
        NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT,
                       static_cast<LONG>(*selection_ + 1));
      }
      return 0;
    case WM_KILLFOCUS: InvalidateItem(selection_); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      OnHover({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      OnMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_NOTIFY:
      // TTN_SHOW placed the tip itself when it says so.
      if (OnTooltipNotify(*reinterpret_cast<NMHDR*>(lParam))) {
        return reinterpret_cast<NMHDR*>(lParam)->code == TTN_SHOW ? TRUE : 0;
      }
      break;
    case WM_LBUTTONUP: OnButtonUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_CAPTURECHANGED:
      if (pressed_ && reinterpret_cast<HWND>(lParam) != window) EndDrag(true);
      return 0;
    case WM_RBUTTONDOWN: {
      EndRename(true);
      SetFocus(window);
      const std::optional<std::size_t> hit =
          IndexAtClient({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (hit) SelectByUser(*hit);
      return 0;
    }
    case WM_CONTEXTMENU: {
      if (lParam == -1) {
        AskMenuFromKeyboard();
        return 0;
      }
      const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      POINT client = screen;
      ScreenToClient(window, &client);
      AskMenu(IndexAtClient(client), screen);
      return 0;
    }
    case WM_MOUSEWHEEL: OnWheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    case WM_VSCROLL: OnVerticalScroll(LOWORD(wParam)); return 0;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_SETTINGCHANGE:
      MakeMetrics();
      UpdateScrollBar();
      PlaceRenameBox();
      InvalidateRect(window, nullptr, FALSE);
      break;
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED: InvalidateRect(window, nullptr, FALSE); break;
    case WM_GETOBJECT: {
      const LRESULT object = AccessibleObject(wParam, lParam);
      if (object != 0) return object;
      break;
    }
    case WM_DESTROY:
      EndRename(false);
      KillTimer(window, kRenameTimer);
      KillTimer(window, kAutoScrollTimer);
      if (tooltip_ != nullptr) DestroyWindow(std::exchange(tooltip_, nullptr));
      if (accessible_ != nullptr) {
        accessible_->Disconnect();
        accessible_->Release();
        accessible_ = nullptr;
      }
      buffer_.Release();
      break;
    case WM_NCDESTROY: window_ = nullptr; break;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quorvel
