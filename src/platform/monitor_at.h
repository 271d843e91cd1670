// The monitor a screen point lies on (or the nearest): its work area and DPI.
#pragma once

#include <windows.h>

namespace quorvel {

struct MonitorPlace {
  RECT bounds;
  RECT work;
  int dpi;
};

// The DPI is MonitorDpi's (platform/dpi_services.h).
MonitorPlace MonitorAt(POINT at);

}  // namespace quorvel
