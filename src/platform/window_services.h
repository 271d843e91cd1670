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

std::int32_t PointerX();
std::int32_t PointerY();
// The pixel under the pointer; a failed read gives white (all bits set).
Rgb ColorUnderPointer();
// Bits 0-7, 8-15 and 16-23 of a pixel value.
Rgb SplitPixel(COLORREF pixel);
void GiveFocus(HWND window);
void OpenUrl(std::string_view address);

// Tests stand in for GetPixel to see a failed read.
using PixelReader = COLORREF(WINAPI*)(HDC, int, int);
void SetPixelReaderForTesting(PixelReader reader);

// Tests stand in for ShellExecuteA to see what the home page button hands on.
using ShellOpener = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
void SetShellOpenForTesting(ShellOpener opener);

}  // namespace quorvel
