/*
 * Builds the program's single top-level window from a WindowDefinition and handles its messages.
 * Create registers the class and sizes the window at the primary monitor's DPI. It then corrects
 * that size once the window reports its own DPI, and sets the icons and font. SetChildren must
 * come before any message that names a child, because ChildFromHandle maps a control id back into
 * that span by subtracting the first id. HandleMessage offers each message to the feature router
 * first, then routes control notifications to the owning Control and handles painting, focus,
 * dragging, DPI changes and destruction. Focus survives deactivation in rememberedFocus_, which
 * RememberFocus or KeepFocus writes and PassFocusOn uses once.
 */
#include "window/controls/main_window.h"

#include <vector>

#include "platform/dpi_services.h"
#include "platform/text_conversion.h"
#include "window/class_names.h"
#include "window/controls/control.h"
#include "window/controls/dpi_change.h"
#include "window/controls/window_drag.h"
#include "window/controls/window_procedure.h"
#include "window/controls/window_scale.h"
#include "window/startup_phases.h"

namespace quorvel {
namespace {
constexpr const wchar_t* kClassName = kMainWindowClass;
constexpr UINT kGetDpiScaledSize = 0x02E4;  // WM_GETDPISCALEDSIZE, Windows 10 1703

DWORD FrameStyle(const WindowDefinition& definition) {
  // WS_CLIPCHILDREN keeps the WM_ERASEBKGND fill in HandleMessage from painting over the child
  // controls. An empty caption drops WS_CAPTION altogether.
  DWORD style = WS_CLIPCHILDREN;
  if (definition.caption[0] != '\0') style |= WS_CAPTION;
  if (definition.controlBox) style |= WS_SYSMENU;
  if (definition.minimiseButton) style |= WS_MINIMIZEBOX;
  if (definition.maximiseButton) style |= WS_MAXIMIZEBOX;
  return style;
}

}  // namespace

bool MainWindow::Create() {
  if (!RegisterOwnClass(kClassName, &BoundWindowProcedure<MainWindow>, true,
                        CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS)) {
    return false;
  }
  QUORVEL_STARTUP_PHASE("main window: class");
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // Made for the DPI of the main monitor, where it opens.
  scale_.SetDpi(static_cast<int>(MonitorDpi(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY))));
  QUORVEL_STARTUP_PHASE("main window: monitor DPI");
  RECT place{};
  // arrange turns the definition's lengths into pixels at scale_'s current DPI, so it must run
  // after SetDpi and again whenever that DPI changes. With startPosition 1 the defined position is
  // ignored and the window is centred on the primary screen: a 600-pixel width on a 1920-pixel
  // screen gives left = (1920 - 600) / 2 = 660.
  auto arrange = [this, &place] {
    const int width = scale_.Length(definition_.width);
    const int height = scale_.Length(definition_.height);
    place.left = scale_.Length(definition_.left);
    place.top = scale_.Length(definition_.top);
    if (definition_.startPosition == 1) {
      place.left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
      place.top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    }
    place.right = place.left + width;
    place.bottom = place.top + height;
  };
  arrange();
  // The object pointer goes in as the creation parameter. On failure, false is returned with
  // handle_ still null.
  handle_ =
      CreateWindowExW(0, kClassName, WideFromGbk(definition_.caption).c_str(),
                      FrameStyle(definition_), place.left, place.top, place.right - place.left,
                      place.bottom - place.top, nullptr, nullptr, instance, this);
  if (handle_ == nullptr) return false;
  QUORVEL_STARTUP_PHASE("main window: CreateWindowEx (rest)");
  // The window itself may say otherwise; its own DPI is the scale from here on.
  const int dpi = static_cast<int>(WindowDpi(handle_));
  // The lengths are recomputed and the window moved only when its DPI differs; MoveWindow with
  // FALSE skips a repaint.
  if (dpi != scale_.Dpi()) {
    scale_.SetDpi(dpi);
    arrange();
    MoveWindow(handle_, place.left, place.top, place.right - place.left, place.bottom - place.top,
               FALSE);
  }

  // The defined size is the outer size, whatever the frame metrics are.
  RECT outer;
  GetWindowRect(handle_, &outer);
  // If the created window's outer rectangle does not match the computed size, it is resized to it,
  // keeping its current top-left corner.
  if (outer.right - outer.left != place.right - place.left ||
      outer.bottom - outer.top != place.bottom - place.top) {
    MoveWindow(handle_, outer.left, outer.top, place.right - place.left, place.bottom - place.top,
               FALSE);
  }

  // Icon sizes come from system metrics at the window's DPI. LR_SHARED leaves the loaded icons to
  // the system, so they are never destroyed here.
  auto icon = [this, instance](int sizeMetric) {
    const int size = scale_.Metric(sizeMetric);
    return reinterpret_cast<LPARAM>(
        LoadImageW(instance, L"DEFAULT_ICON", IMAGE_ICON, size, size, LR_SHARED));
  };
  SendMessageW(handle_, WM_SETICON, ICON_BIG, icon(SM_CXICON));
  SendMessageW(handle_, WM_SETICON, ICON_SMALL, icon(SM_CXSMICON));
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(scale_.FontFor(nullptr)), FALSE);
  // Only records the defined value; the z-order itself is changed only by SetAlwaysOnTop.
  alwaysOnTop_ = definition_.alwaysOnTop ? 1 : 0;
  return true;
}

