#include "window/controls/gdi_cache.h"

#include <array>
#include <utility>

#include "platform/text_conversion.h"
#include "window/controls/control.h"

namespace quorvel {
namespace {

// The definition uses four fonts and three background colours.
std::array<std::pair<const FontDefinition*, HFONT>, 8> g_fonts{};
std::array<std::pair<ColorValue, HBRUSH>, 8> g_brushes{};

HFONT MakeFont(const FontDefinition& font) {
  LOGFONTW record{};
  record.lfHeight = font.height;
  record.lfWeight = font.weight;
  record.lfCharSet = DEFAULT_CHARSET;
  record.lfQuality = PROOF_QUALITY;
  const std::wstring face = WideFromGbk(font.face);
  face.copy(record.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&record);
}

}  // namespace

HFONT FontFor(const FontDefinition* font) {
  if (font == nullptr) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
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

void ReleaseGdiCache() {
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
