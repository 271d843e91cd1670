// The floor: a window of the same make-up as the program's readouts (seven
// labels and a swatch on a layered 520x397 window) whose tick makes the same
// Windows calls plainly. What the program costs beyond this is its own.
#pragma once

#include <windows.h>

namespace bench {

class FloorWindow {
 public:
  // Made shown, at the given top-left corner of the screen.
  FloorWindow(int left, int top);
  ~FloorWindow();
  FloorWindow(const FloorWindow&) = delete;
  FloorWindow& operator=(const FloorWindow&) = delete;

  HWND Handle() const { return window_; }
  // One sample: three pointer reads, one pixel, seven label texts, one swatch repaint.
  void Tick();
  // The label that shows the colour value, for checking what was sampled.
  HWND ValueLabel() const { return labels_[6]; }
  HWND HtmlLabel() const { return labels_[5]; }

 private:
  static LRESULT CALLBACK SwatchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  HWND labels_[7] = {};  // X, Y, red, green, blue, HTML code, colour value
  HWND swatch_ = nullptr;
  HFONT font_ = nullptr;
  COLORREF colour_ = 0;
};

}  // namespace bench
