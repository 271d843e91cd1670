#include "window/definition/details_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quorvel {
namespace {

using Shape = DetailsPartShape;

// The pane as it is for a colour: the large swatch, two shown notations, the
// contrast lines (two), nine steps, five turns, then three more notations of
// which the middle one is greyed (a bad template).
std::vector<DetailsPart> ColourPane() {
  std::vector<DetailsPart> parts{{Shape::Header, false}, {Shape::Heading, false}};
  for (int i = 0; i < 2; ++i) parts.push_back({Shape::Row, true});
  parts.push_back({Shape::Heading, false});
  for (int i = 0; i < 2; ++i) parts.push_back({Shape::TallRow, true});
  parts.push_back({Shape::Heading, false});
  for (int i = 0; i < 9; ++i) parts.push_back({Shape::Swatch, true});
  parts.push_back({Shape::Heading, false});
  for (int i = 0; i < 5; ++i) parts.push_back({Shape::Swatch, true});
  parts.push_back({Shape::Heading, false});
  parts.push_back({Shape::Row, true});
  parts.push_back({Shape::Row, false});
  parts.push_back({Shape::Row, true});
  return parts;
}
// Their indices.
constexpr std::size_t kFirstRow = 2, kFirstContrast = 5, kFirstStep = 8, kMiddleStep = 12,
                      kLastStep = 16, kFirstTurn = 18, kLastTurn = 22, kMoreRow = 24,
                      kGreyedRow = 25, kLastRow = 26;

bool Overlap(const GridBox& a, const GridBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// At each DPI, and in a pane too narrow for full-sized swatches: every part
// inside the margins, none over another, each below the one before unless in
// the same strip; the strips share one size; the sizes scale.
TEST(DetailsLayout, PartsFitTheWidthWithoutOverlapsAtEachDpi) {
  struct Case {
    int dpi, width, line;
    int swatch;  // the strips' swatch side
  };
  const Case cases[] = {
      {96, 283, 15, 27},                      // (283 - 2 * 8 margins - 8 * 3 gaps) / 9 steps
      {144, 425, 22, 40},                     // gaps of 5
      {192, 566, 30, 54}, {96, 600, 15, 32},  // wide: the cap
      {96, 40, 15, 1},                        // too narrow for anything: a pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi * 10000 + c.width);
    const DetailsLayout layout(ColourPane(), c.width, c.dpi, c.line);
    const int margin = c.dpi / 12;
    EXPECT_EQ(layout.Margin(), margin);
    EXPECT_EQ(layout.Box(0), (GridBox{margin, margin, c.width - margin, margin + c.dpi * 2 / 3}))
        << "the large swatch's row";
    if (c.width > 100) {
      EXPECT_EQ(layout.Box(kFirstRow).bottom - layout.Box(kFirstRow).top,
                c.line + 2 * (c.dpi / 24));
      EXPECT_EQ(layout.Box(kFirstContrast).bottom - layout.Box(kFirstContrast).top,
                2 * c.line + 2 * (c.dpi / 24));
    }
    for (std::size_t i : {kFirstStep, kLastStep, kFirstTurn, kLastTurn}) {
      EXPECT_EQ(layout.Box(i).right - layout.Box(i).left, c.swatch) << i;
      EXPECT_EQ(layout.Box(i).bottom - layout.Box(i).top, c.swatch) << i;
    }
    EXPECT_EQ(layout.Box(kFirstStep).left, margin);
    EXPECT_EQ(layout.Box(kFirstTurn).left, margin) << "a strip starts a line of its own";
    for (std::size_t i = 0; i < layout.Count(); ++i) {
      const GridBox& box = layout.Box(i);
      if (c.width > 100) {
        EXPECT_GE(box.left, margin) << i;
        EXPECT_LE(box.right, c.width - margin) << i;
      }
      EXPECT_GT(box.bottom, box.top) << i;
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_FALSE(Overlap(box, layout.Box(j))) << i << " " << j;
      if (i > 0 && !(i > kFirstStep && i <= kLastStep) && !(i > kFirstTurn && i <= kLastTurn)) {
        EXPECT_GE(box.top, layout.Box(i - 1).bottom) << i;
      }
    }
    EXPECT_EQ(layout.ContentHeight(), layout.Box(kLastRow).bottom + margin);
  }
}

// Labelled swatches (the hue turns) keep the strips' swatch side, share
// their strip's width, capped, and have a line under them; a part after the
// strip starts below the labels.
TEST(DetailsLayout, LabelledSwatchesShareTheirStripWithALineUnderEach) {
  std::vector<DetailsPart> parts;
  for (int i = 0; i < 9; ++i) parts.push_back({Shape::Swatch, true});
  parts.push_back({Shape::Heading, false});
  for (int i = 0; i < 5; ++i) parts.push_back({Shape::LabelledSwatch, true});
  parts.push_back({Shape::Row, true});
  struct Case {
    int width, cell;
  };
  // 27-pixel swatches from the nine; (283 - 16 - 4 * 3) / 5 = 51; wide: the cap of 72.
  for (const Case c : {Case{283, 51}, Case{600, 72}}) {
    SCOPED_TRACE(c.width);
    const DetailsLayout layout(parts, c.width, 96, 15);
    const int swatch = layout.Box(0).right - layout.Box(0).left;
    const GridBox& first = layout.Box(10);
    for (std::size_t i = 10; i < 15; ++i) {
      const GridBox& box = layout.Box(i);
      EXPECT_EQ(box.left, 8 + static_cast<int>(i - 10) * (c.cell + 3)) << i;
      EXPECT_EQ(box.right - box.left, c.cell) << i;
      EXPECT_EQ(box.top, first.top) << i;
      EXPECT_EQ(box.bottom - box.top, swatch + 15) << i;
    }
    EXPECT_LE(layout.Box(14).right, c.width - 8);
    EXPECT_EQ(layout.Box(15).top, first.bottom);
  }
}

TEST(DetailsLayout, NothingChosenIsOneLineOfTwo) {
  const DetailsLayout layout({{Shape::Empty, false}}, 300, 96, 15);
  EXPECT_EQ(layout.Box(0), (GridBox{8, 8, 292, 38}));
  EXPECT_EQ(layout.ContentHeight(), 46);
  EXPECT_EQ(layout.FirstFocusable(), std::nullopt);
  EXPECT_EQ(layout.Navigate(0, DetailsKey::Next), 0u);
  EXPECT_EQ(layout.ClampScroll(50, 20), 26);
}

// A point falls in the part whose box holds it, in content pixels; between
// parts, in the margins and below the last, in none.
TEST(DetailsLayout, PartAtFindsThePartUnderAPoint) {
  const DetailsLayout layout(ColourPane(), 283, 96, 15);
  for (std::size_t i = 0; i < layout.Count(); ++i) {
    const GridBox& box = layout.Box(i);
    EXPECT_EQ(layout.PartAt((box.left + box.right) / 2, (box.top + box.bottom) / 2), i);
    EXPECT_EQ(layout.PartAt(box.left, box.top), i);
    EXPECT_NE(layout.PartAt(box.right, box.top), i);
    EXPECT_NE(layout.PartAt(box.left, box.bottom), i);
  }
  const GridBox& step = layout.Box(kFirstStep);
  EXPECT_EQ(layout.PartAt(step.right + 1, step.top + 1), std::nullopt) << "between two steps";
  EXPECT_EQ(layout.PartAt(2, 20), std::nullopt) << "the margin";
  EXPECT_EQ(layout.PartAt(100, layout.ContentHeight() - 1), std::nullopt);
  EXPECT_EQ(layout.PartAt(-1, 20), std::nullopt);
}

// The scroll stays inside the content; showing a part moves it the least that
// shows the part whole with the margin around it.
TEST(DetailsLayout, ScrollShowsAPartWholeMovingTheLeast) {
  const DetailsLayout layout(ColourPane(), 283, 96, 15);
  const int client = 200;
  const int most = layout.ContentHeight() - client;
  EXPECT_EQ(layout.ClampScroll(-5, client), 0);
  EXPECT_EQ(layout.ClampScroll(most + 5, client), most);
  EXPECT_EQ(layout.ClampScroll(40, 10000), 0) << "all shown: no scroll";

  const GridBox& turn = layout.Box(kFirstTurn);
  EXPECT_EQ(layout.ScrollShowing(kFirstTurn, 0, client), turn.bottom + 8 - client) << "below";
  EXPECT_EQ(layout.ScrollShowing(kFirstRow, most, client), layout.Box(kFirstRow).top - 8)
      << "above";
  const int shown = turn.bottom + 8 - client + 10;
  EXPECT_EQ(layout.ScrollShowing(kFirstTurn, shown, client), shown) << "in sight: stays";
  EXPECT_EQ(layout.ScrollShowing(kLastRow, 0, client), most) << "the last: to the end";
  // A part taller than the client shows its top.
  EXPECT_EQ(layout.ScrollShowing(kFirstContrast, 0, 20), layout.Box(kFirstContrast).top - 8);
}

// Where the keys go: along the parts they stop on, past the headings, the
// large swatch and a greyed row; to the ends of a section; to the sections
// before and after; nowhere past the ends.
TEST(DetailsLayout, KeysMoveBetweenThePartsTheyStopOn) {
  const DetailsLayout layout(ColourPane(), 283, 96, 15);
  EXPECT_EQ(layout.FirstFocusable(), kFirstRow);
  struct Case {
    std::size_t from;
    DetailsKey key;
    std::size_t to;
  };
  const Case cases[] = {
      {kFirstRow, DetailsKey::Next, kFirstRow + 1},
      {kFirstRow + 1, DetailsKey::Next, kFirstContrast},  // past a heading
      {kFirstContrast, DetailsKey::Previous, kFirstRow + 1},
      {kFirstRow, DetailsKey::Previous, kFirstRow},  // the first stays
      {kLastStep, DetailsKey::Next, kFirstTurn},
      {kMoreRow, DetailsKey::Next, kLastRow},  // past the greyed row
      {kLastRow, DetailsKey::Previous, kMoreRow},
      {kLastRow, DetailsKey::Next, kLastRow},    // the last stays
      {kGreyedRow, DetailsKey::Next, kLastRow},  // from a part the keys do not stop on
      {0, DetailsKey::Next, kFirstRow},
      {kMiddleStep, DetailsKey::SectionStart, kFirstStep},
      {kMiddleStep, DetailsKey::SectionEnd, kLastStep},
      {kLastRow, DetailsKey::SectionStart, kMoreRow},
      {kMoreRow, DetailsKey::SectionEnd, kLastRow},
      {kMiddleStep, DetailsKey::NextSection, kFirstTurn},
      {kMiddleStep, DetailsKey::PreviousSection, kFirstContrast},
      {kFirstContrast + 1, DetailsKey::PreviousSection, kFirstRow},
      {kFirstRow, DetailsKey::PreviousSection, kFirstRow},  // no section before
      {kMoreRow, DetailsKey::NextSection, kMoreRow},        // none after
      {kMiddleStep, DetailsKey::First, kFirstRow},
      {kMiddleStep, DetailsKey::Last, kLastRow},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layout.Navigate(c.from, c.key), c.to) << c.from << " key " << static_cast<int>(c.key);
  }
  // A section with no part to stop on is passed over.
  std::vector<DetailsPart> parts{{Shape::Heading, false}, {Shape::Row, true},
                                 {Shape::Heading, false}, {Shape::Row, false},
                                 {Shape::Heading, false}, {Shape::Row, true}};
  const DetailsLayout skipping(parts, 300, 96, 15);
  EXPECT_EQ(skipping.Navigate(1, DetailsKey::NextSection), 5u);
  EXPECT_EQ(skipping.Navigate(5, DetailsKey::PreviousSection), 1u);
  EXPECT_EQ(skipping.SectionOf(3), 2);
}

}  // namespace
}  // namespace quorvel
