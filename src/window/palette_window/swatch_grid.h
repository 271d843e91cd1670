// The palette window's grid of swatches: one list's colours, each a square of
// its colour over its name and HTML code, laid out in rows as wide as the grid
// allows and scrolled by rows. A control of our own (a list view draws a
// swatch only through an image list per colour): it gives screen readers each
// swatch's name and value through the accessibility interfaces.
//
// The grid only shows and reports: every change the user asks for goes to its
// events, and the window decides and gives the grid the new list.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "colour/colour.h"

namespace quorvel {

struct SwatchItem {
  ColorValue colour = 0;
  std::wstring name;  // empty: none
  bool operator==(const SwatchItem&) const = default;
};

// What the user asked of the grid. Indices are into the list last given.
class SwatchGridEvents {
 public:
  virtual ~SwatchGridEvents() = default;
  virtual void SelectionChanged(std::optional<std::size_t> index) = 0;
  // Enter or a double-click: copy it in the default notation.
  virtual void Activated(std::size_t index) = 0;
  // An in-place rename ended with Enter or by leaving the box (Esc cancels
  // and says nothing). The name is as typed.
  virtual void Renamed(std::size_t index, const std::wstring& name) = 0;
  virtual void DeleteAsked(std::size_t index) = 0;
  // Ctrl+arrows or a drag inside the grid: to the place `to` counted with the
  // colour taken out.
  virtual void MoveAsked(std::size_t index, std::size_t to) = 0;
  // A swatch dragged and let go outside the grid, at that screen point.
  virtual void DroppedOutside(std::size_t index, POINT screen) = 0;
  // Ctrl+C, Ctrl+V, Ctrl+Z and Insert in the grid.
  virtual void CopyAsked(std::size_t index) = 0;
  virtual void PasteAsked() = 0;
  virtual void UndoAsked() = 0;
  virtual void InsertAsked() = 0;
  // The context menu key or a right-click, at that screen point.
  virtual void MenuAsked(std::optional<std::size_t> index, POINT screen) = 0;
};

class SwatchGrid {
 public:
  SwatchGrid() = default;
  ~SwatchGrid();
  SwatchGrid(const SwatchGrid&) = delete;
  SwatchGrid& operator=(const SwatchGrid&) = delete;

  // A child window of the parent, with a tab stop; its window text is its
  // accessible name.
  bool Create(HWND parent, int id, const wchar_t* name, int dpi, SwatchGridEvents* events);
  HWND Window() const { return window_; }

  // The list shown; the selection stays on the same colour where it still is,
  // else on the same place, and the scroll stays where it can.
  void SetItems(std::vector<SwatchItem> items);
  const std::vector<SwatchItem>& Items() const { return items_; }
  // Whether renames, deletes and moves are offered (the history is read-only).
  void SetEditable(bool editable);
  std::optional<std::size_t> Selection() const { return selection_; }
  // Selects and scrolls it into view; reports SelectionChanged.
  void Select(std::optional<std::size_t> index);
  // The in-place name box over that swatch, its name selected.
  void BeginRename(std::size_t index);
  bool Renaming() const;
  void SetDpi(int dpi);

  // For tests and the benchmark: where a swatch stands in client pixels, and
  // the first row shown.
  RECT SwatchRect(std::size_t index) const;
  int TopRow() const;

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  HWND window_ = nullptr;
  SwatchGridEvents* events_ = nullptr;
  std::vector<SwatchItem> items_;
  std::optional<std::size_t> selection_;
  bool editable_ = true;
  int dpi_ = 96;
  // The implementation adds its own members here.
};

}  // namespace quorvel
