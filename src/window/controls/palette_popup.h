// The swatch's drop-down: the palette's cells and the "其它颜色..." button in a
// pop-up under the swatch, run modally until the user chooses or cancels.
#pragma once

#include <windows.h>

#include <array>

#include "window/class_names.h"
#include "window/definition/palette.h"
#include "window/definition/palette_layout.h"

namespace quorvel {

class WindowScale;

// The pop-up's geometry in the window system's own rectangles.
struct PaletteLayout : PaletteGeometry {
  RECT Cell(int index) const { return Rect(CellBox(index)); }
  RECT Button() const { return Rect(ButtonBox()); }
  RECT Entry(int entry) const { return Rect(EntryBox(entry)); }
  SIZE Size() const { return {Width(), Height()}; }
  int HitTest(POINT at) const { return EntryAt(at.x, at.y); }

 private:
  static RECT Rect(const PaletteBox& box) { return {box.left, box.top, box.right, box.bottom}; }
};

// The layout for the current system metrics and the pop-up's font, at the
// window's DPI.
PaletteLayout MakePaletteLayout(WindowScale& scale);

struct PaletteOutcome {
  bool chosen = false;
  ColorValue colour = 0;
};

class PalettePopup {
 public:
  // Shows the pop-up at the swatch's bottom-left corner and takes the capture.
  // The scale and the colour dialog's custom colours are the swatch's, which
  // outlives the pop-up.
  PalettePopup(HWND swatch, ColorValue remembered, WindowScale& scale,
               std::array<COLORREF, 16>& customColours);
  // Destroys the pop-up if it still exists.
  ~PalettePopup();
  PalettePopup(const PalettePopup&) = delete;
  PalettePopup& operator=(const PalettePopup&) = delete;

  // Dispatches the thread's messages until a choice or a cancel. The pop-up
  // stays on screen afterwards, so the chosen colour's handler runs under it.
  PaletteOutcome Run();

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  enum class State { Open, Chosen, Cancelled };

  void AddTooltips();
  void Paint();
  void DrawEntries(HDC dc) const;
  void SetHighlight(int entry);
  void OnKey(WPARAM key);
  void OnRelease(POINT at);
  // Takes the highlighted entry, or the remembered colour when there is none.
  void Take();
  void AskSystemDialog();
  void Finish(State state, ColorValue colour);

  HWND swatch_;
  HWND owner_;
  WindowScale& scale_;
  std::array<COLORREF, 16>& customColours_;
  ColorValue remembered_;
  int current_;  // the entry marked as holding the remembered colour
  int highlight_ = kNoEntry;
  // Up and down through the button come back to the column they left from.
  int buttonColumn_ = 0;
  PaletteLayout layout_;
  HWND window_ = nullptr;
  HWND tooltip_ = nullptr;
  State state_ = State::Open;
  ColorValue chosen_ = 0;
  bool inDialog_ = false;
};

}  // namespace quorvel
