// Taking the shown colour elsewhere: what the readouts show now, the
// clipboard, and Ctrl+C.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "colour/colour.h"

namespace quorvel {

// The colour and place as the window shows them at this moment: the swatch's
// colour, the X and Y readouts and the colour-value readout's own text.
struct Readout {
  ColorValue colour;
  std::int32_t x, y;
  Text decimal;
};
Readout CurrentReadout();

// Puts the text on the clipboard for the main window, replacing what was there.
void CopyToClipboard(std::string_view text);
// The HTML code of the colour shown.
void CopyHtmlCode();

// Ctrl+C anywhere in the active main window copies the HTML code, except in
// an edit box with a selection, which copies its selection as usual. True when
// the key was taken here and must not be dispatched.
bool TranslateCopyKey(const MSG& message);

}  // namespace quorvel
