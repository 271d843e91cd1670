// The palette window, "调色板": a normal top-level window beside the main one
// where the colours the user keeps are seen, named, arranged and reused. The
// lists (history, favourites, the user's palettes) on one side, the chosen
// list's swatches in the middle and the chosen colour's details on the other.
// It costs nothing until it first opens; its place and size are kept in the
// settings file.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/scoped_gdi.h"
#include "settings/settings_model.h"
#include "window/palette_window/details_pane.h"
#include "window/palette_window/palette_commands.h"
#include "window/palette_window/swatch_grid.h"

namespace quorvel {

class SettingsSession;

enum class PaletteOpening {
  Activated,     // from the menu: brought to the front with the focus
  KeepingFocus,  // from the global key: shown on top, the user's work keeps the focus
};

// One of the lists the window shows: the history, the favourites or a
// palette, found by its id.
struct PaletteList {
  enum class Kind { History, Favourites, Palette };
  Kind kind = Kind::Favourites;
  std::string id;
  bool operator==(const PaletteList&) const = default;
};
inline const PaletteList kHistoryList{PaletteList::Kind::History, {}};
inline const PaletteList kFavouritesList{PaletteList::Kind::Favourites, {}};

// The window's parts by control id, in the Tab order; past IDOK and
// IDCANCEL, which the dialog keys send.
enum PaletteControl : int {
  kPaletteLists = 101,
  kPaletteNew,
  kPaletteRename,
  kPaletteDelete,
  kPaletteHeader,
  kPaletteGrid,
  kPaletteAdd,
  kPaletteImport,
  kPaletteExport,
  kPaletteDetails,
};

class PaletteWindow final : public SwatchGridEvents, public DetailsPaneEvents {
 public:
  PaletteWindow() = default;
  ~PaletteWindow() override;
  PaletteWindow(const PaletteWindow&) = delete;
  PaletteWindow& operator=(const PaletteWindow&) = delete;

  // Made on first use (false when it cannot be), then shown and raised.
  bool Open(PaletteOpening how);
  // Keeps its place and destroys the window (the main window is going). The
  // undo steps stay for the next opening.
  void Close();
  HWND Handle() const { return window_; }
  HWND Part(PaletteControl id) const;
  // Its keys and clicks, from the message loop: a press notes where the
  // user clicked, a command's key goes to the part with the focus, then the
  // dialog keys (Tab, arrows). True when the message was taken.
  bool TranslateKeys(const MSG& message);
  // Does the command for the part that has the keyboard focus.
  void Run(PaletteCommand command);
  // The settings changed: the lists and the chosen list shown again.
  void SettingsChanged();

  PaletteList Chosen() const { return chosen_; }
  void Choose(const PaletteList& list);
  SwatchGrid& Grid() { return grid_; }
  DetailsPane& Details() { return details_; }
  // The lists as the list view shows them, in order.
  const std::vector<PaletteList>& Lists() const { return rows_; }

  // What the buttons and keys do.
  void NewPalette();
  void RenameChosenPalette();  // the in-place edit of its name
  void AskDeleteChosenPalette();
  void RemovePalette(const std::string& id);
  void AddCurrentColour();
  void ImportAsNewPalette();
  void ExportChosenList();
  void Undo();
  void Redo();
  std::size_t UndoSteps() const { return undo_.size(); }
  std::size_t RedoSteps() const { return redo_.size(); }
  // Adds to a list as a drop or a paste does; the notice says why not.
  bool AddToList(const PaletteList& list, const Favourite& colour);
  // The in-place rename of a palette ended (the list view's label edit).
  bool RenamePalette(const std::string& id, const std::wstring& name);

  // The question before a palette is deleted: a message box unless tests
  // give their own answer.
  using Confirmation = bool (*)(HWND owner, const std::wstring& question);
  void SetConfirmationForTesting(Confirmation confirm) { confirm_ = confirm; }
  // The smallest outer size at the window's DPI.
  SIZE MinimumSize() const;

  // The grid's events.
  void SelectionChanged(std::optional<std::size_t> index) override;
  void Activated(std::size_t index) override;
  void Renamed(std::size_t index, const std::wstring& name) override;
  void DeleteAsked(std::size_t index) override;
  void MoveAsked(std::size_t index, std::size_t to) override;
  void DroppedOutside(std::size_t index, POINT screen) override;
  void CopyAsked(std::size_t index) override;
  void PasteAsked() override;
  void UndoAsked() override;
  void InsertAsked() override;
  void MenuAsked(std::optional<std::size_t> index, POINT screen) override;
  // The details pane's.
  void AddAsked(ColorValue colour) override;

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // The changes that undo one change made here, the list it was made in and
  // the colour to show again; and the changes that make it again.
  struct UndoStep {
    PaletteList list;
    std::vector<SettingsChange> changes;
    std::optional<ColorValue> colour;
    std::vector<SettingsChange> redo;
  };
  // Where the keyboard focus is, for the commands.
  enum class FocusedPart { Lists, Grid, Details, Other };

