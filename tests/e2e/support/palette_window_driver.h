// The palette window seen from the driver: its parts by id, the list of
// lists' rows on the screen, the header's count, the question before a
// palette is deleted, and what the program wrote to its settings file.
#pragma once

#include <windows.h>

#include <string>

#include "settings/settings_model.h"
#include "support/app_process.h"
#include "support/desktop.h"

namespace quorvel::e2e {

// The window's parts by control id.
enum PalettePart : int {
  kPaletteLists = 101,
  kPaletteHeader = 105,
  kPaletteGrid = 106,
  kPaletteAdd = 107,
  kPaletteExport = 109,
  kPaletteDetails = 110,
};

class PaletteWindowDriver {
 public:
  explicit PaletteWindowDriver(const QuorvelProcess& app) : app_(app) {}

  // The program's palette window while it exists (shown or not), or null.
  HWND Window() const;
  bool Shown() const;
  HWND Part(int id) const;
  RECT ScreenRectOf(int id) const;
  // "调色板…" from the main window's menu (the default notations shown):
  // the window in front with the focus. False when it did not come.
  bool OpenByMenu() const;
  // A row of the list of lists on the screen (历史, 收藏, then the palettes).
  RECT RowRect(int row) const;
  // The header over the grid, and what it says for a list of that name and count.
  std::wstring Header() const;
  static std::wstring HeaderOf(const wchar_t* name, std::size_t count, std::size_t limit = 1024);
  // The question before a palette is deleted, or the file dialog, while shown.
  HWND Dialog() const;

 private:
  const QuorvelProcess& app_;
};

// What the program has written to its settings file, and a wait until it holds.
std::string SettingsFileBytes();
Settings WrittenSettings();
template <typename Predicate>
bool WrittenSoThat(Predicate holds) {
  // A change is written a second after it is made.
  return WaitUntil([&] { return holds(WrittenSettings()); }, 8000);
}

POINT CentreOf(const RECT& rect);

}  // namespace quorvel::e2e
