#include "window/definition/loupe_picture.h"

#include <algorithm>
#include <cstring>

namespace quorvel::loupe {
namespace {

// The grid is a run of bands along each axis: line, square, line, ...,
// square, line. Band 2k is line k (between squares k-1 and k), band 2k+1 is
// square k.
constexpr int kBands = 2 * kSide + 1;

struct Band {
  int start, size;
  int first, last;  // the squares it shows or lies between, clipped to the block
};

Band BandAt(const Metrics& m, int band) {
  const int index = band / 2;
  const int pitch = m.square + m.line;
  if (band % 2 == 1) return {index * pitch + m.line, m.square, index, index};
  return {index * pitch, m.line, std::max(index - 1, 0), std::min(index, kSide - 1)};
}

void Fill(const Metrics& m, std::uint32_t* picture, const Rect& r, std::uint32_t colour) {
  const int left = std::max(r.left, 0), right = std::min(r.right, m.width);
  if (left >= right) return;
  for (int y = std::max(r.top, 0); y < r.bottom && y < m.height; ++y)
    std::fill(picture + y * m.width + left, picture + y * m.width + right, colour);
}

// The mean luminance of the squares a band crossing touches.
int MeanLuminance(const int* luminance, const Band& row, const Band& column) {
  int sum = 0, count = 0;
  for (int r = row.first; r <= row.last; ++r) {
    for (int c = column.first; c <= column.last; ++c) {
      sum += luminance[r * kSide + c];
      ++count;
    }
  }
  return sum / count;
}

// The outline of the squares first..last along both axes: the grid line around
// them piece by piece, and the ring outside it, kept inside the grid.
void Outline(const Metrics& m, std::uint32_t* picture, const int* luminance, int first, int last) {
  const int low = 2 * first, high = 2 * last + 2;  // the line bands before and after
  const auto clip = [&m](Rect r) {
    return Rect{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, m.grid),
                std::min(r.bottom, m.grid)};
  };
  for (int pass = 0; pass < 2; ++pass) {  // the outer ring first, the line over it
    for (int rowBand = low; rowBand <= high; ++rowBand) {
      for (int columnBand = low; columnBand <= high; ++columnBand) {
        const bool top = rowBand == low, bottom = rowBand == high;
        const bool left = columnBand == low, right = columnBand == high;
        if (!top && !bottom && !left && !right) continue;
        const Band row = BandAt(m, rowBand), column = BandAt(m, columnBand);
        const bool light = MeanLuminance(luminance, row, column) >= 128;
        Rect piece{column.start, row.start, column.start + column.size, row.start + row.size};
        if (pass == 0) {
          if (top) piece.top -= m.line;
          if (bottom) piece.bottom += m.line;
          if (left) piece.left -= m.line;
          if (right) piece.right += m.line;
        }
        Fill(m, picture, clip(piece), (pass == 0) == light ? kWhite : kBlack);
      }
    }
  }
}

void Ring(const Metrics& m, std::uint32_t* picture, const Rect& inner, int width,
          std::uint32_t colour) {
  Fill(m, picture, {inner.left - width, inner.top - width, inner.right + width, inner.top}, colour);
  Fill(m, picture, {inner.left - width, inner.bottom, inner.right + width, inner.bottom + width},
       colour);
  Fill(m, picture, {inner.left - width, inner.top, inner.left, inner.bottom}, colour);
  Fill(m, picture, {inner.right, inner.top, inner.right + width, inner.bottom}, colour);
}

}  // namespace

int AveragedSide(int side) { return std::clamp(side | 1, 1, kSide); }

int Luminance(std::uint32_t pixel) {
  const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
  return (299 * red + 587 * green + 114 * blue) / 1000;
}

Rect TextBand(const Metrics& m) { return {0, m.grid, m.width, m.grid + m.textBand}; }

Rect NameBand(const Metrics& m) { return {0, m.grid + m.textBand, m.width, m.height - m.line}; }

void DrawPicture(const Metrics& m, const std::uint32_t* block, std::uint32_t* picture,
                 bool withTextBand, int averagedSide) {
  int luminance[kSide * kSide];
  for (int i = 0; i < kSide * kSide; ++i) luminance[i] = Luminance(block[i]);

  // Every pixel row of a band is alike: each is drawn once, segment by
  // segment, and copied down the band. The picture is redrawn on every
  // change of the block, so this is kept cheap.
  for (int rowBand = 0; rowBand < kBands; ++rowBand) {
    const Band row = BandAt(m, rowBand);
    std::uint32_t* first = picture + row.start * m.width;
    for (int columnBand = 0; columnBand < kBands; ++columnBand) {
      const Band column = BandAt(m, columnBand);
      std::uint32_t colour;
      if (rowBand % 2 == 1 && columnBand % 2 == 1) {
        colour = block[row.first * kSide + column.first];
      } else {
        // A line: grey against the mean of the squares it touches.
        colour = MeanLuminance(luminance, row, column) >= 128 ? kDarkLine : kLightLine;
      }
      std::fill(first + column.start, first + column.start + column.size, colour);
    }
    for (int y = 1; y < row.size; ++y)
      std::memcpy(first + y * m.width, first, static_cast<std::size_t>(m.grid) * sizeof *first);
  }

  const int half = AveragedSide(averagedSide) / 2;
  if (half > 0) Outline(m, picture, luminance, kCentre - half, kCentre + half);

  // The centre: a ring on its grid lines against its own colour, and one of
  // the other colour around that, so it stands out whatever surrounds it.
  const Rect centre = SquareRect(m, kCentre, kCentre);
  const bool lightCentre = luminance[kCentre * kSide + kCentre] >= 128;
  Ring(m, picture, centre, m.line, lightCentre ? kBlack : kWhite);
  Ring(m, picture,
       {centre.left - m.line, centre.top - m.line, centre.right + m.line, centre.bottom + m.line},
       m.line, lightCentre ? kWhite : kBlack);

  // The frame, on the grid's outer lines and, with the band, around it.
  const int bottom = withTextBand ? m.height : m.grid;
  if (withTextBand) Fill(m, picture, {0, m.grid, m.width, m.height}, kTextBackground);
  Fill(m, picture, {0, 0, m.width, m.line}, kFrame);
  Fill(m, picture, {0, 0, m.line, bottom}, kFrame);
  Fill(m, picture, {m.width - m.line, 0, m.width, bottom}, kFrame);
  if (withTextBand) Fill(m, picture, {0, m.height - m.line, m.width, m.height}, kFrame);
}

}  // namespace quorvel::loupe
