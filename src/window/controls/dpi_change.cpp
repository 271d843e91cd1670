/*
 * Rescales a live window for a new DPI: the scale takes the DPI, the window its suggested
 * rectangle and each control its new place and font. The old fonts are deleted only after every
 * control has let go of them.
 */
#include "window/controls/dpi_change.h"

#include <algorithm>

#include "window/controls/control.h"
#include "window/controls/window_scale.h"
#include "window/definition/scaling.h"

namespace quorvel {

SIZE OuterSizeAt(const WindowDefinition& window, int dpi) {
  const ScaledPlace place = ScalePlace(window, dpi);
  return {place.width, place.height};
}

void ApplyDpiChange(WindowScale& scale, HWND window, std::span<Control* const> controls, int dpi,
                    const RECT& suggested) {
  // A null window or a non-positive DPI changes nothing.
  if (window == nullptr || dpi <= 0) return;

  // The DPI is set first so that the fonts made after TakeFonts are made for it.
  scale.SetDpi(dpi);
  // The old fonts stay alive until no control holds them.
  scale.TakeFonts();
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(scale.FontFor(nullptr)), FALSE);
  SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  for (Control* control : controls) {
    HWND child = control != nullptr ? control->Handle() : nullptr;
    if (child == nullptr) continue;
    const ControlDefinition& definition = control->Definition();
    RECT place = scale.Place(definition);
    // Only the kinds that were given a font hold one.
    if (SendMessageW(child, WM_GETFONT, 0, 0) != 0) {
      HFONT font = scale.FontFor(definition.font);
      SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      if (definition.kind == Kind::EditBox) {
        // An edit box keeps at least one line of the new font, e.g. a place 18 high with a
        // 21-pixel line becomes 21 high.
        place.bottom =
            place.top + std::max<int>(place.bottom - place.top, scale.OneLineHeight(child, font));
      }
    }
    SetWindowPos(child, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  scale.DeleteTakenFonts();
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace quorvel
