// What choosing an item of the context menu does.
#pragma once

namespace quorvel {

struct ColourMenuItem;

// The hold is kept in the settings file as soon as it is switched.
void ToggleHoldAndRemember();

// Does what choosing the item does; greyed items, separators and submenus do nothing.
void ChooseColourMenuItem(const ColourMenuItem& item);
}  // namespace quorvel
