#include "window/palette_window/details_pane.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <array>

#include "colour/contrast.h"
#include "colour/ramps.h"
#include "platform/dpi_services.h"
#include "platform/on_demand_library.h"
#include "platform/text_conversion.h"
#include "window/class_names.h"
#include "window/clipboard/colour_copy.h"
#include "window/controls/window_procedure.h"
#include "window/menu/menu_items.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {
namespace {

// Child ids: the fixed parts first, the notation rows last (their count
// follows the user's templates).
constexpr int kHeaderId = 1;
constexpr int kEmptyId = 2;
constexpr int kFirstHeadingId = 10;
constexpr int kFirstContrastId = 20;
constexpr int kFirstRampId = 30;
constexpr int kFirstTurnId = 50;
constexpr int kFirstNotationId = 100;
constexpr UINT kAddCommand = 1;

// Lengths at 96 DPI.
constexpr int kMargin = 8;
constexpr int kSectionGap = 8;
constexpr int kLargeSwatch = 64;
constexpr int kRowPadding = 4;
constexpr int kSwatchGap = 3;
constexpr int kLargestSwatch = 32;
constexpr int kNameColumn = 96;
constexpr int kTipWidth = 300;
constexpr int kScrollLines = 3;

constexpr ColorValue kWhite = 0xFFFFFF;
constexpr ColorValue kBlack = 0;

// The sections in their order on the pane, each a group of parts; the shown
// notations come first, the others last, so that the contrast and the ramps
// stay near the top however many notations there are.
enum Group { kShown, kContrast, kRamp, kTurns, kMore, kGroups };
constexpr std::array<const char*, kGroups> kHeadings{"格式", "对比度", "明暗", "色相", "更多格式"};

std::wstring Wide(std::string_view text) { return WideFromGbk(text); }

COLORREF ColourRef(ColorValue colour) { return static_cast<COLORREF>(colour); }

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

// The text kept beside the window: asking the window for its own is a trip
// to the system for each of the pane's forty-odd parts.
void SetText(HWND window, std::wstring& shown, std::wstring text) {
  if (text == shown) return;
  shown = std::move(text);
  SetWindowTextW(window, shown.c_str());
}

bool HasStyle(HWND window, LONG style) { return (GetWindowLongW(window, GWL_STYLE) & style) != 0; }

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

}  // namespace

DetailsPane::~DetailsPane() {
  if (window_ != nullptr) DestroyWindow(window_);
}

bool DetailsPane::Create(HWND parent, int id, int dpi, DetailsPaneEvents* events) {
  if (!RegisterOwnClass(kDetailsPaneClass, &BoundWindowProcedure<DetailsPane>, true)) return false;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  events_ = events;
  dpi_ = dpi > 0 ? dpi : 96;
  window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kDetailsPaneClass, L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN, 0, 0, 0, 0,
                            parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) return false;
  MakeChildren();
  MakeFonts();
  Fill();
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
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

int DetailsPane::PreferredWidth() const { return MulDiv(300, dpi_, 96); }

// ---- making ----

