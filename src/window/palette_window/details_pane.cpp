#include "window/palette_window/details_pane.h"

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <utility>

#include "colour/contrast.h"
#include "colour/ramps.h"
#include "platform/dpi_services.h"
#include "platform/on_demand_library.h"
#include "platform/text_conversion.h"
#include "window/class_names.h"
#include "window/clipboard/colour_copy.h"
#include "window/controls/window_procedure.h"
#include "window/menu/menu_items.h"
#include "window/palette_window/details_pane_accessible.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {
namespace {

constexpr UINT kAddCommand = 1;
// Nothing shows the tip before the pointer rests on the pane: it is made
// after the first paint, which it would otherwise delay.
constexpr UINT kMakeTip = WM_APP + 1;
constexpr UINT_PTR kTipTool = 1;

// Lengths at 96 DPI.
constexpr int kMargin = 8;
constexpr int kLargeSwatch = 64;
constexpr int kRowPadding = 4;
constexpr int kNameColumn = 96;
constexpr int kTipWidth = 300;
constexpr int kScrollLines = 3;

constexpr ColorValue kWhite = 0xFFFFFF;
constexpr ColorValue kBlack = 0;

// The sections in their order on the pane; the shown notations come first,
// the others last, so that the contrast and the ramps stay near the top
// however many notations there are.
enum Group { kShown, kContrast, kRamp, kTurns, kMore, kGroups };
constexpr std::array<const char*, kGroups> kHeadings{"格式", "对比度", "明暗", "色相", "更多格式"};

std::wstring Wide(std::string_view text) { return WideFromGbk(text); }

COLORREF ColourRef(ColorValue colour) { return static_cast<COLORREF>(colour); }

RECT ToRect(const GridBox& box) { return {box.left, box.top, box.right, box.bottom}; }

bool KeyHeld(int key) { return GetKeyState(key) < 0; }

// The DC's own brush: a paint makes and deletes no GDI object.
void FillColour(HDC dc, const RECT& rect, ColorValue colour) {
  SetDCBrushColor(dc, ColourRef(colour));
  FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// A frame `width` pixels wide inside the rectangle, in a system colour.
void Frame(HDC dc, RECT rect, int width, int colourIndex) {
  HBRUSH brush = GetSysColorBrush(colourIndex);
  for (int i = 0; i < width && rect.right > rect.left && rect.bottom > rect.top; ++i) {
    FrameRect(dc, &rect, brush);
    InflateRect(&rect, -1, -1);
  }
}

// A swatch with a frame in the text colour, so that it stands out from any
// background, high contrast included.
void FramedSwatch(HDC dc, RECT rect, ColorValue colour, int frame) {
  Frame(dc, rect, frame, COLOR_WINDOWTEXT);
  InflateRect(&rect, -frame, -frame);
  FillColour(dc, rect, colour);
}

void DrawLine(HDC dc, const std::wstring& text, RECT rect, UINT format) {
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
            format | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

LOGFONTW MessageFont(int dpi) {
  using ForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  static const auto forDpi = OnDemandFunction<ForDpiFn>("user32.dll", "SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (forDpi != nullptr &&
      forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi))) {
    return metrics.lfMessageFont;
  }
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    metrics.lfMessageFont.lfHeight =
        MulDiv(metrics.lfMessageFont.lfHeight, dpi, static_cast<int>(SystemDpi()));
    return metrics.lfMessageFont;
  }
  LOGFONTW face{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
  face.lfHeight = MulDiv(face.lfHeight, dpi, static_cast<int>(SystemDpi()));
  return face;
}

DetailsKey KeyOf(WPARAM key, bool ctrl) {
  switch (key) {
    case VK_UP:
    case VK_LEFT: return DetailsKey::Previous;
    case VK_HOME: return ctrl ? DetailsKey::First : DetailsKey::SectionStart;
    case VK_END: return ctrl ? DetailsKey::Last : DetailsKey::SectionEnd;
    case VK_PRIOR: return DetailsKey::PreviousSection;
    case VK_NEXT: return DetailsKey::NextSection;
    default: return DetailsKey::Next;
  }
}

}  // namespace

