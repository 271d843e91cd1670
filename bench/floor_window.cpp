#include "floor_window.h"

namespace bench {
namespace {
constexpr wchar_t kFrameClass[] = L"BenchFloorFrame";
constexpr wchar_t kLabelClass[] = L"BenchFloorLabel";
constexpr wchar_t kSwatchClass[] = L"BenchFloorSwatch";

struct Place {
  int left, top, width, height;
};
// Where the program has its readouts, in the same order as the tick writes them.
constexpr Place kLabelPlaces[7] = {{217, 11, 82, 36},  {419, 11, 82, 36},   {356, 55, 146, 36},
                                   {356, 99, 146, 36}, {356, 143, 146, 36}, {356, 187, 146, 36},
                                   {106, 187, 146, 36}};
constexpr Place kSwatchPlace{8, 55, 122, 74};

// A label: a text write invalidates it, a paint fills it and draws the text centred.
LRESULT CALLBACK LabelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, FALSE);
      return result;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      wchar_t text[32];
      const int length = GetWindowTextW(window, text, 32);
      HGDIOBJ oldFont =
          SelectObject(dc, reinterpret_cast<HFONT>(GetWindowLongPtrW(window, GWLP_USERDATA)));
      SetTextColor(dc, RGB(0, 96, 192));
      SetBkMode(dc, TRANSPARENT);
      DrawTextW(dc, text, length, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
      SelectObject(dc, oldFont);
      EndPaint(window, &paint);
      return 0;
    }
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

void Register(const wchar_t* name, WNDPROC procedure, HBRUSH background) {
  WNDCLASSEXW windowClass{sizeof windowClass};
  if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &windowClass)) return;
  windowClass = WNDCLASSEXW{sizeof windowClass};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
}

void SetNumber(HWND label, int value) {
  wchar_t text[16];
  wsprintfW(text, L"%d", value);
  SetWindowTextW(label, text);
}
}  // namespace

FloorWindow::FloorWindow(int left, int top) {
  Register(kFrameClass, DefWindowProcW, GetSysColorBrush(COLOR_BTNFACE));
  Register(kLabelClass, LabelProcedure, nullptr);
  Register(kSwatchClass, &FloorWindow::SwatchProcedure, nullptr);
  window_ = CreateWindowExW(0, kFrameClass, L"Floor",
                            WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, left, top,
                            520, 397, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Layered at 251/255 with a colour key, as the program's window is.
  SetWindowLongW(window_, GWL_EXSTYLE, GetWindowLongW(window_, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(window_, RGB(252, 2, 251), 251, LWA_COLORKEY | LWA_ALPHA);
  // The face is the program's, written as escapes so the source stays ASCII.
  font_ = CreateFontW(-20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                      L"\u5fae\u8f6f\u96c5\u9ed1");
  for (int i = 0; i < 7; ++i) {
    const Place& p = kLabelPlaces[i];
    labels_[i] = CreateWindowExW(WS_EX_STATICEDGE, kLabelClass, L"0",
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, p.left, p.top, p.width,
                                 p.height, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(labels_[i], GWLP_USERDATA, reinterpret_cast<LONG_PTR>(font_));
  }
  swatch_ =
      CreateWindowExW(0, kSwatchClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                      kSwatchPlace.left, kSwatchPlace.top, kSwatchPlace.width, kSwatchPlace.height,
                      window_, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(swatch_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
}

FloorWindow::~FloorWindow() {
  DestroyWindow(window_);
  DeleteObject(font_);
}

void FloorWindow::Tick() {
  POINT point;
  GetCursorPos(&point);
  SetNumber(labels_[0], point.x);
  GetCursorPos(&point);
  SetNumber(labels_[1], point.y);
  HDC screen = GetDC(nullptr);
  GetCursorPos(&point);
  const COLORREF pixel = GetPixel(screen, point.x, point.y);
  ReleaseDC(nullptr, screen);
  const int red = pixel & 0xFF, green = (pixel >> 8) & 0xFF, blue = (pixel >> 16) & 0xFF;
  SetNumber(labels_[2], red);
  SetNumber(labels_[3], green);
  SetNumber(labels_[4], blue);
  wchar_t html[16];
  wsprintfW(html, L"#%02X%02X%02X", red, green, blue);
  SetWindowTextW(labels_[5], html);
  colour_ = RGB(red, green, blue);
  InvalidateRect(swatch_, nullptr, FALSE);
  UpdateWindow(swatch_);
  SetNumber(labels_[6], static_cast<int>(colour_));
}

LRESULT CALLBACK FloorWindow::SwatchProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
  auto* self = reinterpret_cast<FloorWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT area;
  GetClientRect(window, &area);
  DrawEdge(dc, &area, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  SetDCBrushColor(dc, self != nullptr ? self->colour_ : 0);
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  EndPaint(window, &paint);
  return 0;
}

}  // namespace bench
