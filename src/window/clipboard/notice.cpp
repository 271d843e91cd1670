#include "window/clipboard/notice.h"

#include <string>

#include "platform/monitor_at.h"
#include "platform/scoped_gdi.h"
#include "platform/text_conversion.h"
#include "platform/window_services.h"
#include "window/class_names.h"
#include "window/controls/control.h"
#include "window/controls/window_procedure.h"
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

}  // namespace

void Notice::Paint(HWND window) {
  const ScopedPaint paint(window);
  HDC dc = paint.get();
  if (dc == nullptr) return;
  const notice::Metrics& m = metrics_;
  RECT client{};
  GetClientRect(window, &client);
  FillWith(dc, client, GetSysColor(COLOR_INFOBK));
  Frame(dc, client, m.frame, GetSysColor(COLOR_WINDOWFRAME));
  const bool withSwatch = swatch_.has_value();
  if (withSwatch) {
    const RECT square = ToRect(notice::SwatchRect(m, size_));
    FillWith(dc, square, ToColorRef(*swatch_));
    Frame(dc, square, m.frame, GetSysColor(COLOR_BTNSHADOW));
  }
  RECT text = ToRect(notice::TextRect(m, size_, withSwatch));
  const ScopedSelectObject font(dc, font_.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &text,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT Notice::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: Hide(); return 0;
    case WM_TIMER:
      if (wParam == kHideTimer) Hide();
      if (wParam == kRaiseTimer) Raise(window, nullptr);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(window); return 0;
    // Each showing is sized for the monitor under the pointer; the system's
    // suggestion on a move to another monitor is not wanted.
    case WM_DPICHANGED: return 0;
    case WM_NCDESTROY:
      if (window_ == window) window_ = nullptr;
      return DefWindowProcW(window, message, wParam, lParam);
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

Notice::~Notice() {
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

HWND Notice::MakeWindow(HWND owner) {
  if (window_ != nullptr) return window_;
  if (!RegisterOwnClass(kNoticeClass, &BoundWindowProcedure<Notice>, true)) return nullptr;
  // Owned by the main window, so that it goes when the window goes.
  window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kNoticeClass, L"",
                            WS_POPUP, 0, 0, 1, 1, owner, nullptr, GetModuleHandleW(nullptr), this);
  return window_;
}

bool Notice::PrepareFont(int dpi) {
  if (font_ && fontDpi_ == dpi) return true;
  metrics_ = notice::MetricsFor(dpi);
  const std::wstring face = WideFromGbk(kFace);
  font_.reset(CreateFontW(-metrics_.fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_SWISS, face.c_str()));
  fontDpi_ = font_ ? dpi : 0;
  return static_cast<bool>(font_);
}

notice::Size Notice::TextExtent(HWND window) const {
  SIZE extent{};
  const ScopedGetDC dc(window);
  if (dc) {
    const ScopedSelectObject font(dc.get(), font_.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    GetTextExtentPoint32W(dc.get(), text_.c_str(), static_cast<int>(text_.size()), &extent);
    extent.cy = metrics.tmHeight;
  }
  return {extent.cx, extent.cy};
}

void Notice::Show(HWND owner, HWND loupeWindow, std::wstring text, std::optional<ColorValue> swatch,
                  DWORD milliseconds) {
  HWND window = MakeWindow(owner);
  if (window == nullptr) return;
  const POINT pointer = PointerPosition();
  const MonitorPlace monitor = MonitorAt(pointer);
  if (!PrepareFont(monitor.dpi)) return;
  text_ = std::move(text);
  swatch_ = swatch;
  size_ = notice::NoticeSize(metrics_, TextExtent(window), swatch.has_value());
  // Out of the loupe's way when it stands beside the pointer too.
  RECT loupe{};
  const bool loupeShown =
      loupeWindow != nullptr && IsWindowVisible(loupeWindow) && GetWindowRect(loupeWindow, &loupe);
  const notice::Rect avoid{loupe.left, loupe.top, loupe.right, loupe.bottom};
  const notice::Rect place = notice::PlaceNotice(
      {pointer.x, pointer.y}, size_,
      {monitor.work.left, monitor.work.top, monitor.work.right, monitor.work.bottom},
      metrics_.offset, loupeShown ? &avoid : nullptr);
  SetWindowTextW(window, text_.c_str());
  const RECT rect{place.left, place.top, place.right, place.bottom};
  Raise(window, &rect);
  InvalidateRect(window, nullptr, FALSE);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  // A new notice has its full time.
  SetTimer(window, kHideTimer, milliseconds, nullptr);
  SetTimer(window, kRaiseTimer, kRaiseInterval, nullptr);
}

void Notice::Hide() {
  if (window_ == nullptr) return;
  KillTimer(window_, kHideTimer);
  KillTimer(window_, kRaiseTimer);
  ShowWindow(window_, SW_HIDE);
}

HWND Notice::Window() const {
  return window_ != nullptr && IsWindowVisible(window_) ? window_ : nullptr;
}

void ShowNotice(std::string_view text, std::optional<ColorValue> swatch, DWORD milliseconds) {
  ShowNotice(WideFromGbk(text), swatch, milliseconds);
}

void ShowNotice(const std::wstring& text, std::optional<ColorValue> swatch, DWORD milliseconds) {
  if (!FormLoaded()) return;
  Form().notice.Show(Form().window.Handle(), LoupeWindow(), text, swatch, milliseconds);
}

void HideNotice() {
  if (FormLoaded()) Form().notice.Hide();
}

HWND NoticeWindow() { return FormLoaded() ? Form().notice.Window() : nullptr; }

}  // namespace quorvel
