// Fonts and brushes of the definition, made once per window and shared by the
// controls that use the same one, so the window holds a handful of GDI objects.
#pragma once

#include <windows.h>

#include "window/definition/window_definition.h"

namespace quorvel {

HFONT FontFor(const FontDefinition* font);  // null: DEFAULT_GUI_FONT
HBRUSH BrushFor(ColorValue colour);
void ReleaseGdiCache();

}  // namespace quorvel
