// A colour pasted in: the clipboard's text read as a colour (any notation
// the program writes, CSS Color 4's forms, named colours, hex codes) and,
// while sampling is stopped, shown in the swatch and the readouts as the
// swatch's drop-down shows a colour chosen there.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "colour/colour.h"
#include "settings/settings_model.h"

namespace quorvel {

// The longest clipboard text read, in characters: a full palette (1,024
// colours) as lines of CSS declarations of up to 64 characters each.
inline constexpr std::size_t kLongestPastedText = 65536;

// Sampling is stopped: a running tick would overwrite a pasted colour at once.
bool PasteAllowed();

// What a paste of the text says, code page 936: "已粘贴 #0C2238", with what was
// ignored or brought into sRGB, or "不是颜色". `colour` is set for a colour.
Text PasteVerdict(std::string_view text, ColorValue& colour, bool& isColour);

// The clipboard's text read as a colour for `owner`: the colour when it holds
// one, and in `said` what to tell the user either way (no text, the
// clipboard held by another program, text over the length read, or
// PasteVerdict's answer).
std::optional<ColorValue> ClipboardColour(HWND owner, Text& said);

// Every colour of the clipboard's text, for adding to a list.
struct ClipboardPaste {
  // In the text's order, named from the text (UTF-8, as lists keep names);
  // duplicates are left for the list to count.
  std::vector<Favourite> colours;
  // Without colours, why (as ClipboardColour says it); with one, what
  // PasteVerdict says of it; with several, nothing: PastedIntoListNotice
  // says what the list took.
  Text said;
};
ClipboardPaste ClipboardColours(HWND owner);

// "已添加 3 种颜色，1 种已在列表中", and how many the list's limit left out.
Text PastedIntoListNotice(std::size_t added, std::size_t alreadyThere, std::size_t overLimit);

// Reads the clipboard and shows its colour; the notice says what happened,
// and why nothing did while sampling runs.
void PasteColour();

// Ctrl+V in the active main window pastes a colour, except in an edit box,
// which pastes its text as usual. True when the key was taken here.
bool TranslatePasteKey(const MSG& message);

}  // namespace quorvel
