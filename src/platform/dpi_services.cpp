#include "platform/dpi_services.h"

#include "window/definition/scaling.h"

namespace quorvel {
namespace {

// The user32 and shcore functions, looked up by name once; null when missing.
template <typename Function>
Function Find(const wchar_t* library, const char* name) {
  HMODULE module = GetModuleHandleW(library);
  if (module == nullptr) module = LoadLibraryW(library);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

using GetDpiForSystemFn = UINT(WINAPI*)();
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

UINT ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : kDefinitionDpi;
}

}  // namespace

UINT SystemDpi() {
  static const auto forSystem = Find<GetDpiForSystemFn>(L"user32.dll", "GetDpiForSystem");
  if (forSystem != nullptr) {
    if (const UINT dpi = forSystem()) return dpi;
  }
  return ScreenDpi();
}

UINT MonitorDpi(HMONITOR monitor) {
  static const auto forMonitor = Find<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
  UINT x = 0;
  UINT y = 0;
  if (forMonitor != nullptr && monitor != nullptr && SUCCEEDED(forMonitor(monitor, kEffectiveDpi, &x, &y)) &&
      y != 0) {
    return y;
  }
  return SystemDpi();
}

UINT WindowDpi(HWND window) {
  static const auto forWindow = Find<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
  if (forWindow != nullptr) {
    if (const UINT dpi = forWindow(window)) return dpi;
  }
  return MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

int SystemMetricForDpi(int index, UINT dpi) {
  static const auto forDpi = Find<GetSystemMetricsForDpiFn>(L"user32.dll", "GetSystemMetricsForDpi");
  if (forDpi != nullptr) return forDpi(index, dpi);
  return ScaleBetween(GetSystemMetrics(index), static_cast<int>(SystemDpi()), static_cast<int>(dpi));
}

}  // namespace quorvel
