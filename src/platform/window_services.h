// The Windows services that the handlers call directly. Each passes its
// arguments straight on and keeps nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace quorvel {

struct Rgb {
  std::int32_t red, green, blue;
};

// Bits 0-7, 8-15 and 16-23 of a pixel value.
Rgb SplitPixel(COLORREF pixel);

// Where the pointer is. A sample reads it once and takes X, Y and the colour
// all from that one position, so they always belong together.
POINT PointerPosition();
// The colour of the screen pixel at a point; a failed read gives white.
Rgb ColourAt(POINT position);
void GiveFocus(HWND window);
void OpenUrl(std::string_view address);

// Tests stand in for GetPixel to see a failed read.
using PixelReader = COLORREF(WINAPI*)(HDC, int, int);
void SetPixelReaderForTesting(PixelReader reader);
// Tests stand in for GetCursorPos to see how often a sample reads the pointer.
using PointerReader = BOOL(WINAPI*)(LPPOINT);
void SetPointerReaderForTesting(PointerReader reader);

// Tests stand in for ShellExecuteA to see what the home page button hands on.
using ShellOpener = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
void SetShellOpenForTesting(ShellOpener opener);

}  // namespace quorvel
