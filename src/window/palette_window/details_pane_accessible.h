// What screen readers see of the details pane: a pane whose items are its
// parts in their order, each named by its text (a notation row "HTML：#0C2238",
// a step "浅 3 #AABBCC"). Rows and swatches that copy are buttons whose
// default action, "复制", copies, the swatches with their HTML code as their
// value; headings and the large swatch are text.
#pragma once

#include "window/controls/simple_items_accessible.h"

namespace quorvel {

class DetailsPane;

class DetailsPaneAccessible final : public SimpleItemsAccessible {
 public:
  explicit DetailsPaneAccessible(DetailsPane* pane);

 private:
  std::size_t ItemCount() const override;
  LONG OwnRole() const override { return ROLE_SYSTEM_PANE; }
  std::wstring ItemName(std::size_t item) const override;
  LONG ItemRole(std::size_t item) const override;
  LONG ItemState(std::size_t item) const override;
  RECT ItemRect(std::size_t item) const override;
  std::optional<std::wstring> ItemValue(std::size_t item) const override;
  std::optional<std::wstring> ItemDescription(std::size_t item) const override;
  std::optional<std::size_t> FocusedItem() const override;
  // Nothing is selected, a part only has the focus.
  std::optional<std::size_t> SelectedItem() const override { return std::nullopt; }
  std::size_t RowLength() const override { return 1; }
  std::optional<std::size_t> ItemAt(POINT client) const override;
  bool HasDefaultAction(std::size_t item) const override;
  void DoDefaultAction(std::size_t item) override;
  HRESULT Select(long flags, std::optional<std::size_t> item) override;

  DetailsPane* pane_;
};

}  // namespace quorvel
