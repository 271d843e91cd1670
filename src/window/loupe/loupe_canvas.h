// The loupe's picture: a DIB section as big as its window, holding the
// magnified block, the HTML code and the colour's name under it, painted into
// the window as is.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>

#include "colour/colour.h"
#include "platform/scoped_gdi.h"
#include "window/definition/loupe_layout.h"

namespace quorvel {

// What the loupe shows.
struct LoupePicture {
  static constexpr int kPixels = loupe::kSide * loupe::kSide;
  std::array<std::uint32_t, kPixels> pixels{};  // the block, 0x00RRGGBB, row by row
  int averagedSide = 1;                         // the square outlined in the grid
  // What the readouts show (0x00RRGGBB): the centre pixel, or the mean of
  // the averaged square; the code under the picture is its HTML code.
  std::uint32_t colour = 0;
  // False: the colour is one the user entered, not the centre's; the code
  // line says so.
  bool fromScreen = true;

  bool operator==(const LoupePicture&) const = default;
};

// The picture for one DPI, made again only when the DPI changes. The GDI
// members go in reverse order: the font is selected out before it is
// deleted, and both before the DC goes.
class LoupeCanvas {
 public:
  explicit LoupeCanvas(int dpi);
  LoupeCanvas(const LoupeCanvas&) = delete;
  LoupeCanvas& operator=(const LoupeCanvas&) = delete;

  bool Valid() const { return dib_ && dib_.bits() != nullptr; }
  int Dpi() const { return dpi_; }

  // Draws the picture unless it shows it already; true when it changed.
  bool Draw(const LoupePicture& picture);
  void PaintTo(HDC target) const;

 private:
  void DrawCode(std::uint32_t colour, bool fromScreen);
  // The CSS keyword or the nearest listed name, under the code.
  void DrawName(ColorValue colour);

  int dpi_;
  loupe::Metrics metrics_;
  MemoryBitmap dib_;
  OwnedFont font_;
  ScopedSelectObject fontSelected_;
  std::optional<LoupePicture> shown_;
};

}  // namespace quorvel
