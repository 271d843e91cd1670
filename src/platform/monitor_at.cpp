#include "platform/monitor_at.h"

#include "platform/on_demand_library.h"

namespace quorvel {
namespace {

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

}  // namespace

MonitorPlace MonitorAt(POINT at) {
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  MonitorPlace place{screen, screen, 0};
  HMONITOR monitor = MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{sizeof info};
  if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) {
    place.bounds = info.rcMonitor;
    place.work = info.rcWork;
  }
  // Windows 8.1 and later; MDT_EFFECTIVE_DPI is 0.
  using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  static const auto getDpiForMonitor =
      OnDemandFunction<GetDpiForMonitorFn>("Shcore.dll", "GetDpiForMonitor");
  UINT dpiX = 0, dpiY = 0;
  if (monitor != nullptr && getDpiForMonitor != nullptr &&
      SUCCEEDED(getDpiForMonitor(monitor, 0, &dpiX, &dpiY)) && dpiY > 0) {
    place.dpi = static_cast<int>(dpiY);
  } else {
    place.dpi = ScreenDpi();
  }
  return place;
}

}  // namespace quorvel
