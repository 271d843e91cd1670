#include "platform/dpi_services.h"

#include "platform/on_demand_library.h"
#include "platform/scoped_gdi.h"

namespace quorvel {
namespace {

// The user32 and shcore functions below are looked up by name once; Windows 7
// has none of them.
using GetDpiForSystemFn = UINT(WINAPI*)();
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
constexpr UINT kDefaultDpi = 96;  // what a device context without one reports

UINT ScreenDpi() {
  const ScopedGetDC screen(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
  return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

}  // namespace

UINT SystemDpi() {
  static const auto forSystem =
      OnDemandFunction<GetDpiForSystemFn>("user32.dll", "GetDpiForSystem");
  if (forSystem != nullptr) {
    if (const UINT dpi = forSystem()) return dpi;
  }
  return ScreenDpi();
}

UINT MonitorDpi(HMONITOR monitor) {
  static const auto forMonitor =
      OnDemandFunction<GetDpiForMonitorFn>("shcore.dll", "GetDpiForMonitor");
  UINT x = 0;
  UINT y = 0;
  if (forMonitor != nullptr && monitor != nullptr &&
      SUCCEEDED(forMonitor(monitor, kEffectiveDpi, &x, &y)) && y != 0) {
    return y;
  }
  return SystemDpi();
}

UINT WindowDpi(HWND window) {
  static const auto forWindow =
      OnDemandFunction<GetDpiForWindowFn>("user32.dll", "GetDpiForWindow");
  if (forWindow != nullptr) {
    if (const UINT dpi = forWindow(window)) return dpi;
  }
  return MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

SIZE FrameSizeForDpi(DWORD style, DWORD exStyle, UINT dpi) {
  using AdjustForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto forDpi =
      OnDemandFunction<AdjustForDpiFn>("user32.dll", "AdjustWindowRectExForDpi");
  RECT frame{0, 0, 0, 0};
  if (forDpi == nullptr || !forDpi(&frame, style, FALSE, exStyle, dpi)) {
    frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  }
  return {frame.right - frame.left, frame.bottom - frame.top};
}

int SystemMetricForDpi(int index, UINT dpi) {
  static const auto forDpi =
      OnDemandFunction<GetSystemMetricsForDpiFn>("user32.dll", "GetSystemMetricsForDpi");
  if (forDpi != nullptr) return forDpi(index, dpi);
  // MulDiv rounds halves away from zero, as the window's own scaling does.
  return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

}  // namespace quorvel
