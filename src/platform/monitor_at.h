// The monitor a screen point lies on (or the nearest): its work area and DPI.
#pragma once

#include <windows.h>

namespace quorvel {

struct MonitorPlace {
  RECT bounds;
  RECT work;
  int dpi;
};

// The DPI is the monitor's own where the system gives it (GetDpiForMonitor,
// looked up at run time), else the screen's LOGPIXELSY.
MonitorPlace MonitorAt(POINT at);

}  // namespace quorvel
