#include "window/palette_window/details_pane.h"

#include "window/class_names.h"
#include "window/controls/window_procedure.h"

namespace quorvel {

// A first shape for the window to be built against; the pane's parts come next.
DetailsPane::~DetailsPane() {
  if (window_ != nullptr) DestroyWindow(window_);
}

bool DetailsPane::Create(HWND parent, int id, int dpi, DetailsPaneEvents* events) {
  if (!RegisterOwnClass(kDetailsPaneClass, &BoundWindowProcedure<DetailsPane>, true)) return false;
  events_ = events;
  dpi_ = dpi;
  window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kDetailsPaneClass, L"", WS_CHILD | WS_VISIBLE, 0,
                            0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), this);
  return window_ != nullptr;
}

void DetailsPane::Show(std::optional<ColorValue> colour, const std::wstring& name) {
  colour_ = colour;
  name_ = name;
}
void DetailsPane::Refresh() {}
void DetailsPane::SetDpi(int dpi) { dpi_ = dpi; }
int DetailsPane::PreferredWidth() const { return MulDiv(300, dpi_, 96); }

LRESULT DetailsPane::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) window_ = nullptr;
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quorvel
