// Every notation the menu can copy, as data: its stable key (kept in the
// settings file), its name in the menu, how it is written, and whether it is
// CSS. Written CSS reads back, in any CSS Color 4 parser that rounds to the
// nearest 8-bit value, as the very #RRGGBB it was written from.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "colour/colour.h"

namespace quorvel {

// What a notation is written from: the colour and, for the coordinates, where
// it was picked.
struct Pick {
  ColorValue colour = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct Notation {
  std::string_view key;  // stable: never renamed, kept in the settings file
  const char* name;      // the menu's name, code page 936
  Text (*format)(const Pick&);
  bool css;     // CSS syntax, written exactly
  bool exact;   // ParseColour gives the colour back (true for every CSS one)
  bool colour;  // false for the coordinates, which are not a colour
};

// In menu order: the seven of the first menu, then the others.
std::span<const Notation> AllNotations();
// nullptr for an unknown key.
const Notation* FindNotation(std::string_view key);
// The keys shown at the top of the menu when the settings say nothing.
std::span<const std::string_view> DefaultShownNotations();
// What Ctrl+C, the copy item and Win+Alt+C copy when the settings say nothing.
inline constexpr std::string_view kDefaultNotation = "html";

// The name and the Chinese description: they say what a colour is called,
// not what it is, so they read back as a colour only when the name is a CSS
// keyword.
bool NamesTheColour(const Notation& notation);

// The new notations that are not numeric forms.
Text FormatHexInteger(ColorValue colour);  // "0xFF0C2238": alpha, red, green, blue
Text FormatDecimalRgb(ColorValue colour);  // "795192": red * 65536 + green * 256 + blue

}  // namespace quorvel
