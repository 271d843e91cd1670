// Taking the shown colour elsewhere: what the readouts show, the clipboard
// with a notice for every copy, and Ctrl+C.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colour/colour.h"
#include "colour/notation_table.h"

namespace quorvel {

// The colour and place as the readouts show them: the colour of the HTML
// readout, the X and Y readouts and the colour-value readout's own text.
struct Readout {
  ColorValue colour;
  std::int32_t x, y;
  Text decimal;
  // False for a colour entered, pasted or chosen: X and Y are then the
  // pointer's last place, not where the colour was.
  bool fromScreen = true;
};
// One reading of the readouts, from which every copy and every menu item is
// made; nothing before a colour has been sampled or entered. Every sample and
// every entered colour writes an HTML code into its readout, which starts as
// "0", so that readout tells whether there is a colour to copy: no state of
// its own is kept for it.
std::optional<Readout> ShownReadout();

// A way the menu and the keys write a colour: one of the notations, or one
// of the user's templates, named in the settings by "template:" and its name.
inline constexpr std::string_view kTemplateKeyPrefix = "template:";
struct CopyFormat {
  std::string key;                     // the notation's key, or "template:<name>" (UTF-8)
  Text name;                           // as the menu shows it, code page 936
  std::wstring wideName;               // a template's name whole, in UTF-16; empty otherwise
  const Notation* notation = nullptr;  // null for a template
  Text templateText;                   // a template's text, code page 936
  bool colour = true;                  // false for the coordinates
  Text error;                          // why a template cannot be used, with where; empty if it can
  bool ok() const { return error.empty(); }
  // The text it copies; for a bad template, its reason.
  Text Format(const Pick& pick) const;
};
// The notations in menu order, then the settings' templates (the first of
// each name; one without a name is "(未命名)").
std::vector<CopyFormat> AllCopyFormats();
std::optional<CopyFormat> FindCopyFormat(std::string_view key);

// The notation that Ctrl+C, the menu's copy item, Win+Alt+C and the history
// copy: the settings' choice when it names a colour notation or a usable
// template, else the HTML code.
CopyFormat DefaultNotation();

// A copy waiting for a held clipboard, on the interface thread: tried again
// on a timer until the clipboard takes it or the patience runs out.
class PendingCopy {
 public:
  PendingCopy() = default;
  ~PendingCopy() { Stop(); }
  PendingCopy(const PendingCopy&) = delete;
  PendingCopy& operator=(const PendingCopy&) = delete;

  void Start(HWND owner, Text text, ColorValue colour, bool intoHistory);
  void Try();
  void Stop();

 private:
  HWND owner_ = nullptr;
  Text text_;
  ColorValue colour_ = 0;
  bool intoHistory_ = true;
  ULONGLONG giveUpAt_ = 0;
  UINT_PTR timer_ = 0;
};

// Puts the text on the clipboard, then shows it beside the pointer in a
// notice with the colour's swatch; once the clipboard has taken it, the
// colour goes into the history, unless the text is no colour of its own
// (the coordinates, a contrast line). When another program holds the
// clipboard, the copy is tried again on a timer for about half a second
// while the window runs on; if it stays held, the notice says so and the
// clipboard keeps what it had. A newer copy replaces one still waiting.
void CopyColourText(std::string_view text, ColorValue colour, bool intoHistory = true);
// What the readouts show, in the default notation. With nothing shown yet
// nothing is copied, and the notice says so.
void CopyShownColour();
// A colour of the history or the favourites chosen again: copied in the
// default notation and, while sampling is stopped, shown in the readouts and
// the swatch as the swatch's drop-down shows a colour chosen there.
void RecallColour(ColorValue colour);
// The swatch and the readouts to the colour, as a choice in the drop-down
// palette gives them; only while sampling is stopped (false otherwise).
bool ShowColourAsChosen(ColorValue colour);
// Drops a copy still waiting for the clipboard (the window is going).
void AbandonPendingCopy();

// A plain Ctrl+letter pressed in the loaded main window or one of its controls.
bool IsWindowCtrlKey(const MSG& message, WPARAM letter);
// A system edit box, which keeps its own Ctrl+C and Ctrl+V.
bool IsEditBox(HWND window);

// Ctrl+C anywhere in the active main window copies the default notation, except in
// an edit box with a selection, which copies its selection as usual. True when
// the key was taken here and must not be dispatched.
bool TranslateCopyKey(const MSG& message);

}  // namespace quorvel
