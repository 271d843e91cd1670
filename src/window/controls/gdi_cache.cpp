#include "window/controls/gdi_cache.h"

#include <array>
#include <utility>

#include "platform/dpi_services.h"
#include "platform/text_conversion.h"
#include "window/controls/control.h"
#include "window/controls/scale.h"
#include "window/definition/scaling.h"

namespace quorvel {
namespace {

// The definition uses four fonts and three background colours.
std::array<std::pair<const FontDefinition*, HFONT>, 8> g_fonts{};
std::array<std::pair<ColorValue, HBRUSH>, 8> g_brushes{};
HFONT g_guiFont = nullptr;  // the scaled copy of DEFAULT_GUI_FONT, if made
// Fonts of the DPI the window had before, until its controls have new ones.
std::array<HFONT, 9> g_taken{};

HFONT MakeFont(const FontDefinition& font) {
  LOGFONTW record{};
  record.lfHeight = Scaled(font.height);
  record.lfWeight = font.weight;
  record.lfCharSet = DEFAULT_CHARSET;
  record.lfQuality = PROOF_QUALITY;
  const std::wstring face = WideFromGbk(font.face);
  face.copy(record.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&record);
}

// The stock font is made for the system DPI.
HFONT GuiFont() {
  HFONT stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (WindowScale() == static_cast<int>(SystemDpi())) return stock;
  if (g_guiFont == nullptr) {
    LOGFONTW record{};
    if (GetObjectW(stock, sizeof record, &record) != sizeof record) return stock;
    record.lfHeight = ScaleBetween(record.lfHeight, static_cast<int>(SystemDpi()), WindowScale());
    g_guiFont = CreateFontIndirectW(&record);
  }
  return g_guiFont != nullptr ? g_guiFont : stock;
}

}  // namespace

HFONT FontFor(const FontDefinition* font) {
  if (font == nullptr) return GuiFont();
  for (auto& [key, handle] : g_fonts) {
    if (key == font) return handle;
    if (key == nullptr) {
      key = font;
      handle = MakeFont(*font);
      return handle;
    }
  }
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HBRUSH BrushFor(ColorValue colour) {
  for (auto& [key, handle] : g_brushes) {
    if (handle != nullptr && key == colour) return handle;
    if (handle == nullptr) {
      key = colour;
      handle = CreateSolidBrush(ToColorRef(colour));
      return handle;
    }
  }
  return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

void TakeFonts() {
  DeleteTakenFonts();
  std::size_t next = 0;
  for (auto& [key, handle] : g_fonts) {
    g_taken[next++] = handle;
    key = nullptr;
    handle = nullptr;
  }
  g_taken[next] = g_guiFont;
  g_guiFont = nullptr;
}

void DeleteTakenFonts() {
  for (HFONT& font : g_taken) {
    if (font != nullptr) DeleteObject(font);
    font = nullptr;
  }
}

void ReleaseGdiCache() {
  DeleteTakenFonts();
  if (g_guiFont != nullptr) DeleteObject(g_guiFont);
  g_guiFont = nullptr;
  for (auto& [key, handle] : g_fonts) {
    if (handle != nullptr) DeleteObject(handle);
    key = nullptr;
    handle = nullptr;
  }
  for (auto& [key, handle] : g_brushes) {
    if (handle != nullptr) DeleteObject(handle);
    key = 0;
    handle = nullptr;
  }
}

}  // namespace quorvel
