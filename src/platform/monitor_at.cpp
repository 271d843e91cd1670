#include "platform/monitor_at.h"

#include "platform/dpi_services.h"

namespace quorvel {
MonitorPlace MonitorAt(POINT at) {
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  MonitorPlace place{screen, screen, 0};
  HMONITOR monitor = MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{sizeof info};
  if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) {
    place.bounds = info.rcMonitor;
    place.work = info.rcWork;
  }
  place.dpi = static_cast<int>(MonitorDpi(monitor));
  return place;
}

}  // namespace quorvel