HWND DetailsPane::MakeStatic(int id, DWORD style) {
  return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_NOPREFIX | style, 0, 0, 0, 0, window_,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

// An owner-drawn button: its window text is its accessible name, and the
// keyboard and a screen reader know it as a button.
HWND DetailsPane::MakeButton(int id) {
  HWND button = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | BS_OWNERDRAW | BS_PUSHBUTTON, 0, 0, 0,
                                0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
  if (button == nullptr) return nullptr;
  SetWindowSubclass(button, &DetailsPane::PartProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
  if (font_) SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  if (tip_ != nullptr) {
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  return button;
}

void DetailsPane::MakeChildren() {
  tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                         WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, GetModuleHandleW(nullptr),
                         nullptr);
  header_ = MakeStatic(kHeaderId, SS_OWNERDRAW);
  empty_ = MakeStatic(kEmptyId, SS_LEFT);
  SetWindowTextW(empty_, Wide("未选择颜色").c_str());
  for (std::size_t i = 0; i < kHeadings.size(); ++i) {
    headings_.push_back(MakeStatic(kFirstHeadingId + static_cast<int>(i), SS_LEFT));
    SetWindowTextW(headings_.back(), Wide(kHeadings[i]).c_str());
  }
  const auto make = [this](std::vector<Part>& parts, std::size_t count, PartKind kind, int group,
                           int firstId) {
    for (std::size_t i = 0; i < count; ++i) {
      Part part;
      part.kind = kind;
      part.group = group;
      part.window = MakeButton(firstId + static_cast<int>(i));
      parts.push_back(std::move(part));
    }
  };
  make(contrast_, 3, PartKind::Contrast, kContrast, kFirstContrastId);
  make(ramp_, kRampSteps, PartKind::Ramp, kRamp, kFirstRampId);
  make(turns_, 5, PartKind::Turn, kTurns, kFirstTurnId);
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
  // The children take the new fonts before the old ones go.
  const auto give = [](HWND child, HFONT f) {
    if (child != nullptr) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(f), FALSE);
  };
  give(empty_, font.get());
  give(header_, font.get());
  for (HWND heading : headings_) give(heading, bold.get());
  ForEachPart([&](Part& part) { give(part.window, font.get()); });
  give(tip_, font.get());
  if (tip_ != nullptr) SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, Scaled(kTipWidth));
  font_ = std::move(font);
  boldFont_ = std::move(bold);
}

// ---- what is shown ----

void DetailsPane::Fill() {
  if (window_ == nullptr) return;
  // Nothing drawn part by part while the parts change: one repaint at the end.
  // (Redraw comes back on by showing the pane, so only a shown pane stops it.)
  const bool hold = HasStyle(window_, WS_VISIBLE);
  if (hold) SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
  if (colour_) {
    const std::wstring code = Wide(FormatHtmlCode(*colour_));
    SetText(header_, headerText_, name_.empty() ? code : name_ + L" " + code);
    FillNotations();
    FillContrast();
    FillRamps();
  }
  Layout();
  if (hold) SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  // Focus on a part that has gone stays in the pane.
  HWND focus = GetFocus();
  if (focus != nullptr && IsChild(window_, focus) && !HasStyle(focus, WS_VISIBLE)) {
    SetFocus(window_);
  }
}

// Every colour notation and template, the shown ones first in their order,
// then the others in menu order. The coordinates are no colour's: a colour
// kept has no place.
void DetailsPane::FillNotations() {
  const std::vector<CopyFormat> formats = AllCopyFormats();
  std::vector<CopyFormat> ordered;
  for (CopyFormat& format : ShownNotations(formats)) {
    if (format.colour) ordered.push_back(std::move(format));
  }
  const std::size_t shown = ordered.size();
  for (const CopyFormat& format : formats) {
    const bool taken = std::any_of(ordered.begin(), ordered.end(), [&](const CopyFormat& other) {
      return other.key == format.key;
    });
    if (format.colour && !taken) ordered.push_back(format);
  }
  while (notations_.size() < ordered.size()) {
    Part part;
    part.window = MakeButton(kFirstNotationId + static_cast<int>(notations_.size()));
    if (part.window == nullptr) break;
    notations_.push_back(std::move(part));
  }
  for (std::size_t i = 0; i < notations_.size(); ++i) {
    Part& part = notations_[i];
    part.used = i < ordered.size();
    if (!part.used) continue;
    const CopyFormat& format = ordered[i];
    part.group = i < shown ? kShown : kMore;
    part.label = format.wideName.empty() ? Wide(format.name) : format.wideName;
    part.colour = *colour_;
    part.copies = format.ok() ? format.Format({*colour_, 0, 0}) : Text();
    part.value = Wide(format.ok() ? part.copies : format.error);
    SetText(part.window, part.text, part.label + L"\uFF1A" + part.value);  // a full-width colon
    EnableWindow(part.window, format.ok());
  }
  FixTabStop(kShown);
  FixTabStop(kMore);
}