DetailsPane::~DetailsPane() {
  if (window_ != nullptr) DestroyWindow(window_);
}

bool DetailsPane::Create(HWND parent, int id, int dpi, DetailsPaneEvents* events,
                         const RECT& place) {
  if (!RegisterOwnClass(kDetailsPaneClass, &BoundWindowProcedure<DetailsPane>, true)) return false;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  events_ = events;
  dpi_ = dpi > 0 ? dpi : 96;
  CreateWindowExW(0, kDetailsPaneClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL,
                  place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                  this);
  if (window_ == nullptr) return false;
  MakeFonts();
  Fill();
  PostMessageW(window_, kMakeTip, 0, 0);
  return true;
}

void DetailsPane::Show(std::optional<ColorValue> colour, const std::wstring& name) {
  colour_ = colour;
  name_ = name;
  Fill();
}

void DetailsPane::Refresh() { Fill(); }

void DetailsPane::SetDpi(int dpi) {
  if (dpi <= 0 || dpi == dpi_) return;
  dpi_ = dpi;
  if (window_ == nullptr) return;
  MakeFonts();
  Layout();
  InvalidateRect(window_, nullptr, FALSE);
}

int DetailsPane::PreferredWidthAt(int dpi) { return MulDiv(300, dpi, 96); }

bool DetailsPane::Copyable(const Part& part) {
  return part.enabled && (part.kind == PartKind::Notation || part.kind == PartKind::Contrast ||
                          part.kind == PartKind::Ramp || part.kind == PartKind::Turn);
}

bool DetailsPane::IsSwatch(const Part& part) {
  return part.kind == PartKind::Ramp || part.kind == PartKind::Turn;
}

// ---- making ----

void DetailsPane::MakeTip() {
  tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                         WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, GetModuleHandleW(nullptr),
                         nullptr);
  if (tip_ == nullptr) return;
  // One tool whose rectangle follows the part under the pointer.
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = window_;
  tool.uId = kTipTool;
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (font_) SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, Scaled(kTipWidth));
}

void DetailsPane::MakeFonts() {
  LOGFONTW face = MessageFont(dpi_);
  OwnedFont font(CreateFontIndirectW(&face));
  face.lfWeight = FW_BOLD;
  OwnedFont bold(CreateFontIndirectW(&face));
  if (!font || !bold) return;
  {
    const ScopedGetDC dc(window_);
    const ScopedSelectObject selected(dc.get(), font.get());
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(dc.get(), &metrics)) lineHeight_ = metrics.tmHeight;
  }
  if (tip_ != nullptr) {
    SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, Scaled(kTipWidth));
  }
  font_ = std::move(font);
  boldFont_ = std::move(bold);
}

// ---- what is shown ----

// The parts made anew for the colour: texts only, no window; one repaint.
void DetailsPane::Fill() {
  if (window_ == nullptr) return;
  const std::optional<std::size_t> focusedBefore = focused_;
  const PartKind focusedKind =
      focused_ && *focused_ < parts_.size() ? parts_[*focused_].kind : PartKind::Empty;
  parts_.clear();
  if (colour_) {
    code_ = Wide(FormatHtmlCode(*colour_));
    Part header;
    header.kind = PartKind::Header;
    header.colour = *colour_;
    header.value = code_;
    header.text = name_.empty() ? code_ : name_ + L" " + code_;
    parts_.push_back(std::move(header));
    std::size_t shown = 0;
    const std::vector<CopyFormat> notations = NotationsInOrder(shown);
    AddNotations(notations, 0, shown, kShown);
    AddContrast();
    AddRamps();
    AddNotations(notations, shown, notations.size(), kMore);
  } else {
    Part empty;
    empty.kind = PartKind::Empty;
    empty.text = Wide("未选择颜色");
    parts_.push_back(std::move(empty));
  }
  // The keys stay on the same place when it is still a part of the same kind.
  focused_.reset();
  if (focusedBefore && *focusedBefore < parts_.size() &&
      parts_[*focusedBefore].kind == focusedKind && Copyable(parts_[*focusedBefore])) {
    focused_ = focusedBefore;
  }
  pressed_.reset();
  ForgetHover();
  Layout();
  InvalidateRect(window_, nullptr, FALSE);
  NotifyWinEvent(EVENT_OBJECT_REORDER, window_, OBJID_CLIENT, CHILDID_SELF);
  if (GetFocus() == window_ && focused_) {
    NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, static_cast<LONG>(*focused_ + 1));
  }
}

