// DPI queries. The functions newer than Windows 7 are looked up at run time;
// without them every answer is the system DPI of the screen's device context.
#pragma once

#include <windows.h>

namespace quorvel {

// The system DPI: GetDpiForSystem, or LOGPIXELSY of the screen.
UINT SystemDpi();
// The DPI of the monitor: GetDpiForMonitor (effective DPI), or the system DPI.
UINT MonitorDpi(HMONITOR monitor);
// The window's DPI: GetDpiForWindow, or its monitor's DPI.
UINT WindowDpi(HWND window);
// A system metric at the DPI: GetSystemMetricsForDpi, or the metric at the
// system DPI scaled to it.
int SystemMetricForDpi(int index, UINT dpi);
// The frame a window of that style adds around its client area at the DPI
// (AdjustWindowRectExForDpi, or the frame at the system DPI), whatever state
// the window is in.
SIZE FrameSizeForDpi(DWORD style, DWORD exStyle, UINT dpi);

}  // namespace quorvel