void DetailsPane::FillContrast() {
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
  for (std::size_t i = 0; i < contrast_.size(); ++i) {
    Part& part = contrast_[i];
    part.used = i < others.size();
    if (!part.used) continue;
    part.label = others[i].label;
    part.swatch = others[i].colour;
    // Copied as the menu copies its contrast line: the text, no colour for the history.
    part.copies = ContrastLine(*colour_, others[i].colour);
    part.colour = *colour_;
    part.intoHistory = false;
    part.value = Wide(part.copies);
    SetText(part.window, part.text, part.label + L" " + part.value);
  }
  FixTabStop(kContrast);
}

void DetailsPane::FillRamps() {
  const CopyFormat notation = DefaultNotation();
  const auto fill = [&](Part& part, ColorValue colour, std::wstring label) {
    part.used = true;
    part.colour = colour;
    part.copies = notation.Format({colour, 0, 0});
    part.label = std::move(label);
    part.value = Wide(FormatHtmlCode(colour));
    SetText(part.window, part.text, part.label + L" " + part.value);
  };
  const std::vector<ColorValue> steps = LightnessRamp(*colour_, kRampSteps);
  const int middle = kRampSteps / 2;
  for (int i = 0; i < kRampSteps && i < static_cast<int>(steps.size()); ++i) {
    Part& part = ramp_[static_cast<std::size_t>(i)];
    part.middle = i == middle;
    const Text label = i < middle   ? JoinTexts({"暗 ", IntegerText(middle - i)})
                       : i > middle ? JoinTexts({"浅 ", IntegerText(i - middle)})
                                    : Text("本色");
    fill(part, steps[static_cast<std::size_t>(i)], Wide(label));
  }
  const HueRotations turns = HueRotationsOf(*colour_);
  fill(turns_[0], turns.complement, Wide("互补"));
  fill(turns_[1], turns.analogous[0], Wide("邻近 -30°"));
  fill(turns_[2], turns.analogous[1], Wide("邻近 +30°"));
  fill(turns_[3], turns.triadic[0], Wide("三角 -120°"));
  fill(turns_[4], turns.triadic[1], Wide("三角 +120°"));
  FixTabStop(kRamp);
  FixTabStop(kTurns);
}

template <typename Visit>
void DetailsPane::ForEachPart(Visit visit) {
  for (auto* parts : {&notations_, &contrast_, &ramp_, &turns_}) {
    for (Part& part : *parts) visit(part);
  }
}

// Tab reaches each group at one part, the one last focused there; when that
// one is gone or greyed, the group's first usable part.
void DetailsPane::FixTabStop(int group) {
  std::vector<Part*> parts;
  ForEachPart([&](Part& part) {
    if (part.group == group) parts.push_back(&part);
  });
  const auto usable = [](const Part* part) { return part->used && IsWindowEnabled(part->window); };
  const auto stop = [](const Part* part) {
    return (GetWindowLongW(part->window, GWL_STYLE) & WS_TABSTOP) != 0;
  };
  auto chosen = std::find_if(parts.begin(), parts.end(),
                             [&](const Part* part) { return usable(part) && stop(part); });
  if (chosen == parts.end()) chosen = std::find_if(parts.begin(), parts.end(), usable);
  for (auto at = parts.begin(); at != parts.end(); ++at) {
    HWND window = (*at)->window;
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const LONG wanted = at == chosen ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    if (wanted != style) SetWindowLongW(window, GWL_STYLE, wanted);
  }
}

// ---- layout ----

