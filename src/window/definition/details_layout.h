// Where the details pane's parts lie: one column of the large swatch, section
// headings, rows and strips of swatches, scrolled by pixels; which part a
// point falls in, how far to scroll to show one, and where the keys move.
// Plain arithmetic in pixels, apart from any window. Portable.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "window/definition/swatch_grid_layout.h"

namespace quorvel {

// A part as far as its place and the keys go.
enum class DetailsPartShape {
  Header,   // the large swatch beside the name and the code
  Empty,    // the line that says nothing is chosen: two lines high
  Heading,  // a section's title; each heading starts a section
  Row,      // one line with padding: a notation
  TallRow,  // two lines with padding: a contrast line and its verdicts
  Swatch,   // a ramp step or a turn; swatches next to each other share a strip
  // A swatch with a line under it that says what it is (a hue turn): as
  // large as the strips' swatches, in a cell as wide as its strip allows.
  LabelledSwatch,
};

struct DetailsPart {
  DetailsPartShape shape = DetailsPartShape::Row;
  bool focusable = false;  // the keys stop on it
};

// What the keys ask for: the previous or next part the keys stop on, the
// first or last one of the section, the first of the section before or after,
// the first or last of all.
enum class DetailsKey {
  Previous,
  Next,
  SectionStart,
  SectionEnd,
  PreviousSection,
  NextSection,
  First,
  Last
};

class DetailsLayout {
 public:
  // The parts in their order for a client `width` wide at `dpi`, in a font
  // whose line is lineHeight pixels high.
  DetailsLayout(std::vector<DetailsPart> parts, int width, int dpi, int lineHeight);

  std::size_t Count() const { return parts_.size(); }
  // In content pixels: before the scroll.
  const GridBox& Box(std::size_t index) const { return boxes_[index]; }
  int ContentHeight() const { return contentHeight_; }
  // The margin around the content.
  int Margin() const { return margin_; }

  int ClampScroll(int scroll, int clientHeight) const;
  // The scroll nearest to `scroll` that shows the part whole with a margin
  // around it (its top when it is taller than the client).
  int ScrollShowing(std::size_t index, int scroll, int clientHeight) const;
  // The part whose box holds the content point.
  std::optional<std::size_t> PartAt(int x, int y) const;

  // The section a part belongs to: the headings before it.
  int SectionOf(std::size_t index) const;
  // Where a key moves from a part; the part itself where there is nowhere to
  // go. From a part the keys do not stop on, the nearest one that way.
  std::size_t Navigate(std::size_t from, DetailsKey key) const;
  std::optional<std::size_t> FirstFocusable() const;

 private:
  std::vector<DetailsPart> parts_;
  std::vector<GridBox> boxes_;
  std::vector<int> sections_;
  int margin_ = 0;
  int contentHeight_ = 0;
};

}  // namespace quorvel
