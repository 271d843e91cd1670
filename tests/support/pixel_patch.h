// A window whose every pixel has its own colour, for checking what a
// magnified view shows square by square.
#pragma once

#include <windows.h>

#include <string>

namespace quorvel::testing {

// "#RRGGBB" of a colour, as the HTML readout writes it.
std::string HtmlOf(COLORREF colour);
// True when the two rectangles share a pixel.
bool RectsMeet(const RECT& a, const RECT& b);

class PixelPatch {
 public:
  // A top-most popup of the given size at the given place, never activated;
  // ready once the screen shows it.
  PixelPatch(POINT topLeft, int width, int height);
  ~PixelPatch();
  PixelPatch(const PixelPatch&) = delete;
  PixelPatch& operator=(const PixelPatch&) = delete;

  // The colour of the patch's pixel (column, row); neighbours differ in every channel.
  static COLORREF ColourAt(int column, int row);
  // The colour the patch shows at a screen point inside it.
  COLORREF ColourAtScreen(POINT at) const {
    return ColourAt(at.x - place_.left, at.y - place_.top);
  }
  RECT Place() const { return place_; }
  POINT Centre() const {
    return {(place_.left + place_.right) / 2, (place_.top + place_.bottom) / 2};
  }
  HWND Handle() const { return handle_; }

 private:
  HWND handle_ = nullptr;
  RECT place_;
};

}  // namespace quorvel::testing