// Where each shown child goes for a client this wide, in Tab order.
std::vector<DetailsPane::Placed> DetailsPane::Arrange(int width, int& contentHeight) const {
  std::vector<Placed> placed;
  const int margin = Scaled(kMargin);
  const int left = margin;
  const int right = std::max(left + 1, width - margin);
  int y = margin;
  const auto add = [&](HWND window, int height, int x = -1, int w = -1) {
    const int at = x < 0 ? left : x;
    placed.push_back({window, {at, y, at + (w < 0 ? right - left : w), y + height}});
  };
  if (!colour_) {
    add(empty_, lineHeight_ * 2);
    contentHeight = y + lineHeight_ * 2 + margin;
    return placed;
  }
  const int headingHeight = lineHeight_ + Scaled(kRowPadding);
  const int rowHeight = lineHeight_ + 2 * Scaled(kRowPadding);
  const auto heading = [&](std::size_t index) {
    y += Scaled(kSectionGap);
    add(headings_[index], headingHeight);
    y += headingHeight;
  };
  add(header_, Scaled(kLargeSwatch));
  y += Scaled(kLargeSwatch);

  const auto rows = [&](const std::vector<Part>& parts, int group, int height) {
    const bool any = std::any_of(parts.begin(), parts.end(), [group](const Part& part) {
      return part.used && part.group == group;
    });
    if (!any) return;
    heading(static_cast<std::size_t>(group));
    for (const Part& part : parts) {
      if (!part.used || part.group != group) continue;
      add(part.window, height);
      y += height;
    }
  };
  // The ramp's steps side by side, as large as the width allows up to a cap.
  const int gap = Scaled(kSwatchGap);
  const int steps = static_cast<int>(ramp_.size());
  const int size =
      std::max(1, std::min(Scaled(kLargestSwatch), (right - left - (steps - 1) * gap) / steps));
  const auto swatches = [&](const std::vector<Part>& parts, int group) {
    heading(static_cast<std::size_t>(group));
    int x = left;
    for (const Part& part : parts) {
      add(part.window, size, x, size);
      x += size + gap;
    }
    y += size;
  };
  rows(notations_, kShown, rowHeight);
  rows(contrast_, kContrast, 2 * lineHeight_ + 2 * Scaled(kRowPadding));
  swatches(ramp_, kRamp);
  swatches(turns_, kTurns);
  rows(notations_, kMore, rowHeight);
  contentHeight = y + margin;
  return placed;
}

void DetailsPane::Layout() {
  if (window_ == nullptr) return;
  if (laying_) {
    // The scroll bar came or went and the client changed under us.
    layAgain_ = true;
    return;
  }
  laying_ = true;
  // Three passes at most: showing the bar narrows the client, which can change the height.
  for (int pass = 0; pass < 3; ++pass) {
    layAgain_ = false;
    RECT client{};
    GetClientRect(window_, &client);
    placed_ = Arrange(client.right, contentHeight_);
    scroll_ = std::clamp(scroll_, 0, std::max(0, contentHeight_ - static_cast<int>(client.bottom)));
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS};
    info.nMax = std::max(0, contentHeight_ - 1);
    info.nPage = static_cast<UINT>(std::max(0L, client.bottom));
    info.nPos = scroll_;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
    if (!layAgain_) break;
  }
  laying_ = false;
  Place();
}

// The shown children moved to their places under the scroll, in Tab order;
// the rest hidden. Only what changed is moved: a new colour moves nothing.
void DetailsPane::Place() {
  const bool sameOrder =
      order_.size() == placed_.size() &&
      std::equal(order_.begin(), order_.end(), placed_.begin(),
                 [](HWND window, const Placed& place) { return window == place.window; });
  std::vector<RECT> at;
  at.reserve(placed_.size());
  HDWP defer = BeginDeferWindowPos(static_cast<int>(placed_.size()));
  HWND after = HWND_TOP;
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    RECT r = placed_[i].rect;
    OffsetRect(&r, 0, -scroll_);
    at.push_back(r);
    HWND window = placed_[i].window;
    const bool still = sameOrder && EqualRect(&at_[i], &r) && HasStyle(window, WS_VISIBLE);
    if (!still && defer != nullptr) {
      defer =
          DeferWindowPos(defer, window, after, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOACTIVATE | SWP_SHOWWINDOW | (sameOrder ? SWP_NOZORDER : 0u));
    }
    after = window;
  }
  if (defer != nullptr) EndDeferWindowPos(defer);
  order_.clear();
  for (const Placed& place : placed_) order_.push_back(place.window);
  at_ = std::move(at);
  const auto shown = [this](HWND window) {
    return std::any_of(placed_.begin(), placed_.end(),
                       [window](const Placed& place) { return place.window == window; });
  };
  for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (!shown(child) && HasStyle(child, WS_VISIBLE)) ShowWindow(child, SW_HIDE);
  }
}