// Every colour notation and template, the shown ones first in their order,
// then the others in menu order; `shown` is how many are shown. The
// coordinates are no colour's: a colour kept has no place.
std::vector<CopyFormat> DetailsPane::NotationsInOrder(std::size_t& shown) {
  const std::vector<CopyFormat> formats = AllCopyFormats();
  std::vector<CopyFormat> ordered;
  for (CopyFormat& format : ShownNotations(formats)) {
    if (format.colour) ordered.push_back(std::move(format));
  }
  shown = ordered.size();
  for (const CopyFormat& format : formats) {
    const bool taken = std::any_of(ordered.begin(), ordered.end(), [&](const CopyFormat& other) {
      return other.key == format.key;
    });
    if (format.colour && !taken) ordered.push_back(format);
  }
  return ordered;
}

void DetailsPane::AddHeading(int group) {
  Part heading;
  heading.kind = PartKind::Heading;
  heading.text = Wide(kHeadings[static_cast<std::size_t>(group)]);
  parts_.push_back(std::move(heading));
}

// The rows [from, to) under the group's heading; no heading without rows.
void DetailsPane::AddNotations(const std::vector<CopyFormat>& formats, std::size_t from,
                               std::size_t to, int group) {
  if (from >= to) return;
  AddHeading(group);
  for (std::size_t i = from; i < to; ++i) {
    const CopyFormat& format = formats[i];
    Part part;
    part.kind = PartKind::Notation;
    part.label = format.wideName.empty() ? Wide(format.name) : format.wideName;
    part.colour = *colour_;
    part.enabled = format.ok();
    part.copies = format.ok() ? format.Format({*colour_, 0, 0}) : Text();
    part.value = Wide(format.ok() ? part.copies : format.error);
    part.text = part.label + L"\uFF1A" + part.value;  // a full-width colon
    parts_.push_back(std::move(part));
  }
}

void DetailsPane::AddContrast() {
  struct Against {
    std::wstring label;
    ColorValue colour;
  };
  std::vector<Against> others;
  if (const std::optional<ColorValue> reference = CurrentSettings().contrastReference) {
    others.push_back({Wide(JoinTexts({"对比色 ", FormatHtmlCode(*reference)})), *reference});
  }
  others.push_back({Wide("白色"), kWhite});
  others.push_back({Wide("黑色"), kBlack});
  AddHeading(kContrast);
  for (Against& other : others) {
    Part part;
    part.kind = PartKind::Contrast;
    part.label = std::move(other.label);
    part.swatch = other.colour;
    // Copied as the menu copies its contrast line: the text, no colour for the history.
    part.copies = ContrastLine(*colour_, other.colour);
    part.colour = *colour_;
    part.intoHistory = false;
    part.value = Wide(part.copies);
    part.text = part.label + L" " + part.value;
    parts_.push_back(std::move(part));
  }
}

void DetailsPane::AddRamps() {
  const CopyFormat notation = DefaultNotation();
  const auto add = [&](PartKind kind, ColorValue colour, std::wstring label, bool middle) {
    Part part;
    part.kind = kind;
    part.colour = colour;
    part.middle = middle;
    part.copies = notation.Format({colour, 0, 0});
    part.label = std::move(label);
    part.value = Wide(FormatHtmlCode(colour));
    part.text = part.label + L" " + part.value;
    parts_.push_back(std::move(part));
  };
  AddHeading(kRamp);
  const std::vector<ColorValue> steps = LightnessRamp(*colour_, kRampSteps);
  const int middle = kRampSteps / 2;
  for (int i = 0; i < kRampSteps && i < static_cast<int>(steps.size()); ++i) {
    const Text label = i < middle   ? JoinTexts({"暗 ", IntegerText(middle - i)})
                       : i > middle ? JoinTexts({"浅 ", IntegerText(i - middle)})
                                    : Text("本色");
    add(PartKind::Ramp, steps[static_cast<std::size_t>(i)], Wide(label), i == middle);
  }
  AddHeading(kTurns);
  const HueRotations turns = HueRotationsOf(*colour_);
  // Each says under it what it is.
  add(PartKind::Turn, turns.complement, Wide("补色"), false);
  add(PartKind::Turn, turns.analogous[0], Wide("-30°"), false);
  add(PartKind::Turn, turns.analogous[1], Wide("+30°"), false);
  add(PartKind::Turn, turns.triadic[0], Wide("-120°"), false);
  add(PartKind::Turn, turns.triadic[1], Wide("+120°"), false);
}

