// Fonts and brushes of the definition, made once per window and shared by the
// controls that use the same one, so the window holds a handful of GDI objects.
#pragma once

#include <windows.h>

#include "window/definition/window_definition.h"

namespace quorvel {

// Fonts are made for the window's DPI; null: DEFAULT_GUI_FONT, a scaled copy
// of it when the window's DPI is not the system's.
HFONT FontFor(const FontDefinition* font);
HBRUSH BrushFor(ColorValue colour);
void ReleaseGdiCache();
// Empties the font cache without deleting its fonts, so that the next FontFor
// calls make them for a new DPI; DeleteTakenFonts deletes them once no window
// uses them any more.
void TakeFonts();
void DeleteTakenFonts();

}  // namespace quorvel
