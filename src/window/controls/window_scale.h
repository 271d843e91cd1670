// The window's one scale: its DPI. The definition stays in 96-DPI units and
// becomes native lengths only through these, where windows, fonts and drawn
// edges are made.
#pragma once

#include <windows.h>

#include "window/definition/window_definition.h"

namespace quorvel {

// The DPI the window's native lengths are made for; 96 until set.
int WindowScale();
void SetWindowScale(int dpi);

// A definition length (96 DPI) in pixels at the window's DPI.
int Scaled(int length);
// A control's defined place and size at the window's DPI (left, top, right, bottom).
RECT ScaledRect(const ControlDefinition& control);
// A system metric at the window's DPI.
int ScaledMetric(int index);
// The height an edit box needs for one line of its font at the window's DPI.
int OneLineHeight(HWND edit, HFONT font);

// DrawEdge with each of the edge's lines one scaled pixel wide. At one pixel
// it is DrawEdge itself.
void DrawScaledEdge(HDC dc, RECT* area, UINT edge, UINT flags);
// A frame of scaled width inside the rectangle, in a system colour.
void FrameScaled(HDC dc, RECT area, int colourIndex);

}  // namespace quorvel