// ---- layout ----

void DetailsPane::Layout() {
  if (window_ == nullptr) return;
  std::vector<DetailsPart> shapes;
  shapes.reserve(parts_.size());
  for (const Part& part : parts_) {
    DetailsPartShape shape = DetailsPartShape::Row;
    switch (part.kind) {
      case PartKind::Header: shape = DetailsPartShape::Header; break;
      case PartKind::Empty: shape = DetailsPartShape::Empty; break;
      case PartKind::Heading: shape = DetailsPartShape::Heading; break;
      case PartKind::Contrast: shape = DetailsPartShape::TallRow; break;
      case PartKind::Ramp: shape = DetailsPartShape::Swatch; break;
      case PartKind::Turn: shape = DetailsPartShape::LabelledSwatch; break;
      case PartKind::Notation: break;
    }
    shapes.push_back({shape, Copyable(part)});
  }
  RECT client{};
  GetClientRect(window_, &client);
  layout_ = DetailsLayout(std::move(shapes), client.right, dpi_, lineHeight_);
  scroll_ = layout_.ClampScroll(scroll_, client.bottom);
  // The bar stays (greyed when all is shown), so the width does not change
  // with the content, and the layout is made once.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL};
  info.nMax = std::max(0, layout_.ContentHeight() - 1);
  info.nPage = static_cast<UINT>(std::max(0L, client.bottom));
  info.nPos = scroll_;
  // Set only when it changes: the bar is drawn again each time, which costs
  // more than all the rest of a new colour.
  const std::array<int, 3> bar{info.nMax, static_cast<int>(info.nPage), info.nPos};
  if (bar != scrollBar_) {
    scrollBar_ = bar;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
  }
}

RECT DetailsPane::PartRect(std::size_t index) const {
  if (index >= layout_.Count()) return {};
  RECT rect = ToRect(layout_.Box(index));
  OffsetRect(&rect, 0, -scroll_);
  return rect;
}

std::optional<std::size_t> DetailsPane::PartAtClient(POINT at) const {
  RECT client{};
  GetClientRect(window_, &client);
  if (PtInRect(&client, at) == FALSE) return std::nullopt;
  return layout_.PartAt(at.x, at.y + scroll_);
}

void DetailsPane::InvalidatePart(std::optional<std::size_t> index) {
  if (!index || window_ == nullptr) return;
  const RECT rect = PartRect(*index);
  InvalidateRect(window_, &rect, FALSE);
}

void DetailsPane::ScrollTo(int position) {
  RECT client{};
  GetClientRect(window_, &client);
  position = layout_.ClampScroll(position, client.bottom);
  if (position == scroll_) return;
  scroll_ = position;
  scrollBar_[2] = scroll_;
  SetScrollPos(window_, SB_VERT, scroll_, TRUE);
  ForgetHover();
  InvalidateRect(window_, nullptr, FALSE);
}

// ---- what the parts do ----

// The keys' part moves there and comes into view.
void DetailsPane::FocusPart(std::size_t index) {
  if (index >= parts_.size() || !Copyable(parts_[index])) return;
  if (focused_ != index) {
    InvalidatePart(focused_);
    focused_ = index;
    InvalidatePart(focused_);
    if (GetFocus() == window_) {
      NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, static_cast<LONG>(index + 1));
    }
  }
  RECT client{};
  GetClientRect(window_, &client);
  ScrollTo(layout_.ScrollShowing(index, scroll_, client.bottom));
}