void DetailsPane::ScrollTo(int position) {
  RECT client{};
  GetClientRect(window_, &client);
  position = std::clamp(position, 0, std::max(0, contentHeight_ - static_cast<int>(client.bottom)));
  if (position == scroll_) return;
  scroll_ = position;
  SetScrollPos(window_, SB_VERT, scroll_, TRUE);
  Place();
}

void DetailsPane::EnsureVisible(HWND child) {
  for (const Placed& place : placed_) {
    if (place.window != child) continue;
    RECT client{};
    GetClientRect(window_, &client);
    const int margin = Scaled(kMargin);
    if (place.rect.top - margin < scroll_) {
      ScrollTo(place.rect.top - margin);
    } else if (place.rect.bottom + margin > scroll_ + client.bottom) {
      ScrollTo(place.rect.bottom + margin - client.bottom);
    }
    return;
  }
}

// ---- what the parts do ----

DetailsPane::Part* DetailsPane::PartOf(HWND child) {
  for (auto* parts : {&notations_, &contrast_, &ramp_, &turns_}) {
    for (Part& part : *parts) {
      if (part.window == child) return &part;
    }
  }
  return nullptr;
}

// The parts the arrows walk between: those of the same kind shown and usable.
std::vector<DetailsPane::Part*> DetailsPane::GroupOf(const Part& part) {
  std::vector<Part*> group;
  for (auto* parts : {&notations_, &contrast_, &ramp_, &turns_}) {
    for (Part& other : *parts) {
      if (other.group == part.group && other.used && IsWindowEnabled(other.window)) {
        group.push_back(&other);
      }
    }
  }
  return group;
}

void DetailsPane::Activate(Part& part) {
  if (part.copies.empty()) return;
  // Copies kept: the copy's notice and the history may reach back into the window.
  const Text text = part.copies;
  CopyColourText(text, part.colour, part.intoHistory);
}

void DetailsPane::AskToAdd(const Part& part) {
  if (events_ != nullptr) events_->AddAsked(part.colour);
}

void DetailsPane::ContextMenu(HWND child, LPARAM at) {
  const Part* part = PartOf(child);
  if (part == nullptr || (part->kind != PartKind::Ramp && part->kind != PartKind::Turn)) return;
  const ColorValue colour = part->colour;
  POINT place{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  if (at == -1) {
    // The menu key: under the swatch.
    RECT rect{};
    GetWindowRect(child, &rect);
    place = {rect.left, rect.bottom};
  }
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  AppendMenuW(menu, MF_STRING, kAddCommand, Wide("添加到列表\tInsert").c_str());
  const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, place.x, place.y, window_, nullptr));
  DestroyMenu(menu);
  if (chosen == kAddCommand && events_ != nullptr) events_->AddAsked(colour);
}

