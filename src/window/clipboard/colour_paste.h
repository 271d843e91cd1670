// A colour pasted in: the clipboard's text read as a colour (any notation
// the program writes, CSS Color 4's forms, named colours, hex codes) and,
// while sampling is stopped, shown in the swatch and the readouts as the
// swatch's drop-down shows a colour chosen there.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "colour/colour.h"

namespace quorvel {

// Sampling is stopped: a running tick would overwrite a pasted colour at once.
bool PasteAllowed();

// What a paste of the text says, code page 936: "已粘贴 #0C2238", with what was
// ignored or brought into sRGB, or "不是颜色". `colour` is set for a colour.
Text PasteVerdict(std::string_view text, ColorValue& colour, bool& isColour);

// The clipboard's text read as a colour for `owner`: the colour when it holds
// one, and in `said` what to tell the user either way (no text, the
// clipboard held by another program, or PasteVerdict's answer).
std::optional<ColorValue> ClipboardColour(HWND owner, Text& said);

// Reads the clipboard and shows its colour; the notice says what happened,
// and why nothing did while sampling runs.
void PasteColour();

// Ctrl+V in the active main window pastes a colour, except in an edit box,
// which pastes its text as usual. True when the key was taken here.
bool TranslatePasteKey(const MSG& message);

}  // namespace quorvel