void MainWindow::SetAlwaysOnTop(std::int32_t onTop) {
  alwaysOnTop_ = onTop;
  // Any value other than 1 clears topmost, yet the raw value is what AlwaysOnTop reads back.
  // SWP_NOACTIVATE changes the z-order without activating the window.
  SetWindowPos(handle_, onTop == 1 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void MainWindow::SetChildren(std::span<Control* const> children, int firstId) {
  children_ = children;
  firstChildId_ = firstId;
}

Control* MainWindow::ChildFromHandle(HWND child) const {
  if (child == nullptr) return nullptr;
  // Ids run on from firstChildId_: with a first id of 1000, id 1003 maps to index 3. Ids below the
  // first give a negative index and null. The handle check rejects a window whose id merely falls
  // in range.
  const int index = GetDlgCtrlID(child) - firstChildId_;
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  Control* control = children_[static_cast<std::size_t>(index)];
  return control != nullptr && control->Handle() == child ? control : nullptr;
}

void MainWindow::RememberFocus() {
  HWND focus = GetFocus();
  // Focus elsewhere, or no focus, leaves the previous value untouched.
  if (focus != nullptr && (focus == handle_ || IsChild(handle_, focus))) rememberedFocus_ = focus;
}

void MainWindow::KeepFocus() {
  // Set before SetFocus because SetFocus sends WM_SETFOCUS at once; PassFocusOn then finds the
  // window itself remembered and leaves the focus here.
  rememberedFocus_ = handle_;
  SetFocus(handle_);
}

void MainWindow::PassFocusOn() {
  HWND remembered = rememberedFocus_;
  // Cleared first, so a remembered control serves for one focus arrival only.
  rememberedFocus_ = nullptr;
  if (remembered == handle_) return;
  // The remembered control may have been destroyed or reparented since; IsWindow and IsChild check
  // both.
  if (remembered != nullptr && IsWindow(remembered) && IsChild(handle_, remembered)) {
    SetFocus(remembered);
    return;
  }
  std::vector<std::size_t> order(definition_.controls.size());
  // TabOrder fills order with indices into the control list and returns how many are valid. The
  // loop also stops at the vector's size and skips indices past children_. If no control can take
  // the focus, the window keeps it.
  const std::size_t count = TabOrder(definition_, order);
  for (std::size_t i = 0; i < count && i < order.size() && order[i] < children_.size(); ++i) {
    const Control* control = children_[order[i]];
    if (control != nullptr && control->CanTakeFocus()) {
      SetFocus(control->Handle());
      return;
    }
  }
}

LRESULT MainWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT featureResult = 0;
  // When the router claims a message, its result is returned and none of the handling below runs.
  if (featureMessages_ != nullptr &&
      featureMessages_(window, message, wParam, lParam, featureResult)) {
    return featureResult;
  }
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, scale_.BrushFor(definition_.backColour));
      // Returning nonzero tells the system the background is already erased.
      return 1;
    }
    case WM_COMMAND:
      // Menu and accelerator commands carry no control handle, so ChildFromHandle yields null and
      // they reach default processing.
      if (Control* control = ChildFromHandle(reinterpret_cast<HWND>(lParam))) {
        control->OnCommand(HIWORD(wParam));
        return 0;
      }
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (Control* control = ChildFromHandle(reinterpret_cast<HWND>(lParam))) {
        control->OnScroll(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (Control* control = ChildFromHandle(reinterpret_cast<HWND>(lParam))) {
        // A null brush from the control leaves the colours to default processing.
        if (HBRUSH brush = control->ControlColours(reinterpret_cast<HDC>(wParam))) {
          return reinterpret_cast<LRESULT>(brush);
        }
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // a second quick press is still a press
      if (definition_.dragByBackgroundAndLabels) BeginWindowDrag(window);
      break;
    case WM_ACTIVATE:
      // Default processing still runs. On activation it gives the window the focus, whose
      // WM_SETFOCUS then reaches PassFocusOn.
      if (LOWORD(wParam) == WA_INACTIVE) RememberFocus();
      break;
    case WM_SETFOCUS: PassFocusOn(); return 0;
    case WM_NCACTIVATE:
      // Passing TRUE to default processing draws the caption as active while the window is
      // inactive. A disabled window keeps the normal inactive look.
      if (wParam == FALSE && definition_.activeCaptionWhenInactive && IsWindowEnabled(window)) {
        return DefWindowProcW(window, message, TRUE, lParam);
      }
      break;
    case WM_DPICHANGED:
      if (lParam != 0) {
        // HIWORD(wParam) is the new vertical DPI and lParam points to the system's suggested
        // window rectangle.
        ApplyDpiChange(scale_, window, children_, HIWORD(wParam),
                       *reinterpret_cast<const RECT*>(lParam));
      }
      return 0;
    // LOWORD(wParam) is the new DPI and lParam points to the SIZE to fill; returning TRUE makes
    // the system use that size. A null pointer falls to default processing.
    case kGetDpiScaledSize:
      // Windows then suggests exactly the defined outer size at the new DPI.
      if (lParam == 0) break;
      *reinterpret_cast<SIZE*>(lParam) = OuterSizeAt(definition_, LOWORD(wParam));
      return TRUE;
    case WM_DESTROY:
      // Only when a message loop has been marked as running does destroying the window post a quit
      // message.
      if (quitOnDestroy_) PostQuitMessage(0);
      return 0;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quorvel
