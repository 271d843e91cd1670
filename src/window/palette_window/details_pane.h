// The palette window's details of the chosen colour: a large swatch, every
// notation (the shown ones first), the contrast against the reference colour,
// white and black, and the colour's ramps (lighter and darker steps, and the
// hue turns). A click on a notation or a ramp swatch copies it; a ramp
// swatch can also be added to the chosen list.
//
// One window that draws all its parts itself (a child window per part costs
// more to paint than the whole pane): one Tab stop, the keys move between the
// parts, and screen readers see the parts through its own accessible object.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "colour/colour.h"
#include "platform/scoped_gdi.h"
#include "window/clipboard/colour_copy.h"
#include "window/definition/details_layout.h"

namespace quorvel {

class DetailsPaneAccessible;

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

  // A child window of the parent at `place` with one Tab stop; the arrows,
  // Home, End, Page Up and Page Down move between its parts.
  bool Create(HWND parent, int id, int dpi, DetailsPaneEvents* events, const RECT& place = {});
  HWND Window() const { return window_; }

  // The colour shown and its name; none: the pane says nothing is chosen.
  void Show(std::optional<ColorValue> colour, const std::wstring& name);
  // The settings changed (shown notations, default notation, templates,
  // contrast reference): made again for the same colour.
  void Refresh();
  void SetDpi(int dpi);
  // The swatch the keys are on (a ramp step or a turn), if they are on one.
  std::optional<ColorValue> FocusedSwatch() const;
  // Copies the part the keys are on, as Enter does.
  void CopyFocused();
  // The width the pane wants at its DPI; the height is the window's.
  int PreferredWidth() const { return PreferredWidthAt(dpi_); }
  static int PreferredWidthAt(int dpi);

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  friend class DetailsPaneAccessible;

  // What a part is: what it shows, and what a click or the keys do with it.
  enum class PartKind { Header, Empty, Heading, Notation, Contrast, Ramp, Turn };
  struct Part {
    PartKind kind = PartKind::Notation;
    bool enabled = true;    // false: a bad template, shown greyed with its reason
    std::wstring label;     // drawn first: the notation's name, what is compared
    std::wstring value;     // drawn after it: the text it copies, a reason, an HTML code
    Text copies;            // what a click puts on the clipboard; empty: nothing
    ColorValue colour = 0;  // the colour the copy was made from; a swatch's colour
    bool intoHistory = true;
    bool middle = false;               // the ramp's step that is the colour itself
    std::optional<ColorValue> swatch;  // a small square beside a contrast line
    std::wstring text;                 // its accessible name and its tip's first line
  };

  static bool Copyable(const Part& part);
  static bool IsSwatch(const Part& part);

  void MakeFonts();
  void MakeTip();
  void Fill();
  static std::vector<CopyFormat> NotationsInOrder(std::size_t& shown);
  void AddHeading(int group);
  void AddNotations(const std::vector<CopyFormat>& formats, std::size_t from, std::size_t to,
                    int group);
  void AddContrast();
  void AddRamps();
  void Layout();
  // A part's box in client pixels, under the scroll.
  RECT PartRect(std::size_t index) const;
  std::optional<std::size_t> PartAtClient(POINT at) const;
  void InvalidatePart(std::optional<std::size_t> index);
  void ScrollTo(int position);
  void FocusPart(std::size_t index);
  void Activate(std::size_t index);
  void AskToAdd(std::size_t index);
  void ContextMenu(std::optional<std::size_t> index, POINT screen);
  bool OnKey(WPARAM key, LPARAM flags);
  LRESULT DialogCode(const MSG* message) const;
  void OnMouseMove(POINT at);
  void ForgetHover();
  std::wstring TipText(std::size_t index) const;
  LRESULT AccessibleObject(WPARAM flags, LPARAM objectId);

  void Paint(HDC target, const RECT& area);
  void DrawPart(HDC dc, std::size_t index, bool focused);
  void DrawHeader(HDC dc, const RECT& area);
  void DrawRow(HDC dc, RECT area, const Part& part, bool focused, bool pressed);
  void DrawSwatch(HDC dc, RECT area, const Part& part, bool focused);
  int Scaled(int length) const { return MulDiv(length, dpi_, 96); }

  HWND window_ = nullptr;
  DetailsPaneEvents* events_ = nullptr;
  std::optional<ColorValue> colour_;
  std::wstring name_;
  std::wstring code_;  // the colour's HTML code
  int dpi_ = 96;

  std::vector<Part> parts_;  // in their order on the pane
  DetailsLayout layout_{{}, 0, 96, 1};
  int scroll_ = 0;
  std::array<int, 3> scrollBar_{-1, -1, -1};  // the bar's maximum, page and place as last set
  std::optional<std::size_t> focused_;        // the part the keys act on
  std::optional<std::size_t> pressed_;        // the part the left button went down on
  std::optional<std::size_t> hovered_;        // the part the tip is about

  OwnedFont font_;      // the system's message font at the pane's DPI
  OwnedFont boldFont_;  // the same, bold: headings and the colour's name
  int lineHeight_ = 16;
  BackBuffer buffer_;  // painted into, then copied to the window in one go

  HWND tip_ = nullptr;
  std::wstring tipText_;  // what the tip last asked for shows, kept while it shows
  DetailsPaneAccessible* accessible_ = nullptr;
};

}  // namespace quorvel
