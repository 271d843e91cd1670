// What the DPI tests share: the DPI the prefix is meant to have, where a
// control stands in its parent, and a screenshot of a part of the screen kept in the build tree.
#pragma once

#include <windows.h>

#include <string>

namespace quorvel::testing {

// A child's rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND child);

// QUORVEL_TEST_DPI, or 96 when it is not set.
int ExpectedDpi();

// Writes the screen's rectangle as a 24-bit BMP named name.bmp into the build
// tree's screenshot directory; true when written.
bool SaveScreenPart(const std::string& name, RECT area);

}  // namespace quorvel::testing