  bool Create();
  void MakeFont();
  void MakeTooltips();
  int ButtonWidth(PaletteControl id) const;
  int ListsWidth() const;
  // The grid's buttons side by side.
  int MiddleWidth() const;
  // Whether a client area that wide has room for the details beside the grid.
  bool DetailsBeside(int clientWidth) const;
  // Where a window that wide stands beside the main window in the work area
  // (narrowed to the room there), if either side has room.
  std::optional<POINT> BesideMainWindow(const RECT& work, int dpi, int& width) const;
  // Where each part goes in a client area of that size, by its id.
  using Places = std::array<RECT, kPaletteDetails - kPaletteLists + 1>;
  Places PlacesIn(int width, int height) const;
  void Layout();
  void FitListsColumn();
  RECT InitialPlace() const;
  void KeepPlace();
  void ShowLists();
  void ShowChosenList();
  void ShowDetails();
  void UpdateButtons();
  std::vector<SwatchItem> ItemsOf(const PaletteList& list) const;
  std::optional<Favourite> ColourAt(std::size_t index) const;
  std::wstring ListName(const PaletteList& list) const;
  bool ListExists(const PaletteList& list) const;
  // Checks the change first; makes it and keeps its undo when the model
  // takes it, says why not otherwise. True when it changed the settings.
  bool Make(const SettingsChange& change, std::vector<SettingsChange> undo,
            std::optional<ColorValue> colour);
  void Remember(UndoStep step);
  // Several colours pasted into the chosen list: one notice, one undo step.
  void PasteSeveral(const std::vector<Favourite>& colours);
  // Makes the changes, a name another palette took meanwhile giving way;
  // false when one cannot be made, said after `failed`.
  bool Apply(std::vector<SettingsChange>& changes, const char* failed);
  FocusedPart PartWithFocus() const;
  // A button pressed somewhere in the window, before it is acted on.
  void OnPress(HWND where);
  bool AllowListRename(int row) const;
  void WatchListNameBox(HWND box);
  static LRESULT CALLBACK ListNameBoxProcedure(HWND edit, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR id, DWORD_PTR data);
  void Copy(ColorValue colour);
  void SelectColour(ColorValue colour);
  void OnNotify(const NMHDR& header, LRESULT& result);
  void OnCommand(int id);
  void OnDpiChanged(int dpi, const RECT& suggested);

  HWND window_ = nullptr;
  SettingsSession* session_ = nullptr;
  HWND lists_ = nullptr;
  HWND tooltips_ = nullptr;
  SwatchGrid grid_;
  DetailsPane details_;
  OwnedFont font_;
  // Each button's width for its text in font_, in the buttons' order.
  std::vector<int> buttonWidths_;
  int dpi_ = 96;
  PaletteList chosen_ = kFavouritesList;
  std::vector<PaletteList> rows_;
  std::vector<std::wstring> rowNames_;
  std::deque<UndoStep> undo_;
  std::deque<UndoStep> redo_;
  // The window the user last pressed a button on: a list name's rename the
  // list view starts after a slow second click starts only if it is the list.
  HWND lastPressed_ = nullptr;
  // A rename of a palette asked by F2, the button or a new palette.
  bool renameAsked_ = false;
  // The name box of the list of lists: what it held when it lost the focus,
  // and whether Esc ended it.
  std::optional<std::wstring> nameLeft_;
  bool nameCancelled_ = false;
  // While the window makes changes of its own, it shows them once at the end.
  int quiet_ = 0;
  bool filling_ = false;
  // The place kept last, and the control that had the focus when the window
  // was left.
  std::optional<WindowPlace> place_;
  HWND lastFocus_ = nullptr;
  // The settings' choices the details pane shows, to refresh it only when they change.
  Settings choices_;
  // What the pane shows, to fill it only for another colour or name.
  bool detailsKnown_ = false;
  std::optional<SwatchItem> detailsShown_;
  Confirmation confirm_ = nullptr;
};

// Opens the window (made on first use) or brings it to the front.
void OpenPaletteWindow(PaletteOpening how);
// The window while it exists, else null.
HWND PaletteWindowHandle();
// The main window is going: the palette window keeps its place and goes too.
void ClosePaletteWindow();
// The loaded form's palette window's keys; false without it.
bool TranslatePaletteWindowKeys(const MSG& message);

}  // namespace quorvel
