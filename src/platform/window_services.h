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

// One sample: the pointer read once, and the colour at that very position, so
// that the coordinates and the colour shown always belong together.
struct PointerSample {
  POINT position;
  Rgb colour;
};
PointerSample SamplePointer();
// Where the pointer is, read once.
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
