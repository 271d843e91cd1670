#include "window/palette_window/palette_window.h"

namespace quorvel {

// A first shape for the menu and the key to be built against; the window
// itself comes next.
void OpenPaletteWindow(PaletteOpening) {}
HWND PaletteWindowHandle() { return nullptr; }

}  // namespace quorvel
