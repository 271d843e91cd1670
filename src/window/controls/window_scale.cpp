#include "window/controls/window_scale.h"

#include <string>

#include "platform/dpi_services.h"
#include "platform/text_conversion.h"
#include "window/controls/control.h"

namespace quorvel {
namespace {

// One line of a bevel: top and left in one colour, then bottom and right in the
// other, which take the two far corners.
void Bevel(HDC dc, const RECT& r, int topLeft, int bottomRight) {
  HBRUSH light = GetSysColorBrush(topLeft);
  HBRUSH dark = GetSysColorBrush(bottomRight);
  const RECT top{r.left, r.top, r.right, r.top + 1};
  const RECT left{r.left, r.top, r.left + 1, r.bottom};
  const RECT bottom{r.left, r.bottom - 1, r.right, r.bottom};
  const RECT right{r.right - 1, r.top, r.right, r.bottom};
  FillRect(dc, &top, light);
  FillRect(dc, &left, light);
  FillRect(dc, &bottom, dark);
  FillRect(dc, &right, dark);
}

}  // namespace

RECT WindowScale::Place(const ControlDefinition& control) const {
  const ScaledPlace place = ScalePlace(control, dpi_);
  return {place.left, place.top, place.left + place.width, place.top + place.height};
}

int WindowScale::Metric(int index) const {
  return SystemMetricForDpi(index, static_cast<UINT>(dpi_));
}

int WindowScale::OneLineHeight(HWND edit, HFONT font) const {
  TEXTMETRICW metrics{};
  const ScopedGetDC dc(edit);
  const ScopedSelectObject selected(dc.get(), font);
  GetTextMetricsW(dc.get(), &metrics);
  return metrics.tmHeight + 2 * Metric(SM_CYEDGE);
}

void WindowScale::DrawEdge(HDC dc, RECT* area, UINT edge, UINT flags) const {
  const int width = Length(1);
  const bool sunken = edge == EDGE_SUNKEN;
  if (width <= 1 || (!sunken && edge != EDGE_RAISED) || (flags & BF_RECT) != BF_RECT) {
    ::DrawEdge(dc, area, edge, flags);
    return;
  }
  // The colours DrawEdge gives the outer and the inner line of these two edges.
  const int outer[2] = {sunken ? COLOR_BTNSHADOW : COLOR_3DLIGHT,
                        sunken ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW};
  const int inner[2] = {sunken ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT,
                        sunken ? COLOR_3DLIGHT : COLOR_BTNSHADOW};
  RECT r = *area;
  for (const int* line : {outer, inner}) {
    for (int i = 0; i < width; ++i) {
      Bevel(dc, r, line[0], line[1]);
      InflateRect(&r, -1, -1);
    }
  }
  if (flags & BF_ADJUST) *area = r;
}

void WindowScale::DrawFrame(HDC dc, RECT area, int colourIndex) const {
  for (int i = Length(1); i > 0; --i) {
    FrameRect(dc, &area, GetSysColorBrush(colourIndex));
    InflateRect(&area, -1, -1);
  }
}

HFONT WindowScale::MakeFont(const FontDefinition& font) const {
  LOGFONTW record{};
  record.lfHeight = Length(font.height);
  record.lfWeight = font.weight;
  record.lfCharSet = DEFAULT_CHARSET;
  record.lfQuality = PROOF_QUALITY;
  const std::wstring face = WideFromGbk(font.face);
  face.copy(record.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&record);
}

// The stock font is made for the system DPI.
HFONT WindowScale::GuiFont() {
  HFONT stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (dpi_ == static_cast<int>(SystemDpi())) return stock;
  if (!guiFont_) {
    LOGFONTW record{};
    if (GetObjectW(stock, sizeof record, &record) != sizeof record) return stock;
    record.lfHeight = ScaleBetween(record.lfHeight, static_cast<int>(SystemDpi()), dpi_);
    guiFont_.reset(CreateFontIndirectW(&record));
  }
  return guiFont_ ? guiFont_.get() : stock;
}

HFONT WindowScale::FontFor(const FontDefinition* font) {
  if (font == nullptr) return GuiFont();
  for (auto& [key, handle] : fonts_) {
    if (key == font) return handle.get();
    if (key == nullptr) {
      key = font;
      handle.reset(MakeFont(*font));
      return handle.get();
    }
  }
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HBRUSH WindowScale::BrushFor(ColorValue colour) {
  for (auto& [key, handle] : brushes_) {
    if (handle && key == colour) return handle.get();
    if (!handle) {
      key = colour;
      handle.reset(CreateSolidBrush(ToColorRef(colour)));
      return handle.get();
    }
  }
  return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

void WindowScale::TakeFonts() {
  DeleteTakenFonts();
  std::size_t next = 0;
  for (auto& [key, handle] : fonts_) {
    taken_[next++] = std::move(handle);
    key = nullptr;
  }
  taken_[next] = std::move(guiFont_);
}

void WindowScale::DeleteTakenFonts() {
  for (OwnedFont& font : taken_) font.reset();
}

}  // namespace quorvel
