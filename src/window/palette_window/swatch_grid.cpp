#include "window/palette_window/swatch_grid.h"

#include "window/class_names.h"
#include "window/controls/window_procedure.h"

namespace quorvel {

// A first shape for the window to be built against; the grid's drawing and
// input come next.
SwatchGrid::~SwatchGrid() {
  if (window_ != nullptr) DestroyWindow(window_);
}

bool SwatchGrid::Create(HWND parent, int id, const wchar_t* name, int dpi,
                        SwatchGridEvents* events) {
  if (!RegisterOwnClass(kSwatchGridClass, &BoundWindowProcedure<SwatchGrid>, true)) return false;
  events_ = events;
  dpi_ = dpi;
  window_ = CreateWindowExW(0, kSwatchGridClass, name, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0,
                            0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), this);
  return window_ != nullptr;
}

void SwatchGrid::SetItems(std::vector<SwatchItem> items) { items_ = std::move(items); }
void SwatchGrid::SetEditable(bool editable) { editable_ = editable; }
void SwatchGrid::Select(std::optional<std::size_t> index) { selection_ = index; }
void SwatchGrid::BeginRename(std::size_t) {}
bool SwatchGrid::Renaming() const { return false; }
void SwatchGrid::SetDpi(int dpi) { dpi_ = dpi; }
RECT SwatchGrid::SwatchRect(std::size_t) const { return RECT{}; }
int SwatchGrid::TopRow() const { return 0; }

LRESULT SwatchGrid::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) window_ = nullptr;
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quorvel
