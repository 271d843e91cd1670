// The palette window's details of the chosen colour: a large swatch, every
// notation (the shown ones first), the contrast against the reference colour,
// white and black, and the colour's ramps (lighter and darker steps, and the
// hue turns). A click on a notation or a ramp swatch copies it; a ramp
// swatch can also be added to the chosen list.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "colour/colour.h"
#include "platform/scoped_gdi.h"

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

  // One of the pane's own child windows and what it shows and does.
  enum class PartKind { Notation, Contrast, Ramp, Turn };
  struct Part {
    HWND window = nullptr;
    PartKind kind = PartKind::Notation;
    // What the arrows walk and Tab enters as one: the notations shown, the
    // contrast lines, the ramp, the turns, the other notations.
    int group = 0;
    bool used = false;      // shown for this colour; the spare rows are hidden
    std::wstring label;     // drawn first: the notation's name, what is compared
    std::wstring value;     // drawn after it: the text it copies, or a bad template's reason
    Text copies;            // what a click puts on the clipboard; empty: nothing
    ColorValue colour = 0;  // the colour the copy was made from; a swatch's colour
    bool intoHistory = true;
    bool middle = false;               // the ramp's step that is the colour itself
    std::optional<ColorValue> swatch;  // a small square beside a contrast line
    std::wstring text;                 // its window text: its accessible name
  };
  struct Placed {
    HWND window;
    RECT rect;  // in content coordinates, before the scroll
  };

  void MakeFonts();
  void MakeChildren();
  HWND MakeButton(int id);
  HWND MakeStatic(int id, DWORD style);
  void Fill();
  void FillNotations();
  void FillContrast();
  void FillRamps();
  void FixTabStop(int group);
  template <typename Visit>
  void ForEachPart(Visit visit);
  void Layout();
  std::vector<Placed> Arrange(int width, int& contentHeight) const;
  void Place();
  void ScrollTo(int position);
  void EnsureVisible(HWND child);
  Part* PartOf(HWND child);
  std::vector<Part*> GroupOf(const Part& part);
  void Activate(Part& part);
  void AskToAdd(const Part& part);
  void ContextMenu(HWND child, LPARAM at);
  bool PartKey(Part& part, WPARAM key);
  void Focused(Part& part);
  void Draw(const DRAWITEMSTRUCT& item);
  void DrawHeader(const DRAWITEMSTRUCT& item);
  void DrawRow(const DRAWITEMSTRUCT& item, const Part& part);
  void DrawSwatch(const DRAWITEMSTRUCT& item, const Part& part);
  std::wstring TipText(HWND child);
  int Scaled(int length) const { return MulDiv(length, dpi_, 96); }
  static LRESULT CALLBACK PartProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR data);

  OwnedFont font_;      // the system's message font at the pane's DPI
  OwnedFont boldFont_;  // the same, bold: headings and the colour's name
  int lineHeight_ = 16;
  HWND header_ = nullptr;  // the large swatch, the name and the HTML code
  std::wstring headerText_;
  HWND empty_ = nullptr;  // "nothing chosen"
  std::vector<HWND> headings_;
  std::vector<Part> notations_;  // grows to the most formats met; the rest hidden
  std::vector<Part> contrast_;   // against the reference, white and black
  std::vector<Part> ramp_;
  std::vector<Part> turns_;
  HWND tip_ = nullptr;
  std::wstring tipText_;        // what the tip last asked for shows, kept while it shows
  std::vector<Placed> placed_;  // the children shown, in Tab order
  std::vector<HWND> order_;     // where they were last put, under the scroll
  std::vector<RECT> at_;
  int scroll_ = 0;
  int contentHeight_ = 0;
  bool laying_ = false;
  bool layAgain_ = false;
};

}  // namespace quorvel
