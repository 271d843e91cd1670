// What screen readers see of the swatch grid: a list whose items are the
// swatches, each named by its name (or its HTML code when it has none) with
// its HTML code as its value and "复制" as its default action.
#pragma once

#include "window/controls/simple_items_accessible.h"

namespace quorvel {

class SwatchGrid;

class SwatchGridAccessible final : public SimpleItemsAccessible {
 public:
  explicit SwatchGridAccessible(SwatchGrid* grid);

 private:
  std::size_t ItemCount() const override;
  LONG OwnRole() const override { return ROLE_SYSTEM_LIST; }
  std::wstring ItemName(std::size_t item) const override;
  LONG ItemRole(std::size_t) const override { return ROLE_SYSTEM_LISTITEM; }
  LONG ItemState(std::size_t item) const override;
  RECT ItemRect(std::size_t item) const override;
  std::optional<std::wstring> ItemValue(std::size_t item) const override;
  std::optional<std::wstring> ItemDescription(std::size_t) const override { return std::nullopt; }
  std::optional<std::size_t> FocusedItem() const override;
  std::optional<std::size_t> SelectedItem() const override;
  std::size_t RowLength() const override;
  std::optional<std::size_t> ItemAt(POINT client) const override;
  bool HasDefaultAction(std::size_t) const override { return true; }
  void DoDefaultAction(std::size_t item) override;
  HRESULT Select(long flags, std::optional<std::size_t> item) override;

  SwatchGrid* grid_;
};

}  // namespace quorvel
