#include "window/definition/loupe_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quorvel::loupe {
namespace {

constexpr std::uint32_t kLight = 0xE0E0E0, kDark = 0x202020;

struct Drawn {
  Metrics m;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[y * m.width + x]; }
};

constexpr std::uint32_t kUndrawn = 0xABCDEF;  // a colour the picture never uses

Drawn Draw(int dpi, const std::uint32_t* block, bool withTextBand = true, int averagedSide = 1) {
  Drawn drawn{MetricsFor(dpi), {}};
  drawn.pixels.assign(static_cast<std::size_t>(drawn.m.width) * drawn.m.height, kUndrawn);
  DrawPicture(drawn.m, block, drawn.pixels.data(), withTextBand, averagedSide);
  return drawn;
}

// Each square a colour of its own: light on the left half, dark on the right.
std::vector<std::uint32_t> DistinctBlock() {
  std::vector<std::uint32_t> block(kSide * kSide);
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      const std::uint32_t base = column < kCentre ? 0xC0C0C0 : 0x101010;
      block[row * kSide + column] = base + static_cast<std::uint32_t>(row * 3 + column);
    }
  }
  return block;
}

bool NextToCentre(int column, int row) {
  return column >= kCentre - 1 && column <= kCentre + 1 && row >= kCentre - 1 && row <= kCentre + 1;
}

constexpr int kDpis[] = {96, 120, 144, 168, 192, 288};

TEST(LoupePicture, EverySquareShowsItsPixelExactly) {
  const std::vector<std::uint32_t> block = DistinctBlock();
  for (int dpi : kDpis) {
    const Drawn d = Draw(dpi, block.data());
    for (int row = 0; row < kSide; ++row) {
      for (int column = 0; column < kSide; ++column) {
        Rect r = SquareRect(d.m, column, row);
        // The rings around the centre reach one line into its neighbours.
        if (NextToCentre(column, row) && !(column == kCentre && row == kCentre)) {
          r = {r.left + d.m.line, r.top + d.m.line, r.right - d.m.line, r.bottom - d.m.line};
        }
        for (int y = r.top; y < r.bottom; ++y) {
          for (int x = r.left; x < r.right; ++x) {
            ASSERT_EQ(d.At(x, y), block[row * kSide + column])
                << "square " << column << "," << row << " at (" << x << "," << y << "), dpi "
                << dpi;
          }
        }
      }
    }
  }
}

TEST(LoupePicture, GridLinesStandOutAgainstTheSquaresTheySeparate) {
  const std::vector<std::uint32_t> block = DistinctBlock();
  for (int dpi : kDpis) {
    const Drawn d = Draw(dpi, block.data());
    // Every pixel of the line left of square (column, 1) and of the line above it.
    for (int column = 1; column < kSide; ++column) {
      const Rect square = SquareRect(d.m, column, 1);
      const Rect left = SquareRect(d.m, column - 1, 1);
      const int light = (column - 1 < kCentre) + (column < kCentre);  // of the two squares
      const std::uint32_t between = light == 2 ? kDarkLine : light == 0 ? kLightLine : 0;
      for (int x = left.right; x < square.left; ++x) {
        for (int y = square.top; y < square.bottom; ++y) {
          if (between != 0) {
            ASSERT_EQ(d.At(x, y), between) << "column line " << column << ", dpi " << dpi;
          } else {
            // Light beside dark: either grey, never a square's colour.
            ASSERT_TRUE(d.At(x, y) == kDarkLine || d.At(x, y) == kLightLine);
          }
        }
      }
      const std::uint32_t above = column < kCentre ? kDarkLine : kLightLine;
      for (int y = square.top - d.m.line; y < square.top; ++y) {
        for (int x = square.left; x < square.right; ++x)
          ASSERT_EQ(d.At(x, y), above) << "row line over square " << column << ", dpi " << dpi;
      }
    }
  }
}

