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
#include "platform/scoped_gdi.h"
#include "window/definition/swatch_grid_layout.h"

namespace quorvel {

class SwatchGridAccessible;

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

  // A child window of the parent at `place`, with a tab stop; its window
  // text is its accessible name.
  bool Create(HWND parent, int id, const wchar_t* name, int dpi, SwatchGridEvents* events,
              const RECT& place = {});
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
  // The user clicked elsewhere: a slow second click's rename will not start.
  void ForgetSlowClick();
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

  friend class SwatchGridAccessible;

  // Tells the events, when there are any.
  template <typename Call>
  void Tell(Call call) {
    if (events_ != nullptr) call(*events_);
  }

  // Fonts and cell sizes for the DPI and the system's icon font.
  void MakeMetrics();
  SwatchGridLayout Layout() const;
  void UpdateScrollBar();
  void ScrollTo(int topRow);
  void ShowIndex(std::size_t index);
  // Selection by the user: reported only when it changes.
  void SelectByUser(std::size_t index);
  void InvalidateItem(std::optional<std::size_t> index);
  void RaiseSelectionEvents();

  void Paint(HDC target, const RECT& area);
  void DrawCell(HDC dc, const SwatchGridLayout& layout, std::size_t index, bool focused) const;

  bool OnKey(WPARAM key);
  bool OnSystemKey(WPARAM key);
  void OnButtonDown(POINT at, bool doubleClick);
  void OnMouseMove(POINT at);
  void OnButtonUp(POINT at);
  void OnWheel(int delta);
  void OnVerticalScroll(int code);
  void OnTimer(UINT_PTR id);
  void AskMenu(std::optional<std::size_t> index, POINT screen);
  void AskMenuFromKeyboard();
  void MoveSelection(std::size_t to);
  void EndDrag(bool cancelled);
  void SetInsertionMark(std::optional<std::size_t> slot);
  LRESULT DialogCode(const MSG* message) const;

  void PlaceRenameBox();
  void EndRename(bool keep);
  static LRESULT CALLBACK RenameBoxProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                             UINT_PTR id, DWORD_PTR data);
  void MakeTooltip();
  // The tip shown again, for a list or a swatch that changed.
  void UpdateTooltipText();
  std::wstring TooltipText() const;
  // The pointer over the grid: the tip follows the swatch under it.
  void OnHover(POINT at);
  bool OnTooltipNotify(NMHDR& header);
  LRESULT AccessibleObject(WPARAM flags, LPARAM objectId);
  // A swatch's cell in client pixels (the accessible location).
  RECT CellRect(std::size_t index) const;
  std::optional<std::size_t> IndexAtClient(POINT at) const;

  std::vector<std::wstring> codes_;  // each item's HTML code, made with the list
  SwatchGridMetrics metrics_;
  OwnedFont font_;
  int topRow_ = 0;
  int wheelRest_ = 0;  // a wheel's turn short of a notch, kept for the next

  // The buffer painted into and then copied to the window in one go.
  BackBuffer buffer_;

  // A press on a swatch: it becomes a drag once the pointer moves far enough.
  std::optional<std::size_t> pressed_;
  POINT pressedAt_{};
  bool dragging_ = false;
  std::optional<std::size_t> insertion_;
  int autoScroll_ = 0;  // rows a tick while a drag is above or below the grid
  // A click on the swatch already selected: the rename waits for the
  // double-click time, so that a double-click still copies.
  std::optional<std::size_t> slowClick_;

  HWND renameBox_ = nullptr;
  std::size_t renaming_ = 0;
  HWND tooltip_ = nullptr;
  std::wstring tooltipText_;             // what the tip last asked for, kept while it shows
  std::optional<std::size_t> tipIndex_;  // the swatch the tip is about
  SwatchGridAccessible* accessible_ = nullptr;
};

}  // namespace quorvel
