// The palette window's details of the chosen colour: a large swatch, every
// notation (the shown ones first), the contrast against the reference colour,
// white and black, and the colour's ramps (lighter and darker steps, and the
// hue turns). A click on a notation or a ramp swatch copies it; a ramp
// swatch can also be added to the chosen list.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "colour/colour.h"

namespace quorvel {

class DetailsPaneEvents {
 public:
  virtual ~DetailsPaneEvents() = default;
  // A ramp or turn swatch the user asked to add to the chosen list.
  virtual void AddAsked(ColorValue colour) = 0;
};

class DetailsPane {
 public:
  DetailsPane() = default;
  ~DetailsPane();
  DetailsPane(const DetailsPane&) = delete;
  DetailsPane& operator=(const DetailsPane&) = delete;

  // A child window of the parent; its parts are in the Tab order.
  bool Create(HWND parent, int id, int dpi, DetailsPaneEvents* events);
  HWND Window() const { return window_; }

  // The colour shown and its name; none: the pane says nothing is chosen.
  void Show(std::optional<ColorValue> colour, const std::wstring& name);
  // The settings changed (shown notations, default notation, templates,
  // contrast reference): made again for the same colour.
  void Refresh();
  void SetDpi(int dpi);
  // The width the pane wants at its DPI; the height is the window's.
  int PreferredWidth() const;

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  HWND window_ = nullptr;
  DetailsPaneEvents* events_ = nullptr;
  std::optional<ColorValue> colour_;
  std::wstring name_;
  int dpi_ = 96;
  // The implementation adds its own members here.
};

}  // namespace quorvel
