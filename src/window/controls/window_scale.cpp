#include "window/controls/scale.h"

#include "platform/dpi_services.h"
#include "platform/scoped_gdi.h"
#include "window/definition/scaling.h"

namespace quorvel {
namespace {

int g_dpi = kDefinitionDpi;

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

int WindowScale() { return g_dpi; }
void SetWindowScale(int dpi) { g_dpi = dpi > 0 ? dpi : kDefinitionDpi; }

int Scaled(int length) { return ScaleLength(length, g_dpi); }

RECT ScaledRect(const ControlDefinition& control) {
  const ScaledPlace place = ScalePlace(control, g_dpi);
  return {place.left, place.top, place.left + place.width, place.top + place.height};
}

int ScaledMetric(int index) { return SystemMetricForDpi(index, static_cast<UINT>(g_dpi)); }

int OneLineHeight(HWND edit, HFONT font) {
  TEXTMETRICW metrics{};
  const ScopedGetDC dc(edit);
  const ScopedSelectObject selected(dc.get(), font);
  GetTextMetricsW(dc.get(), &metrics);
  return metrics.tmHeight + 2 * ScaledMetric(SM_CYEDGE);
}

void DrawScaledEdge(HDC dc, RECT* area, UINT edge, UINT flags) {
  const int width = Scaled(1);
  const bool sunken = edge == EDGE_SUNKEN;
  if (width <= 1 || (!sunken && edge != EDGE_RAISED) || (flags & BF_RECT) != BF_RECT) {
    DrawEdge(dc, area, edge, flags);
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

void FrameScaled(HDC dc, RECT area, int colourIndex) {
  for (int i = Scaled(1); i > 0; --i) {
    FrameRect(dc, &area, GetSysColorBrush(colourIndex));
    InflateRect(&area, -1, -1);
  }
}

}  // namespace quorvel
