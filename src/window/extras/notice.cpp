#include "window/extras/notice.h"

#include <string>

#include "platform/monitor_at.h"
#include "platform/scoped_gdi.h"
#include "platform/text_conversion.h"
#include "platform/window_services.h"
#include "window/class_names.h"
#include "window/controls/control.h"
#include "window/definition/notice_layout.h"
#include "window/form.h"
#include "window/loupe/loupe_switch.h"

namespace quorvel {
namespace {

constexpr UINT_PTR kHideTimer = 1;
constexpr UINT_PTR kRaiseTimer = 2;
constexpr UINT kRaiseInterval = 250;
// The window's own face, so the Chinese reads as it does there.
constexpr const char* kFace = "微软雅黑";

// The notice, on the interface thread. Its window is owned by the main
// window and goes with it; the font is made again only for another DPI.
struct Notice {
  HWND window = nullptr;
  OwnedFont font;
  int fontDpi = 0;
  notice::Metrics metrics{};
  notice::Size size{};
  std::wstring text;
  std::optional<ColorValue> swatch;
};
Notice g_notice;

RECT ToRect(const notice::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

void FillWith(HDC dc, const RECT& area, COLORREF colour) {
  const OwnedBrush brush(CreateSolidBrush(colour));
  if (brush) FillRect(dc, &area, brush.get());
}

// A frame of the given width inside the rectangle.
void Frame(HDC dc, RECT area, int width, COLORREF colour) {
  const OwnedBrush brush(CreateSolidBrush(colour));
  if (!brush) return;
  for (int i = 0; i < width && area.left < area.right && area.top < area.bottom; ++i) {
    FrameRect(dc, &area, brush.get());
    InflateRect(&area, -1, -1);
  }
}

// Above every other top-most window. A step down first makes the raise real
// where the display server's stacking has drifted from the system's order
// (under Wine a click or an activation can lift the main window over a
// top-most window that the order still has first).
void Raise(HWND window, const RECT* place) {
  const UINT flags = SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE);
  const RECT r = place != nullptr ? *place : RECT{};
  SetWindowPos(window, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
               place != nullptr ? flags : flags | SWP_NOMOVE | SWP_NOSIZE);
}

void Paint(HWND window) {
  const ScopedPaint paint(window);
  HDC dc = paint.get();
  if (dc == nullptr) return;
  const notice::Metrics& m = g_notice.metrics;
  RECT client{};
  GetClientRect(window, &client);
  FillWith(dc, client, GetSysColor(COLOR_INFOBK));
  Frame(dc, client, m.frame, GetSysColor(COLOR_WINDOWFRAME));
  const bool withSwatch = g_notice.swatch.has_value();
  if (withSwatch) {
    const RECT square = ToRect(notice::SwatchRect(m, g_notice.size));
    FillWith(dc, square, ToColorRef(*g_notice.swatch));
    Frame(dc, square, m.frame, GetSysColor(COLOR_BTNSHADOW));
  }
  RECT text = ToRect(notice::TextRect(m, g_notice.size, withSwatch));
  const ScopedSelectObject font(dc, g_notice.font.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  DrawTextW(dc, g_notice.text.c_str(), static_cast<int>(g_notice.text.size()), &text,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT CALLBACK NoticeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: HideNotice(); return 0;
    case WM_TIMER:
      if (wParam == kHideTimer) HideNotice();
      if (wParam == kRaiseTimer) Raise(window, nullptr);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(window); return 0;
    // Each showing is sized for the monitor under the pointer; the system's
    // suggestion on a move to another monitor is not wanted.
    case WM_DPICHANGED: return 0;
    case WM_NCDESTROY:
      if (g_notice.window == window) g_notice = Notice{};
      return DefWindowProcW(window, message, wParam, lParam);
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

HWND MakeWindow() {
  if (g_notice.window != nullptr) return g_notice.window;
  if (!FormLoaded()) return nullptr;
  if (!RegisterOwnClass(kNoticeClass, &NoticeProcedure, true)) return nullptr;
  // Owned by the main window, so that it goes when the window goes.
  g_notice.window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                    kNoticeClass, L"", WS_POPUP, 0, 0, 1, 1, Form().window.Handle(),
                                    nullptr, GetModuleHandleW(nullptr), nullptr);
  return g_notice.window;
}

bool PrepareFont(int dpi) {
  if (g_notice.font && g_notice.fontDpi == dpi) return true;
  g_notice.metrics = notice::MetricsFor(dpi);
  const std::wstring face = WideFromGbk(kFace);
  g_notice.font.reset(CreateFontW(-g_notice.metrics.fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                  FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face.c_str()));
  g_notice.fontDpi = g_notice.font ? dpi : 0;
  return static_cast<bool>(g_notice.font);
}

notice::Size TextExtent(HWND window, const std::wstring& text) {
  SIZE extent{};
  const ScopedGetDC dc(window);
  if (dc) {
    const ScopedSelectObject font(dc.get(), g_notice.font.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    extent.cy = metrics.tmHeight;
  }
  return {extent.cx, extent.cy};
}

}  // namespace

void ShowNotice(std::string_view text, std::optional<ColorValue> swatch, DWORD milliseconds) {
  HWND window = MakeWindow();
  if (window == nullptr) return;
  const POINT pointer = PointerPosition();
  const MonitorPlace monitor = MonitorAt(pointer);
  if (!PrepareFont(monitor.dpi)) return;
  g_notice.text = WideFromGbk(text);
  g_notice.swatch = swatch;
  g_notice.size =
      notice::NoticeSize(g_notice.metrics, TextExtent(window, g_notice.text), swatch.has_value());
  // Out of the loupe's way when it stands beside the pointer too.
  RECT loupe{};
  HWND loupeWindow = LoupeWindow();
  const bool loupeShown =
      loupeWindow != nullptr && IsWindowVisible(loupeWindow) && GetWindowRect(loupeWindow, &loupe);
  const notice::Rect avoid{loupe.left, loupe.top, loupe.right, loupe.bottom};
  const notice::Rect place = notice::PlaceNotice(
      {pointer.x, pointer.y}, g_notice.size,
      {monitor.work.left, monitor.work.top, monitor.work.right, monitor.work.bottom},
      g_notice.metrics.offset, loupeShown ? &avoid : nullptr);
  SetWindowTextW(window, g_notice.text.c_str());
  const RECT rect{place.left, place.top, place.right, place.bottom};
  Raise(window, &rect);
  InvalidateRect(window, nullptr, FALSE);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  // A new notice has its full time.
  SetTimer(window, kHideTimer, milliseconds, nullptr);
  SetTimer(window, kRaiseTimer, kRaiseInterval, nullptr);
}

void HideNotice() {
  if (g_notice.window == nullptr) return;
  KillTimer(g_notice.window, kHideTimer);
  KillTimer(g_notice.window, kRaiseTimer);
  ShowWindow(g_notice.window, SW_HIDE);
}

HWND NoticeWindow() {
  return g_notice.window != nullptr && IsWindowVisible(g_notice.window) ? g_notice.window : nullptr;
}

}  // namespace quorvel
