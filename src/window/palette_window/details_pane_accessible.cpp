#include "window/palette_window/details_pane_accessible.h"

#include "window/palette_window/details_pane.h"

namespace quorvel {

DetailsPaneAccessible::DetailsPaneAccessible(DetailsPane* pane)
    : SimpleItemsAccessible(pane->window_), pane_(pane) {}

std::size_t DetailsPaneAccessible::ItemCount() const { return pane_->parts_.size(); }

std::wstring DetailsPaneAccessible::ItemName(std::size_t item) const {
  return pane_->parts_[item].text;
}

LONG DetailsPaneAccessible::ItemRole(std::size_t item) const {
  switch (pane_->parts_[item].kind) {
    case DetailsPane::PartKind::Header:
    case DetailsPane::PartKind::Empty:
    case DetailsPane::PartKind::Heading: return ROLE_SYSTEM_STATICTEXT;
    default: return ROLE_SYSTEM_PUSHBUTTON;
  }
}

LONG DetailsPaneAccessible::ItemState(std::size_t item) const {
  const DetailsPane::Part& part = pane_->parts_[item];
  LONG flags = 0;
  if (DetailsPane::Copyable(part)) {
    flags |= STATE_SYSTEM_FOCUSABLE;
    if (pane_->focused_ == item && GetFocus() == pane_->window_) flags |= STATE_SYSTEM_FOCUSED;
  } else if (part.kind == DetailsPane::PartKind::Notation) {
    flags |= STATE_SYSTEM_UNAVAILABLE;  // a bad template
  } else {
    flags |= STATE_SYSTEM_READONLY;
  }
  if (pane_->pressed_ == item) flags |= STATE_SYSTEM_PRESSED;
  RECT client{};
  GetClientRect(pane_->window_, &client);
  const RECT rect = pane_->PartRect(item);
  if (rect.bottom <= client.top || rect.top >= client.bottom) {
    flags |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
  }
  return flags;
}

RECT DetailsPaneAccessible::ItemRect(std::size_t item) const { return pane_->PartRect(item); }

std::optional<std::wstring> DetailsPaneAccessible::ItemValue(std::size_t item) const {
  // A swatch's value is its HTML code, the large one's too.
  const DetailsPane::Part& part = pane_->parts_[item];
  if (!DetailsPane::IsSwatch(part) && part.kind != DetailsPane::PartKind::Header) {
    return std::nullopt;
  }
  return part.value;
}

std::optional<std::wstring> DetailsPaneAccessible::ItemDescription(std::size_t item) const {
  if (!DetailsPane::Copyable(pane_->parts_[item])) return std::nullopt;
  // The tip's keys.
  const std::wstring tip = pane_->TipText(item);
  return tip.substr(tip.find(L'\n') + 1);
}

std::optional<std::size_t> DetailsPaneAccessible::FocusedItem() const { return pane_->focused_; }

std::optional<std::size_t> DetailsPaneAccessible::ItemAt(POINT client) const {
  return pane_->PartAtClient(client);
}

bool DetailsPaneAccessible::HasDefaultAction(std::size_t item) const {
  return DetailsPane::Copyable(pane_->parts_[item]);
}

void DetailsPaneAccessible::DoDefaultAction(std::size_t item) { pane_->Activate(item); }

HRESULT DetailsPaneAccessible::Select(long flags, std::optional<std::size_t> item) {
  // The focus only: the parts are not selected.
  if ((flags & ~SELFLAG_TAKEFOCUS) != 0) return E_INVALIDARG;
  if (item && !DetailsPane::Copyable(pane_->parts_[*item])) return S_FALSE;
  if ((flags & SELFLAG_TAKEFOCUS) != 0) {
    if (item) pane_->FocusPart(*item);
    // Moving the focus inside the pane may have closed it.
    if (Window() != nullptr) SetFocus(Window());
  }
  return S_OK;
}

}  // namespace quorvel