TEST(LoupePicture, CentreIsRingedAgainstItsOwnColour) {
  struct Case {
    std::uint32_t centre, inner, outer;
  };
  const Case cases[] = {{kLight, kBlack, kWhite},
                        {kDark, kWhite, kBlack},
                        {0xFFFFFF, kBlack, kWhite},
                        {0x000000, kWhite, kBlack}};
  for (const Case& c : cases) {
    std::vector<std::uint32_t> block(kSide * kSide, c.centre);
    for (int dpi : kDpis) {
      const Drawn d = Draw(dpi, block.data());
      const Rect centre = SquareRect(d.m, kCentre, kCentre);
      const int middle = (centre.top + centre.bottom) / 2;
      for (int i = 1; i <= d.m.line; ++i) {
        EXPECT_EQ(d.At(centre.left - i, middle), c.inner) << dpi;
        EXPECT_EQ(d.At(centre.right - 1 + i, middle), c.inner) << dpi;
        EXPECT_EQ(d.At(centre.left - d.m.line - i, middle), c.outer) << dpi;
        EXPECT_EQ(d.At(centre.right - 1 + d.m.line + i, middle), c.outer) << dpi;
      }
      EXPECT_EQ(d.At(centre.left, middle), c.centre) << dpi;
      EXPECT_EQ(d.At(centre.right - 1, middle), c.centre) << dpi;
    }
  }
}

TEST(LoupePicture, FrameAndTextBandCoverTheRest) {
  const std::vector<std::uint32_t> block(kSide * kSide, kDark);
  for (int dpi : kDpis) {
    const Drawn d = Draw(dpi, block.data());
    for (int x = 0; x < d.m.width; ++x) {
      for (int y = 0; y < d.m.height; ++y) {
        const bool frame =
            x < d.m.line || y < d.m.line || x >= d.m.width - d.m.line || y >= d.m.height - d.m.line;
        if (frame) {
          ASSERT_EQ(d.At(x, y), kFrame) << x << "," << y << ", dpi " << dpi;
        } else if (y >= d.m.grid) {
          ASSERT_EQ(d.At(x, y), kTextBackground) << x << "," << y << ", dpi " << dpi;
        } else {
          ASSERT_NE(d.At(x, y), kUndrawn) << "undrawn at " << x << "," << y << ", dpi " << dpi;
        }
      }
    }
    const Rect band = TextBand(d.m);
    EXPECT_EQ(band.top, d.m.grid);
    const Rect name = NameBand(d.m);
    EXPECT_EQ(name.top, band.bottom);
    EXPECT_GE(name.bottom - name.top, d.m.fontHeight);
    EXPECT_EQ(name.bottom, d.m.height - d.m.line);
  }
}

// Redrawn without its band (the HTML code unchanged), the picture is the same
// above the band and leaves the band, text and all, as it was.
TEST(LoupePicture, WithoutTheBandOnlyTheRowsUnderTheGridAreLeftAlone) {
  const std::vector<std::uint32_t> block = DistinctBlock();
  for (int dpi : kDpis) {
    const Drawn whole = Draw(dpi, block.data());
    const Drawn grid = Draw(dpi, block.data(), false);
    for (int y = 0; y < whole.m.height; ++y) {
      for (int x = 0; x < whole.m.width; ++x) {
        if (y < whole.m.grid) {
          ASSERT_EQ(grid.At(x, y), whole.At(x, y)) << x << "," << y << ", dpi " << dpi;
        } else {
          ASSERT_EQ(grid.At(x, y), kUndrawn) << x << "," << y << ", dpi " << dpi;
        }
      }
    }
  }
}

