// ColorPicker: the colour swatch with its drop-down palette. A colour written
// by the program repaints at once and never raises event 0; a colour chosen
// in the drop-down does.
#pragma once

#include <array>

#include "window/controls/control.h"

namespace quorvel {

class ColorPicker final : public Control {
 public:
  ColorPicker(const ControlDefinition& definition, WindowScale& scale);
  void Create(HWND parent, int id) override;

  // Property 8.
  ColorValue Colour() const { return colour_; }
  void SetColour(ColorValue colour);
  // True while the drop-down (or the colour dialog behind it) waits for a choice.
  bool DropDownOpen() const { return dropDownOpen_; }

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Paint();
  void Draw(HDC dc);
  // Shows the palette under the swatch and runs it until a choice or a cancel.
  void OpenDropDown();
  // A choice: the swatch takes the colour, then event 0 runs.
  void Choose(ColorValue colour);
  // A cancel: the swatch shows the colour it had when the drop-down opened.
  void Cancel(ColorValue remembered);

  ColorValue colour_;
  bool pressed_ = false;
  bool dropDownOpen_ = false;
  // The colour dialog's custom colours, kept from one opening to the next.
  std::array<COLORREF, 16> customColours_;
};

}  // namespace quorvel
