#include "window/controls/color_picker.h"

#include <windowsx.h>

namespace quorvel {
namespace {
constexpr wchar_t kClassName[] = L"QuorvelColorPicker";
constexpr int kArrowWidth = 16;

void DrawArrow(HDC dc, RECT area) {
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &area, EDGE_RAISED, BF_RECT);
  const int middleX = (area.left + area.right) / 2;
  const int middleY = (area.top + area.bottom) / 2;
  for (int row = 0; row < 4; ++row) {
    const RECT line{middleX - 3 + row, middleY - 1 + row, middleX + 4 - row, middleY + row};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNTEXT));
  }
}
}  // namespace

void ColorPicker::Create(HWND parent, int id) {
  RegisterOwnClass(kClassName, true);
  CreateChild(0, kClassName, L"", 0, parent, id);
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ColorPicker::Procedure));
}

void ColorPicker::SetColour(ColorValue colour) {
  // The swatch already shows this colour.
  if (colour == colour_) return;
  colour_ = colour;
  // Repainted at once, drawn straight on its own DC rather than through a paint cycle.
  if (handle_ == nullptr) return;
  HDC dc = GetDC(handle_);
  Draw(dc);
  ReleaseDC(handle_, dc);
}

void ColorPicker::Choose(ColorValue colour) {
  SetColour(colour);
  RaiseEvent0();
}

void ColorPicker::Cancel(ColorValue remembered) { SetColour(remembered); }

void ColorPicker::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(handle_, &paint);
  Draw(dc);
  EndPaint(handle_, &paint);
}

void ColorPicker::Draw(HDC dc) {
  RECT area;
  GetClientRect(handle_, &area);
  DrawEdge(dc, &area, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  RECT arrow = area;
  arrow.left = arrow.right - kArrowWidth;
  area.right = arrow.left;
  // The DC brush needs no GDI object of our own, so a tick allocates none.
  SelectObject(dc, GetStockObject(DC_BRUSH));
  SetDCBrushColor(dc, ToColorRef(colour_));
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  DrawArrow(dc, arrow);
  if (GetFocus() == handle_) {
    RECT focus = area;
    InflateRect(&focus, -2, -2);
    DrawFocusRect(dc, &focus);
  }
}

LRESULT CALLBACK ColorPicker::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<ColorPicker*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_PAINT:
      self->Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      if (self->dropDownOpen_) return 0;
      SetFocus(window);
      SetCapture(window);
      self->pressed_ = true;
      return 0;
    case WM_LBUTTONUP: {
      if (!self->pressed_) return 0;
      self->pressed_ = false;
      ReleaseCapture();
      RECT client;
      GetClientRect(window, &client);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (PtInRect(&client, at)) self->OpenDropDown();
      return 0;
    }
    case WM_CAPTURECHANGED:
      self->pressed_ = false;
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace quorvel
