/*
 * Keeps process-wide caches of fonts keyed by definition pointer and brushes keyed by colour, each
 * with eight slots filled in order; when one is full, FontFor and BrushFor fall back to stock
 * objects. A null font gives the stock GUI font, rescaled once when the window's DPI differs from
 * the system's. TakeFonts moves every cached font aside so that later calls make new ones, and
 * DeleteTakenFonts frees the moved ones.
 */
#include "window/controls/gdi_cache.h"

#include <array>
#include <utility>

#include "platform/dpi_services.h"
#include "platform/scoped_gdi.h"
#include "platform/text_conversion.h"
#include "window/controls/control.h"
#include "window/controls/scale.h"
#include "window/definition/scaling.h"

namespace quorvel {
namespace {

// The definition uses four fonts and three background colours.
std::array<std::pair<const FontDefinition*, OwnedFont>, 8> g_fonts{};
std::array<std::pair<ColorValue, OwnedBrush>, 8> g_brushes{};
OwnedFont g_guiFont;  // the scaled copy of DEFAULT_GUI_FONT, if made
// Fonts of the DPI the window had before, until its controls have new ones.
std::array<OwnedFont, 9> g_taken{};

HFONT MakeFont(const FontDefinition& font) {
  LOGFONTW record{};
  record.lfHeight = Scaled(font.height);
  record.lfWeight = font.weight;
  record.lfCharSet = DEFAULT_CHARSET;
  record.lfQuality = PROOF_QUALITY;
  const std::wstring face = WideFromGbk(font.face);
  // Faces over 31 characters are cut; the zeroed record keeps the terminating NUL.
  face.copy(record.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&record);
}

// The stock font is made for the system DPI.
HFONT GuiFont() {
  HFONT stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (WindowScale() == static_cast<int>(SystemDpi())) return stock;
  if (!g_guiFont) {
    LOGFONTW record{};
    // If the stock font cannot be read, it is used unscaled.
    if (GetObjectW(stock, sizeof record, &record) != sizeof record) return stock;
    record.lfHeight = ScaleBetween(record.lfHeight, static_cast<int>(SystemDpi()), WindowScale());
    g_guiFont.reset(CreateFontIndirectW(&record));
  }
  return g_guiFont ? g_guiFont.get() : stock;
}

}  // namespace

HFONT FontFor(const FontDefinition* font) {
  if (font == nullptr) return GuiFont();
  for (auto& [key, handle] : g_fonts) {
    if (key == font) return handle.get();
    // Slots are only filled in order and emptied all at once, so the first empty slot ends the
    // search.
    if (key == nullptr) {
      key = font;
      handle.reset(MakeFont(*font));
      return handle.get();
    }
  }
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HBRUSH BrushFor(ColorValue colour) {
  for (auto& [key, handle] : g_brushes) {
    if (handle && key == colour) return handle.get();
    if (!handle) {
      key = colour;
      handle.reset(CreateSolidBrush(ToColorRef(colour)));
      return handle.get();
    }
  }
  return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

void TakeFonts() {
  // Fonts taken by an earlier change and not yet deleted go first.
  DeleteTakenFonts();
  std::size_t next = 0;
  for (auto& [key, handle] : g_fonts) {
    g_taken[next++] = std::move(handle);
    key = nullptr;
  }
  g_taken[next] = std::move(g_guiFont);
}

void DeleteTakenFonts() {
  for (OwnedFont& font : g_taken) font.reset();
}

void ReleaseGdiCache() {
  DeleteTakenFonts();
  g_guiFont.reset();
  for (auto& [key, handle] : g_fonts) {
    key = nullptr;
    handle.reset();
  }
  for (auto& [key, handle] : g_brushes) {
    key = 0;
    handle.reset();
  }
}

}  // namespace quorvel
