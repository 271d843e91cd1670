#include "window/area_palette/area_overlay.h"

#include <windowsx.h>

#include <algorithm>
#include <cwchar>

#include "window/class_names.h"
#include "window/controls/window_procedure.h"

namespace quorvel {
namespace {

constexpr int kLabelGap = 6;
constexpr COLORREF kFrameLight = RGB(255, 255, 255);
constexpr COLORREF kFrameDark = RGB(0, 0, 0);

bool ShiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

}  // namespace

bool AreaOverlay::Open(HWND owner, const DesktopCapture& capture, AreaOverlayEvents& events) {
  Close();
  if (!capture || !RegisterOwnClass(kAreaOverlayClass, &BoundWindowProcedure<AreaOverlay>, false)) {
    return false;
  }
  capture_ = &capture;
  events_ = &events;
  const RECT& bounds = capture.Bounds();
  GetCursorPos(&corner_);
  anchor_ = corner_;
  dragging_ = false;
  window_ =
      CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kAreaOverlayClass, L"屏幕取色板", WS_POPUP,
                      bounds.left, bounds.top, bounds.right - bounds.left,
                      bounds.bottom - bounds.top, owner, nullptr, GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) return false;
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    font_.reset(CreateFontIndirectW(&metrics.lfMessageFont));
  }
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  SetFocus(window_);
  UpdateWindow(window_);
  return true;
}

void AreaOverlay::Close() {
  if (window_ != nullptr) {
    HWND going = window_;
    window_ = nullptr;
    if (GetCapture() == going) ReleaseCapture();
    DestroyWindow(going);
  }
  buffer_.Release();
  font_.reset();
  capture_ = nullptr;
  events_ = nullptr;
}

RECT AreaOverlay::Selection() const {
  return {std::min(anchor_.x, corner_.x), std::min(anchor_.y, corner_.y),
          std::max(anchor_.x, corner_.x) + 1, std::max(anchor_.y, corner_.y) + 1};
}

void AreaOverlay::Paint() {
  const ScopedPaint paint(window_);
  RECT client{};
  GetClientRect(window_, &client);
  HDC dc = buffer_.For(window_, client, paint.get());
  BitBlt(dc, 0, 0, client.right, client.bottom, capture_->dc(), 0, 0, SRCCOPY);
  const RECT& bounds = capture_->Bounds();
  RECT selection = Selection();
  OffsetRect(&selection, -bounds.left, -bounds.top);
  // Two frames, light outside dark, so the rectangle shows on any picture.
  RECT outer = selection;
  InflateRect(&outer, 1, 1);
  for (const auto& [frame, colour] : {std::pair{outer, kFrameLight}, {selection, kFrameDark}}) {
    OwnedBrush brush(CreateSolidBrush(colour));
    FrameRect(dc, &frame, brush.get());
  }
  wchar_t size[48];
  std::swprintf(size, 48, L" %ld × %ld ", selection.right - selection.left,
                selection.bottom - selection.top);
  const ScopedSelectObject font(
      dc, font_ ? static_cast<HGDIOBJ>(font_.get()) : GetStockObject(DEFAULT_GUI_FONT));
  SIZE extent{};
  GetTextExtentPoint32W(dc, size, lstrlenW(size), &extent);
  // Beside the rectangle's bottom right, inside the screen.
  int x = selection.right + kLabelGap;
  int y = selection.bottom + kLabelGap;
  if (x + extent.cx > client.right) x = std::max(0L, selection.left - kLabelGap - extent.cx);
  if (y + extent.cy > client.bottom) y = std::max(0L, selection.top - kLabelGap - extent.cy);
  SetTextColor(dc, kFrameLight);
  SetBkColor(dc, kFrameDark);
  SetBkMode(dc, OPAQUE);
  TextOutW(dc, x, y, size, lstrlenW(size));
  if (dc != paint.get()) BitBlt(paint.get(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

void AreaOverlay::MoveCorner(POINT to) {
  const RECT& bounds = capture_->Bounds();
  corner_ = {std::clamp(to.x, bounds.left, bounds.right - 1),
             std::clamp(to.y, bounds.top, bounds.bottom - 1)};
  if (!dragging_) anchor_ = corner_;
  InvalidateRect(window_, nullptr, FALSE);
}

void AreaOverlay::Nudge(int dx, int dy) {
  const int step = ShiftDown() ? 10 : 1;
  MoveCorner({corner_.x + dx * step, corner_.y + dy * step});
  SetCursorPos(corner_.x, corner_.y);
}

void AreaOverlay::Accept() {
  AreaOverlayEvents* events = events_;
  const RECT chosen = Selection();
  if (events != nullptr) events->AreaChosen(chosen);
}

void AreaOverlay::Cancel() {
  if (events_ != nullptr) events_->AreaCancelled();
}

LRESULT AreaOverlay::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window != window_ || capture_ == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  const auto atDesktop = [&] {
    return POINT{GET_X_LPARAM(lParam) + capture_->Bounds().left,
                 GET_Y_LPARAM(lParam) + capture_->Bounds().top};
  };
  switch (message) {
    case WM_DESTROY:
      window_ = nullptr;
      Close();
      return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR: SetCursor(LoadCursorW(nullptr, IDC_CROSS)); return TRUE;
    case WM_LBUTTONDOWN:
      SetCapture(window);
      dragging_ = false;
      MoveCorner(atDesktop());
      dragging_ = true;
      return 0;
    case WM_MOUSEMOVE:
      if (dragging_ || !(wParam & MK_LBUTTON)) MoveCorner(atDesktop());
      return 0;
    case WM_LBUTTONUP:
      if (!dragging_) return 0;
      MoveCorner(atDesktop());
      ReleaseCapture();
      Accept();
      return 0;
    case WM_RBUTTONUP: Cancel(); return 0;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_ESCAPE: Cancel(); return 0;
        case VK_RETURN: Accept(); return 0;
        case VK_LEFT: Nudge(-1, 0); return 0;
        case VK_RIGHT: Nudge(1, 0); return 0;
        case VK_UP: Nudge(0, -1); return 0;
        case VK_DOWN: Nudge(0, 1); return 0;
        default: break;
      }
      break;
    case WM_CAPTURECHANGED:
      // Another window took the mouse (a system key): the drag is over.
      dragging_ = false;
      return 0;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quorvel
