#include "colour/wu_quantiser.h"

#include <array>

namespace quorvel {
namespace {

// 32 levels a channel, plus a zero plane at index 0 so that a box's moments
// are eight look-ups of the cumulative table.
constexpr int kSide = 33;
constexpr int kLevelShift = 3;

struct Moments {
  double weight = 0;
  double red = 0;
  double green = 0;
  double blue = 0;
  double squares = 0;  // sum of r^2 + g^2 + b^2, weighted

  Moments& operator+=(const Moments& other) {
    weight += other.weight;
    red += other.red;
    green += other.green;
    blue += other.blue;
    squares += other.squares;
    return *this;
  }
  Moments operator-(const Moments& other) const {
    return {weight - other.weight, red - other.red, green - other.green, blue - other.blue,
            squares - other.squares};
  }
  Moments operator+(const Moments& other) const {
    Moments sum = *this;
    return sum += other;
  }
  // |sum of colours|^2 / weight: the part of the error a box's mean explains.
  double Explained() const { return (red * red + green * green + blue * blue) / weight; }
};

// Lower bounds exclusive, upper inclusive, per channel (red, green, blue).
struct Box {
  std::array<int, 3> low{};
  std::array<int, 3> high{};
};

class CumulativeMoments {
 public:
  explicit CumulativeMoments(std::span<const ColourCount> colours) : cells_(kSide * kSide * kSide) {
    for (const ColourCount& colour : colours) {
      const double r = (colour.rgb >> 16) & 0xFF;
      const double g = (colour.rgb >> 8) & 0xFF;
      const double b = colour.rgb & 0xFF;
      const double w = colour.count;
      Moments& cell = At(Level(r), Level(g), Level(b));
      cell += Moments{w, w * r, w * g, w * b, w * (r * r + g * g + b * b)};
    }
    // Running sums along each axis in turn turn cells into prefix volumes.
    for (int r = 1; r < kSide; ++r) {
      for (int g = 1; g < kSide; ++g) {
        for (int b = 1; b < kSide; ++b) At(r, g, b) += At(r, g, b - 1);
      }
    }
    for (int r = 1; r < kSide; ++r) {
      for (int g = 1; g < kSide; ++g) {
        for (int b = 1; b < kSide; ++b) At(r, g, b) += At(r, g - 1, b);
      }
    }
    for (int r = 1; r < kSide; ++r) {
      for (int g = 1; g < kSide; ++g) {
        for (int b = 1; b < kSide; ++b) At(r, g, b) += At(r - 1, g, b);
      }
    }
  }

  Moments Volume(const Box& box) const {
    const auto& [r0, g0, b0] = box.low;
    const auto& [r1, g1, b1] = box.high;
    return Get(r1, g1, b1) - Get(r1, g1, b0) - Get(r1, g0, b1) + Get(r1, g0, b0) - Get(r0, g1, b1) +
           Get(r0, g1, b0) + Get(r0, g0, b1) - Get(r0, g0, b0);
  }

 private:
  static int Level(double channel) { return (static_cast<int>(channel) >> kLevelShift) + 1; }
  Moments& At(int r, int g, int b) { return cells_[(r * kSide + g) * kSide + b]; }
  const Moments& Get(int r, int g, int b) const { return cells_[(r * kSide + g) * kSide + b]; }

  std::vector<Moments> cells_;
};

// The summed squared distance of the box's colours from their mean.
double Variance(const CumulativeMoments& moments, const Box& box) {
  const Moments m = moments.Volume(box);
  if (m.weight <= 0) return 0;
  return m.squares - m.Explained();
}

struct Cut {
  int axis = -1;
  int at = 0;
  double score = 0;
};

// The cut across `axis` that leaves the most error explained by the two
// halves' means; none when every cut leaves a half empty.
Cut BestCutAlong(const CumulativeMoments& moments, const Box& box, int axis, const Moments& whole) {
  Cut best;
  for (int at = box.low[axis] + 1; at < box.high[axis]; ++at) {
    Box lower = box;
    lower.high[axis] = at;
    const Moments half = moments.Volume(lower);
    const Moments other = whole - half;
    if (half.weight <= 0 || other.weight <= 0) continue;
    const double score = half.Explained() + other.Explained();
    if (best.axis < 0 || score > best.score) best = {axis, at, score};
  }
  return best;
}

// Splits `box` in two, or says it cannot be split.
bool Split(const CumulativeMoments& moments, Box& box, Box& split) {
  const Moments whole = moments.Volume(box);
  Cut best;
  for (int axis = 0; axis < 3; ++axis) {
    const Cut cut = BestCutAlong(moments, box, axis, whole);
    if (cut.axis >= 0 && (best.axis < 0 || cut.score > best.score)) best = cut;
  }
  if (best.axis < 0) return false;
  split = box;
  split.low[best.axis] = best.at;
  box.high[best.axis] = best.at;
  return true;
}

}  // namespace

std::vector<WuCentre> WuCentres(std::span<const ColourCount> colours, std::int32_t count) {
  const CumulativeMoments moments(colours);
  std::vector<Box> boxes{Box{{0, 0, 0}, {kSide - 1, kSide - 1, kSide - 1}}};
  std::vector<double> variances{Variance(moments, boxes[0])};
  while (static_cast<std::int32_t>(boxes.size()) < count) {
    // The box with the most error left is cut next; the first on a tie.
    std::size_t next = 0;
    for (std::size_t i = 1; i < boxes.size(); ++i) {
      if (variances[i] > variances[next]) next = i;
    }
    if (variances[next] <= 0) break;
    Box split;
    if (!Split(moments, boxes[next], split)) {
      variances[next] = 0;  // one cell: nothing left to cut here
      continue;
    }
    variances[next] = Variance(moments, boxes[next]);
    boxes.push_back(split);
    variances.push_back(Variance(moments, split));
  }
  std::vector<WuCentre> centres;
  for (const Box& box : boxes) {
    const Moments m = moments.Volume(box);
    if (m.weight <= 0) continue;
    centres.push_back({m.red / m.weight, m.green / m.weight, m.blue / m.weight, m.weight});
  }
  return centres;
}

}  // namespace quorvel
