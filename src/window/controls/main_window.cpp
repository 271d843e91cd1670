#include "window/controls/main_window.h"

#include "platform/text_conversion.h"
#include "window/controls/control.h"
#include "window/controls/gdi_cache.h"
#include "window/form.h"
#include "window/message_loop.h"
#include "window/window_input.h"

namespace quorvel {
namespace {
constexpr wchar_t kClassName[] = L"QuorvelMain";

bool RegisterMainClass(WNDPROC procedure) {
  static bool registered = false;
  if (registered) return true;
  WNDCLASSEXW windowClass{sizeof windowClass};
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  registered = RegisterClassExW(&windowClass) != 0;
  return registered;
}

DWORD FrameStyle(const WindowDefinition& definition) {
  DWORD style = WS_CLIPCHILDREN;
  if (definition.caption[0] != '\0') style |= WS_CAPTION;
  if (definition.controlBox) style |= WS_SYSMENU;
  if (definition.minimiseButton) style |= WS_MINIMIZEBOX;
  if (definition.maximiseButton) style |= WS_MAXIMIZEBOX;
  return style;
}

Control* ControlFromHandle(HWND child) {
  return child != nullptr ? ControlById(GetDlgCtrlID(child)) : nullptr;
}
}  // namespace

bool MainWindow::Create() {
  if (!RegisterMainClass(&MainWindow::Procedure)) return false;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  int left = definition_.left;
  int top = definition_.top;
  if (definition_.startPosition == 1) {
    left = (GetSystemMetrics(SM_CXSCREEN) - definition_.width) / 2;
    top = (GetSystemMetrics(SM_CYSCREEN) - definition_.height) / 2;
  }
  handle_ = CreateWindowExW(0, kClassName, WideFromGbk(definition_.caption).c_str(),
                            FrameStyle(definition_), left, top, definition_.width,
                            definition_.height, nullptr, nullptr, instance, this);
  if (handle_ == nullptr) return false;

  // The defined size is the outer size, whatever the frame metrics are.
  RECT outer;
  GetWindowRect(handle_, &outer);
  if (outer.right - outer.left != definition_.width || outer.bottom - outer.top != definition_.height) {
    MoveWindow(handle_, outer.left, outer.top, definition_.width, definition_.height, FALSE);
  }

  auto icon = [instance](int sizeMetric) {
    const int size = GetSystemMetrics(sizeMetric);
    return reinterpret_cast<LPARAM>(LoadImageW(instance, L"DEFAULT_ICON", IMAGE_ICON, size, size, LR_SHARED));
  };
  SendMessageW(handle_, WM_SETICON, ICON_BIG, icon(SM_CXICON));
  SendMessageW(handle_, WM_SETICON, ICON_SMALL, icon(SM_CXSMICON));
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(nullptr)), FALSE);
  alwaysOnTop_ = definition_.alwaysOnTop ? 1 : 0;
  return true;
}

void MainWindow::SetAlwaysOnTop(std::int32_t onTop) {
  alwaysOnTop_ = onTop;
  SetWindowPos(handle_, onTop == 1 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);

  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, BrushFor(self->definition_.backColour));
      return 1;
    }
    case WM_COMMAND:
      if (Control* control = ControlFromHandle(reinterpret_cast<HWND>(lParam))) {
        control->OnCommand(HIWORD(wParam));
        return 0;
      }
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (Control* control = ControlFromHandle(reinterpret_cast<HWND>(lParam))) {
        control->OnScroll(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (Control* control = ControlFromHandle(reinterpret_cast<HWND>(lParam))) {
        if (HBRUSH brush = control->ControlColours(reinterpret_cast<HDC>(wParam))) {
          return reinterpret_cast<LRESULT>(brush);
        }
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // a second quick press is still a press
      if (self->definition_.dragByBackgroundAndLabels) BeginWindowDrag(window);
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) RememberFocus(*self);
      break;
    case WM_SETFOCUS:
      PassFocusOn(*self);
      return 0;
    case WM_NCACTIVATE:
      if (wParam == FALSE && self->definition_.activeCaptionWhenInactive && IsWindowEnabled(window)) {
        return DefWindowProcW(window, message, TRUE, lParam);
      }
      break;
    case WM_DESTROY:
      if (MessageLoopEntered()) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quorvel