void DetailsPane::Activate(std::size_t index) {
  if (index >= parts_.size() || !Copyable(parts_[index])) return;
  // Copies kept: the copy's notice and the history may reach back into the
  // window, which may show another colour before this returns.
  const Text text = parts_[index].copies;
  const ColorValue colour = parts_[index].colour;
  const bool intoHistory = parts_[index].intoHistory;
  if (text.empty()) return;
  CopyColourText(text, colour, intoHistory);
}

std::optional<ColorValue> DetailsPane::FocusedSwatch() const {
  if (!focused_ || *focused_ >= parts_.size() || !IsSwatch(parts_[*focused_])) return std::nullopt;
  return parts_[*focused_].colour;
}

void DetailsPane::CopyFocused() {
  if (focused_) Activate(*focused_);
}

void DetailsPane::AskToAdd(std::size_t index) {
  if (index >= parts_.size() || !IsSwatch(parts_[index])) return;
  if (events_ != nullptr) events_->AddAsked(parts_[index].colour);
}

void DetailsPane::ContextMenu(std::optional<std::size_t> index, POINT screen) {
  if (!index || *index >= parts_.size() || !IsSwatch(parts_[*index])) return;
  const ColorValue colour = parts_[*index].colour;
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  AppendMenuW(menu, MF_STRING, kAddCommand, Wide("添加到列表\tInsert").c_str());
  const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x, screen.y, window_, nullptr));
  DestroyMenu(menu);
  if (chosen == kAddCommand && events_ != nullptr) events_->AddAsked(colour);
}

bool DetailsPane::OnKey(WPARAM key, LPARAM flags) {
  if (!focused_) {
    const std::optional<std::size_t> first = layout_.FirstFocusable();
    if (!first) return false;
    focused_ = first;
  }
  const std::size_t at = *focused_;
  switch (key) {
    case VK_RETURN: Activate(at); return true;
    case VK_SPACE:
      // Once a press, as a button does.
      if ((flags & (1L << 30)) == 0) Activate(at);
      return true;
    case VK_INSERT:
      if (!IsSwatch(parts_[at]) || KeyHeld(VK_CONTROL) || KeyHeld(VK_SHIFT)) return false;
      AskToAdd(at);
      return true;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT: FocusPart(layout_.Navigate(at, KeyOf(key, KeyHeld(VK_CONTROL)))); return true;
    case VK_APPS: {
      // The menu key: under the swatch.
      FocusPart(at);
      const RECT rect = PartRect(at);
      POINT place{rect.left, rect.bottom};
      ClientToScreen(window_, &place);
      ContextMenu(at, place);
      return true;
    }
    default: return false;
  }
}

LRESULT DetailsPane::DialogCode(const MSG* message) const {
  // The arrows and these keys are the pane's own, also inside a dialog's
  // loop; Tab and Esc are left to the window.
  LRESULT code = DLGC_WANTARROWS;
  if (message != nullptr && message->message == WM_KEYDOWN) {
    switch (message->wParam) {
      case VK_RETURN:
      case VK_SPACE:
      case VK_INSERT:
      case VK_HOME:
      case VK_END:
      case VK_PRIOR:
      case VK_NEXT:
      case VK_APPS: code |= DLGC_WANTMESSAGE; break;
      default: break;
    }
  }
  return code;
}

