/*
 * Draws a colour swatch in a window of its own class, with a sunken edge, a raised drop-down arrow
 * at its right and a focus rectangle while focused. A left press captures the mouse, and a release
 * inside the client area opens the drop-down, whose Choose or Cancel then sets the colour.
 * SetColour draws straight onto the window's DC, while WM_PAINT draws the same picture through a
 * paint cycle.
 */
#include "window/controls/color_picker.h"

#include <windowsx.h>

#include "platform/scoped_gdi.h"
#include "window/class_names.h"
#include "window/controls/window_procedure.h"
#include "window/controls/window_scale.h"

namespace quorvel {
namespace {
constexpr const wchar_t* kClassName = kColorPickerClass;
constexpr int kArrowWidth = 16;

void DrawArrow(const WindowScale& scale, HDC dc, RECT area) {
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  scale.DrawEdge(dc, &area, EDGE_RAISED, BF_RECT);
  const int middleX = (area.left + area.right) / 2;
  const int middleY = (area.top + area.bottom) / 2;
  // Rows one pixel narrower on each side down to the point: 7, 5, 3, 1 at 96 DPI.
  const int half = scale.Length(3);
  // Rows run from one pixel above the middle to two below at 96 DPI, so the triangle sits about
  // centred.
  const int top = middleY - scale.Length(1);
  for (int row = 0; row <= half; ++row) {
    const RECT line{middleX - half + row, top + row, middleX + half + 1 - row, top + row + 1};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNTEXT));
  }
}
}  // namespace

ColorPicker::ColorPicker(const ControlDefinition& definition, WindowScale& scale)
    : Control(definition, scale), colour_(definition.colour) {
  customColours_.fill(RGB(255, 255, 255));
}

void ColorPicker::Create(HWND parent, int id) {
  RegisterOwnClass(kClassName, &BoundWindowProcedure<ColorPicker>, true);
  CreateChild(0, kClassName, L"", 0, parent, id, this);
}

void ColorPicker::SetColour(ColorValue colour) {
  // The swatch already shows this colour.
  if (colour == colour_) return;
  colour_ = colour;
  // Repainted at once, drawn straight on its own DC rather than through a paint cycle.
  if (handle_ == nullptr) return;
  const ScopedGetDC dc(handle_);
  Draw(dc.get());
}

void ColorPicker::Choose(ColorValue colour) {
  // The colour is set before the event so that its handler reads the new one.
  SetColour(colour);
  RaiseEvent0();
}

void ColorPicker::Cancel(ColorValue remembered) { SetColour(remembered); }

void ColorPicker::Paint() {
  const ScopedPaint paint(handle_);
  Draw(paint.get());
}

void ColorPicker::Draw(HDC dc) {
  RECT area;
  GetClientRect(handle_, &area);
  // BF_ADJUST shrinks area to inside the edge, so the swatch and arrow never cover it.
  scale_.DrawEdge(dc, &area, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  RECT arrow = area;
  arrow.left = arrow.right - scale_.Length(kArrowWidth);
  area.right = arrow.left;
  // The DC brush needs no GDI object of our own, so a tick allocates none.
  const ScopedSelectObject brush(dc, GetStockObject(DC_BRUSH));
  SetDCBrushColor(dc, ToColorRef(colour_));
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  DrawArrow(scale_, dc, arrow);
  if (GetFocus() == handle_) {
    RECT focus = area;
    InflateRect(&focus, -scale_.Length(2), -scale_.Length(2));
    DrawFocusRect(dc, &focus);
  }
}

LRESULT ColorPicker::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
    // Both repaint so that the focus rectangle appears or goes.
    case WM_KILLFOCUS: InvalidateRect(window, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
      if (dropDownOpen_) return 0;
      SetFocus(window);
      // Capture sends the release here even when it happens outside the window, where it opens
      // nothing.
      SetCapture(window);
      pressed_ = true;
      return 0;
    case WM_LBUTTONUP: {
      if (!pressed_) return 0;
      pressed_ = false;
      ReleaseCapture();
      RECT client;
      GetClientRect(window, &client);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (PtInRect(&client, at)) OpenDropDown();
      return 0;
    }
    // Lost capture clears the press, so a later release opens nothing.
    case WM_CAPTURECHANGED: pressed_ = false; return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace quorvel
