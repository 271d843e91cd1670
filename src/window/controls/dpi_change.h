// Moving to a monitor of another DPI: the same window made again at the new
// scale, in place, without raising any control event.
#pragma once

#include <windows.h>

#include <span>

#include "window/definition/window_definition.h"

namespace quorvel {

class Control;
class WindowScale;

// The window's defined outer size at the DPI.
SIZE OuterSizeAt(const WindowDefinition& window, int dpi);
// The scale takes the new DPI, the window the suggested rectangle, every
// control its place at the new DPI and fonts made for it; the fonts of the old
// DPI are deleted. Does nothing for a DPI of 0.
void ApplyDpiChange(WindowScale& scale, HWND window, std::span<Control* const> controls, int dpi,
                    const RECT& suggested);

}  // namespace quorvel