// The tip's one tool covers the part under the pointer, and asks for its text.
void DetailsPane::OnMouseMove(POINT at) {
  std::optional<std::size_t> hit = PartAtClient(at);
  // The header's tip holds a long name whole.
  const bool namedHeader = hit && parts_[*hit].kind == PartKind::Header && !name_.empty();
  if (hit && parts_[*hit].kind != PartKind::Notation && parts_[*hit].kind != PartKind::Contrast &&
      !IsSwatch(parts_[*hit]) && !namedHeader) {
    hit.reset();
  }
  if (hit == hovered_ || tip_ == nullptr) return;
  SendMessageW(tip_, TTM_POP, 0, 0);
  hovered_ = hit;
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = window_;
  tool.uId = kTipTool;
  tool.rect = hit ? PartRect(*hit) : RECT{};
  SendMessageW(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void DetailsPane::ForgetHover() {
  if (!hovered_) return;
  hovered_.reset();
  if (tip_ == nullptr) return;
  SendMessageW(tip_, TTM_POP, 0, 0);
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = window_;
  tool.uId = kTipTool;
  SendMessageW(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::wstring DetailsPane::TipText(std::size_t index) const {
  if (index >= parts_.size()) return {};
  const Part& part = parts_[index];
  if (part.kind == PartKind::Header) return name_ + L"\n" + code_;
  return part.text + L"\n" +
         Wide(IsSwatch(part) ? "点击复制 · Insert 添加到列表" : "点击或 Enter 复制");
}

LRESULT DetailsPane::AccessibleObject(WPARAM flags, LPARAM objectId) {
  if (static_cast<LONG>(objectId) != OBJID_CLIENT) return 0;
  if (accessible_ == nullptr) accessible_ = new DetailsPaneAccessible(this);
  return LresultFromObject(__uuidof(IAccessible), flags, accessible_);
}

// ---- drawing ----

void DetailsPane::Paint(HDC target, const RECT& area) {
  RECT client{};
  GetClientRect(window_, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  // Without a buffer it draws straight on the window.
  HDC dc = buffer_.For(window_, client, target);
  FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
  {
    const ScopedSelectObject font(dc, font_.get());
    SetBkMode(dc, TRANSPARENT);
    const bool focused = GetFocus() == window_;
    for (std::size_t i = 0; i < parts_.size() && i < layout_.Count(); ++i) {
      const RECT rect = PartRect(i);
      RECT common{};
      if (IntersectRect(&common, &rect, &area) != FALSE) DrawPart(dc, i, focused);
    }
  }
  if (dc != target) {
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc,
           area.left, area.top, SRCCOPY);
  }
}

void DetailsPane::DrawPart(HDC dc, std::size_t index, bool focused) {
  const Part& part = parts_[index];
  const RECT rect = PartRect(index);
  const bool hasFocus = focused && focused_ == index;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  switch (part.kind) {
    case PartKind::Header: DrawHeader(dc, rect); break;
    case PartKind::Empty: {
      RECT text = rect;
      DrawTextW(dc, part.text.c_str(), static_cast<int>(part.text.size()), &text,
                DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
      break;
    }
    case PartKind::Heading: {
      const ScopedSelectObject bold(dc, boldFont_.get());
      DrawLine(dc, part.text, rect, DT_LEFT | DT_TOP);
      break;
    }
    case PartKind::Ramp:
    case PartKind::Turn: DrawSwatch(dc, rect, part, hasFocus); break;
    default: DrawRow(dc, rect, part, hasFocus, pressed_ == index); break;
  }
}

void DetailsPane::DrawHeader(HDC dc, const RECT& area) {
  if (!colour_) return;
  const int side = std::min<int>(Scaled(kLargeSwatch), area.bottom - area.top);
  FramedSwatch(dc, {area.left, area.top, area.left + side, area.top + side}, *colour_, Scaled(1));
  RECT text{area.left + side + Scaled(kMargin), 0, area.right, 0};
  // A long name wraps over the lines beside the swatch (its tip holds it whole).
  int nameLines = 0;
  if (!name_.empty()) {
    const ScopedSelectObject bold(dc, boldFont_.get());
    RECT measured{text.left, 0, text.right, 0};
    constexpr UINT kWrap = DT_LEFT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
    DrawTextW(dc, name_.c_str(), static_cast<int>(name_.size()), &measured, kWrap | DT_CALCRECT);
    const int room = std::max(1, side / lineHeight_ - 1);
    nameLines =
        std::clamp(static_cast<int>((measured.bottom + lineHeight_ - 1) / lineHeight_), 1, room);
    text.top = area.top + (side - (nameLines + 1) * lineHeight_) / 2;
    text.bottom = text.top + nameLines * lineHeight_;
    DrawTextW(dc, name_.c_str(), static_cast<int>(name_.size()), &text, kWrap | DT_END_ELLIPSIS);
    text.top = text.bottom;
  } else {
    text.top = area.top + (side - lineHeight_) / 2;
  }
  text.bottom = text.top + lineHeight_;
  DrawLine(dc, code_, text, DT_LEFT);
}

// A notation row: its name, then what it copies (or a bad template's reason).
// A contrast row: against what, the ratio, and the verdicts below.
void DetailsPane::DrawRow(HDC dc, RECT area, const Part& part, bool focused, bool pressed) {
  const RECT whole = area;
  if (focused) FillRect(dc, &area, GetSysColorBrush(COLOR_HIGHLIGHT));
  if (pressed) Frame(dc, area, Scaled(1), focused ? COLOR_HIGHLIGHTTEXT : COLOR_HIGHLIGHT);
  SetTextColor(dc, GetSysColor(!part.enabled ? COLOR_GRAYTEXT
                               : focused     ? COLOR_HIGHLIGHTTEXT
                                             : COLOR_WINDOWTEXT));
  const int padding = Scaled(kRowPadding);
  InflateRect(&area, -padding, -padding);
  if (part.kind == PartKind::Notation) {
    const int column = std::min<int>(Scaled(kNameColumn), (area.right - area.left) / 2);
    DrawLine(dc, part.label, {area.left, area.top, area.left + column - padding, area.bottom},
             DT_LEFT | DT_VCENTER);
    DrawLine(dc, part.value, {area.left + column, area.top, area.right, area.bottom},
             DT_LEFT | DT_VCENTER);
  } else {
    if (part.swatch) {
      const int side = lineHeight_;
      const int top = area.top + (area.bottom - area.top - side) / 2;
      FramedSwatch(dc, {area.left, top, area.left + side, top + side}, *part.swatch, Scaled(1));
      area.left += side + Scaled(kMargin);
    }
    // "对比度 4.47:1" on the first line beside what it is against, the verdicts under it.
    const std::wstring::size_type split = part.value.find(L" \u00B7 ");
    const std::wstring ratio = part.value.substr(0, split);
    const std::wstring verdicts =
        split == std::wstring::npos ? std::wstring() : part.value.substr(split + 3);
    const RECT first{area.left, area.top, area.right, area.top + lineHeight_};
    const RECT second{area.left, first.bottom, area.right, first.bottom + lineHeight_};
    DrawLine(dc, part.label, first, DT_LEFT | DT_VCENTER);
    DrawLine(dc, ratio, first, DT_RIGHT | DT_VCENTER);
    DrawLine(dc, verdicts, second, DT_LEFT | DT_VCENTER);
  }
  if (focused) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    DrawFocusRect(dc, &whole);
  }
}

// A step or turn: its colour inside a ring that shows the focus; the step
// that is the colour itself carries a dot in black or white, whichever shows.
void DetailsPane::DrawSwatch(HDC dc, RECT area, const Part& part, bool focused) {
  if (part.kind == PartKind::Turn) {
    // The square centred over its label.
    RECT label{area.left, area.bottom - lineHeight_, area.right, area.bottom};
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawLine(dc, part.label, label, DT_CENTER);
    const int side = area.bottom - area.top - lineHeight_;
    area.left = (area.left + area.right - side) / 2;
    area.right = area.left + side;
    area.bottom = label.top;
  }
  const int ring = Scaled(2);
  if (focused) Frame(dc, area, ring, COLOR_HIGHLIGHT);
  InflateRect(&area, -ring, -ring);
  FramedSwatch(dc, area, part.colour, Scaled(1));
  if (part.middle) {
    const int side = std::max(3, static_cast<int>(area.right - area.left) / 4);
    const int x = (area.left + area.right - side) / 2;
    const int y = (area.top + area.bottom - side) / 2;
    FillColour(dc, {x, y, x + side, y + side},
               RelativeLuminance(part.colour) > 0.18 ? kBlack : kWhite);
  }
}

// ---- messages ----

LRESULT DetailsPane::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: window_ = window; break;
    case WM_SIZE:
      Layout();
      if (focused_ && GetFocus() == window) FocusPart(*focused_);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND: return 1;
    case kMakeTip:
      if (tip_ == nullptr) MakeTip();
      return 0;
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
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_.get());
    case WM_GETDLGCODE: return DialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_KEYDOWN:
      if (OnKey(wParam, lParam)) return 0;
      break;
    case WM_KEYUP:
      if (wParam == VK_APPS) return 0;  // its menu came with the key going down
      break;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F10 && KeyHeld(VK_SHIFT)) {
        OnKey(VK_APPS, lParam);
        return 0;
      }
      break;
    case WM_CHAR: return 0;
    case WM_SETFOCUS:
      if (!focused_) focused_ = layout_.FirstFocusable();
      if (focused_) {
        NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, static_cast<LONG>(*focused_ + 1));
        FocusPart(*focused_);
      }
      InvalidatePart(focused_);
      return 0;
    case WM_KILLFOCUS: InvalidatePart(focused_); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      const std::optional<std::size_t> hit =
          PartAtClient({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      const bool usable = hit && Copyable(parts_[*hit]);
      if (usable) FocusPart(*hit);
      SetFocus(window);
      if (usable && message == WM_LBUTTONDOWN) {
        pressed_ = hit;
        InvalidatePart(pressed_);
        SetCapture(window);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      const std::optional<std::size_t> pressed = std::exchange(pressed_, std::nullopt);
      if (GetCapture() == window) ReleaseCapture();
      if (!pressed) return 0;
      InvalidatePart(pressed);
      if (PartAtClient({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == pressed) {
        Activate(*pressed);
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (pressed_ && reinterpret_cast<HWND>(lParam) != window) {
        InvalidatePart(std::exchange(pressed_, std::nullopt));
      }
      return 0;
    case WM_MOUSEMOVE: OnMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); break;
    case WM_CONTEXTMENU: {
      if (lParam == -1) {
        OnKey(VK_APPS, 0);
        return 0;
      }
      const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      POINT client = screen;
      ScreenToClient(window, &client);
      ContextMenu(PartAtClient(client), screen);
      return 0;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (tip_ != nullptr && header->hwndFrom == tip_ && header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        tipText_ = hovered_ ? TipText(*hovered_) : std::wstring();
        info->lpszText = tipText_.data();
        return 0;
      }
      break;
    }
    case WM_VSCROLL: {
      SCROLLINFO info{sizeof info, SIF_ALL};
      GetScrollInfo(window, SB_VERT, &info);
      int position = scroll_;
      switch (LOWORD(wParam)) {
        case SB_LINEUP: position -= lineHeight_; break;
        case SB_LINEDOWN: position += lineHeight_; break;
        case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
        case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: position = info.nTrackPos; break;
        case SB_TOP: position = 0; break;
        case SB_BOTTOM: position = layout_.ContentHeight(); break;
        default: break;
      }
      ScrollTo(position);
      return 0;
    }
    case WM_MOUSEWHEEL:
      ScrollTo(scroll_ - GET_WHEEL_DELTA_WPARAM(wParam) * kScrollLines * lineHeight_ / WHEEL_DELTA);
      return 0;
    case WM_SETTINGCHANGE:
      // The message font may have changed.
      MakeFonts();
      Layout();
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_SYSCOLORCHANGE:
      if (tip_ != nullptr) SendMessageW(tip_, WM_SYSCOLORCHANGE, wParam, lParam);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_GETOBJECT: {
      const LRESULT object = AccessibleObject(wParam, lParam);
      if (object != 0) return object;
      break;
    }
    case WM_DESTROY:
      // The tip is owned by the top-level window, not by us: it goes with the pane.
      if (tip_ != nullptr) DestroyWindow(std::exchange(tip_, nullptr));
      if (accessible_ != nullptr) {
        accessible_->Disconnect();
        accessible_->Release();
        accessible_ = nullptr;
      }
      buffer_.Release();
      break;
    case WM_NCDESTROY:
      window_ = nullptr;
      parts_.clear();
      layout_ = DetailsLayout({}, 0, dpi_, 1);
      focused_.reset();
      pressed_.reset();
      hovered_.reset();
      scroll_ = 0;
      scrollBar_ = {-1, -1, -1};
      break;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quorvel