bool DetailsPane::PartKey(Part& part, WPARAM key) {
  switch (key) {
    case VK_RETURN: Activate(part); return true;
    case VK_INSERT:
      if (part.kind != PartKind::Ramp && part.kind != PartKind::Turn) return false;
      AskToAdd(part);
      return true;
    case VK_UP:
    case VK_LEFT:
    case VK_DOWN:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END: {
      const std::vector<Part*> group = GroupOf(part);
      const auto at = std::find(group.begin(), group.end(), &part);
      if (at == group.end()) return false;
      std::size_t index = static_cast<std::size_t>(at - group.begin());
      if (key == VK_HOME) index = 0;
      if (key == VK_END) index = group.size() - 1;
      if ((key == VK_UP || key == VK_LEFT) && index > 0) --index;
      if ((key == VK_DOWN || key == VK_RIGHT) && index + 1 < group.size()) ++index;
      SetFocus(group[index]->window);
      return true;
    }
    default: return false;
  }
}

// The focused part becomes its group's Tab stop and comes into view.
void DetailsPane::Focused(Part& part) {
  for (Part* other : GroupOf(part)) {
    const LONG style = GetWindowLongW(other->window, GWL_STYLE);
    const LONG wanted = other == &part ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    if (wanted != style) SetWindowLongW(other->window, GWL_STYLE, wanted);
  }
  EnsureVisible(part.window);
}

std::wstring DetailsPane::TipText(HWND child) {
  const Part* part = PartOf(child);
  if (part == nullptr) return {};
  wchar_t text[512] = {};
  GetWindowTextW(child, text, static_cast<int>(std::size(text)));
  const bool swatch = part->kind == PartKind::Ramp || part->kind == PartKind::Turn;
  return std::wstring(text) + L"\n" +
         Wide(swatch ? "点击复制 · Insert 添加到列表" : "点击或 Enter 复制");
}

// ---- drawing ----

void DetailsPane::Draw(const DRAWITEMSTRUCT& item) {
  if (item.hwndItem == header_) {
    DrawHeader(item);
    return;
  }
  const Part* part = PartOf(item.hwndItem);
  if (part == nullptr) return;
  if (part->kind == PartKind::Ramp || part->kind == PartKind::Turn) {
    DrawSwatch(item, *part);
  } else {
    DrawRow(item, *part);
  }
}

void DetailsPane::DrawHeader(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT& area = item.rcItem;
  FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
  if (!colour_) return;
  const int side = std::min<int>(Scaled(kLargeSwatch), area.bottom - area.top);
  FramedSwatch(dc, {area.left, area.top, area.left + side, area.top + side}, *colour_, Scaled(1));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  const std::wstring code = Wide(FormatHtmlCode(*colour_));
  const int lines = name_.empty() ? 1 : 2;
  RECT text{area.left + side + Scaled(kMargin), 0, area.right, 0};
  text.top = area.top + (side - lines * lineHeight_) / 2;
  text.bottom = text.top + lineHeight_;
  constexpr UINT kLine = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_LEFT;
  if (!name_.empty()) {
    const ScopedSelectObject bold(dc, boldFont_.get());
    DrawTextW(dc, name_.c_str(), -1, &text, kLine);
    OffsetRect(&text, 0, lineHeight_);
  }
  const ScopedSelectObject font(dc, font_.get());
  DrawTextW(dc, code.c_str(), -1, &text, kLine);
}

