// Real input through SendInput, as a user would give it.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string_view>

namespace quorvel::e2e {

// A key pressed and released while the given modifier keys are held.
void PressKey(WORD key, std::initializer_list<WORD> modifiers = {});
// Types the digits, letters and path punctuation (. \\ : - _ and space) of an
// ASCII text one key at a time.
void TypeText(const char* text);
// Types any text as a keyboard's input method hands it over: one Unicode
// character a key (VK_PACKET), a character beyond the BMP as its two halves.
void TypeUnicode(std::wstring_view text);

// The program's keys that work whichever program is active: Win+Alt+C
// samples and copies, Win+Alt+X freezes or resumes, Win+Alt+Z switches the loupe.
void PressCopyKey();
void PressFreezeKey();
void PressLoupeKey();

// Under Wine the first Win+Alt chord after a program starts is now and then
// lost before it reaches any hot key; one that no program holds goes first.
void WarmUpWinAltChords();
void MovePointer(POINT to);
void PressLeft(POINT at);
void ReleaseLeft();
void ClickAt(POINT at);
void RightClickAt(POINT at);
// Clicks at each point in turn, then presses the key with its modifiers held,
// as a quick hand gives them: no pause for the program anywhere, each press
// only once the pointer is at its place.
void ClicksThenKeyAtOnce(std::initializer_list<POINT> clicks, WORD key,
                         std::initializer_list<WORD> modifiers = {});
// Presses the left button at a point, moves by (dx, dy) in small steps and releases.
void DragBy(POINT from, int dx, int dy, int steps = 8);

}  // namespace quorvel::e2e
