#include "window/palette_window/swatch_grid_accessible.h"

#include "window/palette_window/swatch_grid.h"

namespace quorvel {

SwatchGridAccessible::SwatchGridAccessible(SwatchGrid* grid)
    : SimpleItemsAccessible(grid->window_), grid_(grid) {}

std::size_t SwatchGridAccessible::ItemCount() const { return grid_->items_.size(); }

std::wstring SwatchGridAccessible::ItemName(std::size_t item) const {
  const std::wstring& own = grid_->items_[item].name;
  return own.empty() ? grid_->codes_[item] : own;
}

LONG SwatchGridAccessible::ItemState(std::size_t item) const {
  LONG flags = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
  const bool selected = grid_->selection_ == item;
  if (selected) flags |= STATE_SYSTEM_SELECTED;
  if (selected && GetFocus() == grid_->window_) flags |= STATE_SYSTEM_FOCUSED;
  const SwatchGridLayout layout = grid_->Layout();
  if (item < layout.FirstVisible(grid_->topRow_) || item >= layout.EndVisible(grid_->topRow_)) {
    flags |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
  }
  return flags;
}

RECT SwatchGridAccessible::ItemRect(std::size_t item) const { return grid_->CellRect(item); }

std::optional<std::wstring> SwatchGridAccessible::ItemValue(std::size_t item) const {
  return grid_->codes_[item];
}

std::optional<std::size_t> SwatchGridAccessible::FocusedItem() const { return grid_->selection_; }

std::optional<std::size_t> SwatchGridAccessible::SelectedItem() const { return grid_->selection_; }

std::size_t SwatchGridAccessible::RowLength() const {
  return static_cast<std::size_t>(grid_->Layout().Columns());
}

std::optional<std::size_t> SwatchGridAccessible::ItemAt(POINT client) const {
  return grid_->IndexAtClient(client);
}

void SwatchGridAccessible::DoDefaultAction(std::size_t item) {
  grid_->Tell([item](SwatchGridEvents& events) { events.Activated(item); });
}

HRESULT SwatchGridAccessible::Select(long flags, std::optional<std::size_t> item) {
  // One swatch at a time: adding to or extending the selection is not offered.
  if ((flags & (SELFLAG_ADDSELECTION | SELFLAG_EXTENDSELECTION | SELFLAG_REMOVESELECTION)) != 0) {
    return E_INVALIDARG;
  }
  if ((flags & SELFLAG_TAKEFOCUS) != 0) SetFocus(Window());
  // Taking the focus may have closed the window.
  if (item && (flags & (SELFLAG_TAKESELECTION | SELFLAG_TAKEFOCUS)) != 0 && Window() != nullptr) {
    grid_->SelectByUser(*item);
  }
  return S_OK;
}

}  // namespace quorvel