// A notation row: its name, then what it copies (or a bad template's reason).
// A contrast row: against what, the ratio, and the verdicts below.
void DetailsPane::DrawRow(const DRAWITEMSTRUCT& item, const Part& part) {
  HDC dc = item.hDC;
  RECT area = item.rcItem;
  const bool focus = (item.itemState & ODS_FOCUS) != 0;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool greyed = (item.itemState & ODS_DISABLED) != 0;
  FillRect(dc, &area, GetSysColorBrush(focus ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (pressed) Frame(dc, area, Scaled(1), focus ? COLOR_HIGHLIGHTTEXT : COLOR_HIGHLIGHT);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(greyed  ? COLOR_GRAYTEXT
                               : focus ? COLOR_HIGHLIGHTTEXT
                                       : COLOR_WINDOWTEXT));
  const ScopedSelectObject font(dc, font_.get());
  const int padding = Scaled(kRowPadding);
  InflateRect(&area, -padding, -padding);
  constexpr UINT kLine = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER;
  if (part.kind == PartKind::Notation) {
    const int column = std::min<int>(Scaled(kNameColumn), (area.right - area.left) / 2);
    RECT name{area.left, area.top, area.left + column - padding, area.bottom};
    RECT value{area.left + column, area.top, area.right, area.bottom};
    DrawTextW(dc, part.label.c_str(), -1, &name, kLine | DT_LEFT);
    DrawTextW(dc, part.value.c_str(), -1, &value, kLine | DT_LEFT);
    return;
  }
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
  RECT first{area.left, area.top, area.right, area.top + lineHeight_};
  RECT second{area.left, first.bottom, area.right, first.bottom + lineHeight_};
  DrawTextW(dc, part.label.c_str(), -1, &first, kLine | DT_LEFT);
  DrawTextW(dc, ratio.c_str(), -1, &first, kLine | DT_RIGHT);
  DrawTextW(dc, verdicts.c_str(), -1, &second, kLine | DT_LEFT);
}

// A step or turn: its colour inside a ring that shows the focus; the step
// that is the colour itself carries a dot in black or white, whichever shows.
void DetailsPane::DrawSwatch(const DRAWITEMSTRUCT& item, const Part& part) {
  HDC dc = item.hDC;
  RECT area = item.rcItem;
  const bool focus = (item.itemState & ODS_FOCUS) != 0;
  const int ring = Scaled(2);
  FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
  if (focus) Frame(dc, area, ring, COLOR_HIGHLIGHT);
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

LRESULT CALLBACK DetailsPane::PartProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR data) {
  auto* pane = reinterpret_cast<DetailsPane*>(data);
  switch (message) {
    case WM_GETDLGCODE: {
      // The arrows, Enter and Insert are the part's own, also inside a dialog's loop.
      LRESULT code = DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTARROWS;
      const auto* asked = reinterpret_cast<const MSG*>(lParam);
      if (asked != nullptr && asked->message == WM_KEYDOWN &&
          (asked->wParam == VK_RETURN || asked->wParam == VK_INSERT || asked->wParam == VK_HOME ||
           asked->wParam == VK_END)) {
        code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_KEYDOWN:
      if (Part* part = pane->PartOf(window); part != nullptr && pane->PartKey(*part, wParam)) {
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (Part* part = pane->PartOf(window)) pane->Focused(*part);
      break;
    case WM_NCDESTROY: RemoveWindowSubclass(window, &DetailsPane::PartProcedure, id); break;
    default: break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT DetailsPane::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: Layout(); return 0;
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_WINDOW));
      return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_DRAWITEM: Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        if (Part* part = PartOf(reinterpret_cast<HWND>(lParam))) Activate(*part);
        return 0;
      }
      break;
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wParam) != window) {
        ContextMenu(reinterpret_cast<HWND>(wParam), lParam);
        return 0;
      }
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->hwndFrom == tip_ && header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        tipText_ = TipText(reinterpret_cast<HWND>(header->idFrom));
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
        case SB_BOTTOM: position = contentHeight_; break;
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
      RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return 0;
    case WM_SYSCOLORCHANGE:
      if (tip_ != nullptr) SendMessageW(tip_, WM_SYSCOLORCHANGE, wParam, lParam);
      RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return 0;
    case WM_DESTROY:
      // The tip is owned by the top-level window, not by us: it goes with the pane.
      if (tip_ != nullptr) DestroyWindow(tip_);
      tip_ = nullptr;
      break;
    case WM_NCDESTROY:
      window_ = nullptr;
      header_ = empty_ = nullptr;
      headings_.clear();
      notations_.clear();
      contrast_.clear();
      ramp_.clear();
      turns_.clear();
      placed_.clear();
      order_.clear();
      at_.clear();
      break;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quorvel