// The averaged square's outline: on the grid lines around its squares, black
// against light squares and white against dark ones, with a ring of the other
// colour just outside; everything else drawn as without it.
TEST(LoupePicture, AveragedSquareIsOutlinedOnTheGridLinesAroundIt) {
  struct Case {
    const char* name;
    std::uint32_t inside, outside;  // the squares within the outline and beyond it
    std::uint32_t line, ring;       // the outline on the grid line, the ring outside it
  };
  // Against light on both sides black then white; against dark white then black.
  const Case cases[] = {{"light", kLight, kLight, kBlack, kWhite},
                        {"dark", kDark, kDark, kWhite, kBlack},
                        {"light in dark", 0xFFFFFF, 0x505050, kBlack, kWhite},
                        {"dark in light", 0x000000, 0xB0B0B0, kWhite, kBlack}};
  for (const Case& c : cases) {
    for (int side : {3, 5, 7, 9}) {
      const int first = kCentre - side / 2, last = kCentre + side / 2;
      std::vector<std::uint32_t> block(kSide * kSide, c.outside);
      for (int row = first; row <= last; ++row)
        for (int column = first; column <= last; ++column) block[row * kSide + column] = c.inside;
      for (int dpi : kDpis) {
        SCOPED_TRACE(testing::Message() << c.name << ", side " << side << ", dpi " << dpi);
        const Drawn d = Draw(dpi, block.data(), true, side);
        const Drawn plain = Draw(dpi, block.data());
        const Rect inner{SquareRect(d.m, first, first).left, SquareRect(d.m, first, first).top,
                         SquareRect(d.m, last, last).right, SquareRect(d.m, last, last).bottom};
        const int line = d.m.line;
        // Along each side, the middle of every square it passes.
        for (int i = first; i <= last; ++i) {
          const Rect square = SquareRect(d.m, i, i);
          const int x = (square.left + square.right) / 2, y = (square.top + square.bottom) / 2;
          for (int k = 1; k <= line; ++k) {
            ASSERT_EQ(d.At(x, inner.top - k), c.line) << "top, square " << i;
            ASSERT_EQ(d.At(x, inner.bottom - 1 + k), c.line) << "bottom, square " << i;
            ASSERT_EQ(d.At(inner.left - k, y), c.line) << "left, square " << i;
            ASSERT_EQ(d.At(inner.right - 1 + k, y), c.line) << "right, square " << i;
            if (side < kSide) {
              ASSERT_EQ(d.At(x, inner.top - line - k), c.ring) << "ring top, square " << i;
              ASSERT_EQ(d.At(inner.left - line - k, y), c.ring) << "ring left, square " << i;
            }
          }
        }
        // The corners are closed (each against the four squares it touches).
        for (const std::uint32_t corner :
             {d.At(inner.left - 1, inner.top - 1), d.At(inner.right, inner.bottom)})
          ASSERT_TRUE(corner == kBlack || corner == kWhite) << std::hex << corner;
        // Nothing else changes: the squares inside, and all beyond the ring.
        for (int y = 0; y < d.m.height; ++y) {
          for (int x = 0; x < d.m.width; ++x) {
            const bool inOutline = x >= inner.left - 2 * line && x < inner.right + 2 * line &&
                                   y >= inner.top - 2 * line && y < inner.bottom + 2 * line;
            const bool insideIt =
                x >= inner.left && x < inner.right && y >= inner.top && y < inner.bottom;
            if (!inOutline || insideIt) {
              ASSERT_EQ(d.At(x, y), plain.At(x, y)) << "at " << x << "," << y;
            }
          }
        }
      }
    }
  }
}

// Side 1 is the centre pixel alone: no outline; an even side counts as the
// odd one above it, and a side beyond the block as the block.
TEST(LoupePicture, AveragedSideOneDrawsNoOutlineAndOthersAreMadeOddWithinTheBlock) {
  const std::vector<std::uint32_t> block = DistinctBlock();
  const Drawn plain = Draw(96, block.data());
  EXPECT_EQ(Draw(96, block.data(), true, 1).pixels, plain.pixels);
  EXPECT_EQ(Draw(96, block.data(), true, 0).pixels, plain.pixels);
  EXPECT_EQ(Draw(96, block.data(), true, 4).pixels, Draw(96, block.data(), true, 5).pixels);
  EXPECT_EQ(AveragedSide(-3), 1);
  EXPECT_EQ(AveragedSide(6), 7);
  EXPECT_EQ(AveragedSide(40), kSide);
}

}  // namespace
}  // namespace quorvel::loupe
