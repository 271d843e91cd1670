// The window's one scale: its DPI, and the fonts and brushes made for it. The
// definition stays in 96-DPI units and becomes native lengths only through
// this, where windows, fonts and drawn edges are made. The main form owns it
// and gives it to each control; the fonts and brushes are shared by the
// controls that use the same one, so the window holds a handful of GDI objects.
#pragma once

#include <windows.h>

#include <array>
#include <utility>

#include "platform/scoped_gdi.h"
#include "window/definition/scaling.h"
#include "window/definition/window_definition.h"

namespace quorvel {

class WindowScale {
 public:
  WindowScale() = default;
  WindowScale(const WindowScale&) = delete;
  WindowScale& operator=(const WindowScale&) = delete;

  // The DPI the window's native lengths are made for; 96 until set. A DPI of
  // 0 or below counts as 96.
  int Dpi() const { return dpi_; }
  void SetDpi(int dpi) { dpi_ = dpi > 0 ? dpi : kDefinitionDpi; }

  // A definition length (96 DPI) in pixels at the window's DPI.
  int Length(int length) const { return ScaleLength(length, dpi_); }
  // A control's defined place and size at the window's DPI (left, top, right, bottom).
  RECT Place(const ControlDefinition& control) const;
  // A system metric at the window's DPI.
  int Metric(int index) const;
  // The height an edit box needs for one line of its font at the window's DPI.
  int OneLineHeight(HWND edit, HFONT font) const;

  // DrawEdge with each of the edge's lines one scaled pixel wide. At one pixel
  // it is DrawEdge itself.
  void DrawEdge(HDC dc, RECT* area, UINT edge, UINT flags) const;
  // A frame of scaled width inside the rectangle, in a system colour.
  void DrawFrame(HDC dc, RECT area, int colourIndex) const;

  // Fonts are made for the window's DPI; null: DEFAULT_GUI_FONT, a scaled copy
  // of it when the window's DPI is not the system's.
  HFONT FontFor(const FontDefinition* font);
  HBRUSH BrushFor(ColorValue colour);
  // Empties the font cache without deleting its fonts, so that the next FontFor
  // calls make them for a new DPI; DeleteTakenFonts deletes them once no window
  // uses them any more.
  void TakeFonts();
  void DeleteTakenFonts();

 private:
  HFONT MakeFont(const FontDefinition& font) const;
  HFONT GuiFont();

  int dpi_ = kDefinitionDpi;
  // The definition uses four fonts and three background colours.
  std::array<std::pair<const FontDefinition*, OwnedFont>, 8> fonts_{};
  std::array<std::pair<ColorValue, OwnedBrush>, 8> brushes_{};
  OwnedFont guiFont_;  // the scaled copy of DEFAULT_GUI_FONT, if made
  // Fonts of the DPI the window had before, until its controls have new ones.
  std::array<OwnedFont, 9> taken_{};
};

}  // namespace quorvel
