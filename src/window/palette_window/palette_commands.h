// The palette window's commands and the keys that reach them. The window
// reads every key here, once, from its message loop, and does the command
// for the part that has the keyboard focus; the buttons and the right-click
// menus call the same commands.
#pragma once

#include <windows.h>

#include <array>
#include <optional>

namespace quorvel {

enum class PaletteCommand {
  Copy,       // the focused swatch or detail, in the default notation
  Paste,      // the clipboard's colour into the chosen list
  Delete,     // the chosen colour, or the chosen palette (after asking)
  Rename,     // the chosen colour or palette, in place
  AddColour,  // the readouts' colour, or the focused swatch of the details
  Undo,
  Redo,
  NewPalette,
  Import,
  Export,
};

struct PaletteCommandKey {
  UINT key;
  bool ctrl;
  bool shift;
  PaletteCommand command;
};

// Ctrl+Insert and Shift+Insert are the old copy and paste keys.
inline constexpr std::array kPaletteCommandKeys{
    PaletteCommandKey{'C', true, false, PaletteCommand::Copy},
    PaletteCommandKey{VK_INSERT, true, false, PaletteCommand::Copy},
    PaletteCommandKey{'V', true, false, PaletteCommand::Paste},
    PaletteCommandKey{VK_INSERT, false, true, PaletteCommand::Paste},
    PaletteCommandKey{VK_DELETE, false, false, PaletteCommand::Delete},
    PaletteCommandKey{VK_F2, false, false, PaletteCommand::Rename},
    PaletteCommandKey{VK_INSERT, false, false, PaletteCommand::AddColour},
    PaletteCommandKey{'Z', true, false, PaletteCommand::Undo},
    PaletteCommandKey{'Y', true, false, PaletteCommand::Redo},
    PaletteCommandKey{'Z', true, true, PaletteCommand::Redo},
    PaletteCommandKey{'N', true, false, PaletteCommand::NewPalette},
    PaletteCommandKey{'O', true, false, PaletteCommand::Import},
    PaletteCommandKey{'S', true, false, PaletteCommand::Export},
};

// The command of a key with those modifiers (Alt never), if any.
inline std::optional<PaletteCommand> CommandOfKey(UINT key, bool ctrl, bool shift) {
  for (const PaletteCommandKey& row : kPaletteCommandKeys) {
    if (row.key == key && row.ctrl == ctrl && row.shift == shift) return row.command;
  }
  return std::nullopt;
}

}  // namespace quorvel
