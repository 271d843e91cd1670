#include "colour/dominant_colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "colour/colour_space.h"
#include "colour/square_average.h"
#include "colour/wu_quantiser.h"

namespace quorvel {
namespace {

// Lloyd's iterations stop once no centre moves this far in OKLab (a
// hundredth of a colour step), or after so many rounds at most.
constexpr float kSettled = 1e-4f;
constexpr int kMostRefinements = 24;
// The rounds over every distinct colour once the cells' rounds have settled:
// those start so near the end that a few are enough, and a screen's hundreds
// of thousands of colours cost most there.
constexpr int kMostFineRefinements = 4;
// Lloyd's rounds run first over the colours grouped into cells of 8 x 8 x 8
// sRGB steps, each cell its members' weighted mean.
constexpr int kCellShift = 3;

// OKLab in single precision: a screen's worth of distinct colours fits in
// half the memory, and distances between screen colours need no more.
using Lab = std::array<float, 3>;

ColorValue ColourOfRgb(std::uint32_t rgb) {
  return PackRgb(static_cast<std::int32_t>((rgb >> 16) & 0xFF),
                 static_cast<std::int32_t>((rgb >> 8) & 0xFF),
                 static_cast<std::int32_t>(rgb & 0xFF));
}

Lab LabOf(const Triple& oklab) {
  return {static_cast<float>(oklab[0]), static_cast<float>(oklab[1]), static_cast<float>(oklab[2])};
}

Lab OklabOfRgb(std::uint32_t rgb) {
  return LabOf(XyzD65ToOklab(LinearSrgbToXyzD65(LinearSrgbOf(ColourOfRgb(rgb)))));
}

float SquaredDistance(const Lab& a, const Lab& b) {
  const float l = a[0] - b[0];
  const float m = a[1] - b[1];
  const float n = a[2] - b[2];
  return l * l + m * m + n * n;
}

std::optional<ColorValue> MeanOf(std::span<const ColourCount> colours) {
  std::uint64_t pixels = 0;
  std::array<std::uint64_t, 3> sums{};
  for (const ColourCount& c : colours) {
    pixels += c.count;
    sums[0] += static_cast<std::uint64_t>((c.rgb >> 16) & 0xFF) * c.count;
    sums[1] += static_cast<std::uint64_t>((c.rgb >> 8) & 0xFF) * c.count;
    sums[2] += static_cast<std::uint64_t>(c.rgb & 0xFF) * c.count;
  }
  if (pixels == 0) return std::nullopt;
  return PackRgb(MeanRoundedHalfUp(sums[0], pixels), MeanRoundedHalfUp(sums[1], pixels),
                 MeanRoundedHalfUp(sums[2], pixels));
}

// The colour most of the border holds, the smaller 0xRRGGBB on a tie.
std::uint32_t BackgroundRgb(const PixelArea& area) {
  const std::vector<ColourCount> border = BorderColours(area);
  return std::max_element(border.begin(), border.end(),
                          [](const ColourCount& a, const ColourCount& b) {
                            return a.count < b.count || (a.count == b.count && a.rgb > b.rgb);
                          })
      ->rgb;
}

// The distinct colours still counted, each with its OKLab computed once.
struct Points {
  std::vector<ColourCount> colours;
  std::vector<Lab> labs;
};

Points CountedPoints(std::span<const ColourCount> colours, std::optional<Lab> background,
                     bool ignoreNearGreys) {
  const float sameSquared = static_cast<float>(kSameColourDistance * kSameColourDistance);
  const float greySquared = static_cast<float>(kNearGreyChroma * kNearGreyChroma);
  Points points;
  for (const ColourCount& colour : colours) {
    const Lab lab = OklabOfRgb(colour.rgb);
    if (background && SquaredDistance(lab, *background) < sameSquared) continue;
    if (ignoreNearGreys && lab[1] * lab[1] + lab[2] * lab[2] < greySquared) continue;
    points.colours.push_back(colour);
    points.labs.push_back(lab);
  }
  return points;
}

std::size_t Nearest(const Lab& lab, std::span<const Lab> centres) {
  std::size_t nearest = 0;
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < centres.size(); ++i) {
    const float distance = SquaredDistance(lab, centres[i]);
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  return nearest;
}

// Wu's boxes as OKLab centres; when the colours fill fewer cells of its cube
// than asked, the counted colour farthest from every centre so far is added
// until there are enough (the first of equals, so it stays deterministic).
std::vector<Lab> StartingCentres(const Points& points, std::int32_t count) {
  std::vector<Lab> centres;
  for (const WuCentre& c : WuCentres(points.colours, count)) {
    centres.push_back(LabOf(XyzD65ToOklab(
        LinearSrgbToXyzD65(SrgbToLinear(Triple{c.red / 255.0, c.green / 255.0, c.blue / 255.0})))));
  }
  std::vector<float> farthest(points.labs.size(), std::numeric_limits<float>::max());
  for (std::size_t seen = 0; static_cast<std::int32_t>(centres.size()) < count;) {
    for (; seen < centres.size(); ++seen) {
      for (std::size_t i = 0; i < points.labs.size(); ++i) {
        farthest[i] = std::min(farthest[i], SquaredDistance(points.labs[i], centres[seen]));
      }
    }
    const auto pick = std::max_element(farthest.begin(), farthest.end());
    if (pick == farthest.end() || *pick <= 0) break;
    centres.push_back(points.labs[static_cast<std::size_t>(pick - farthest.begin())]);
  }
  return centres;
}

// Lloyd's algorithm weighted by the pixel counts: each colour joins its
// nearest centre, each centre moves to its members' weighted mean. A centre
// left without members keeps its place.
std::vector<std::size_t> Refine(const Points& points, std::vector<Lab>& centres, int rounds) {
  std::vector<std::size_t> member(points.labs.size(), centres.size());
  for (int round = 0; round < rounds; ++round) {
    bool changed = false;
    for (std::size_t i = 0; i < points.labs.size(); ++i) {
      const std::size_t nearest = Nearest(points.labs[i], centres);
      changed = changed || nearest != member[i];
      member[i] = nearest;
    }
    if (!changed) break;
    std::vector<std::array<double, 4>> sums(centres.size());
    for (std::size_t i = 0; i < points.labs.size(); ++i) {
      const double weight = points.colours[i].count;
      auto& sum = sums[member[i]];
      for (int axis = 0; axis < 3; ++axis) sum[axis] += weight * points.labs[i][axis];
      sum[3] += weight;
    }
    float farthestMove = 0;
    for (std::size_t c = 0; c < centres.size(); ++c) {
      if (sums[c][3] <= 0) continue;
      Lab moved{};
      for (int axis = 0; axis < 3; ++axis) {
        moved[axis] = static_cast<float>(sums[c][axis] / sums[c][3]);
      }
      farthestMove = std::max(farthestMove, SquaredDistance(moved, centres[c]));
      centres[c] = moved;
    }
    if (farthestMove < kSettled * kSettled) break;
  }
  return member;
}

// The counted colours grouped into cells, each at its members' weighted mean
// OKLab with their summed counts (its 0xRRGGBB unused).
Points Cells(const Points& points) {
  constexpr int kLevels = 256 >> kCellShift;
  std::vector<std::array<double, 4>> sums(kLevels * kLevels * kLevels);
  for (std::size_t i = 0; i < points.colours.size(); ++i) {
    const std::uint32_t rgb = points.colours[i].rgb;
    const std::size_t cell =
        (((rgb >> 16 & 0xFF) >> kCellShift) * kLevels + ((rgb >> 8 & 0xFF) >> kCellShift)) *
            kLevels +
        ((rgb & 0xFF) >> kCellShift);
    const double weight = points.colours[i].count;
    for (int axis = 0; axis < 3; ++axis) sums[cell][axis] += weight * points.labs[i][axis];
    sums[cell][3] += weight;
  }
  Points cells;
  for (const auto& sum : sums) {
    if (sum[3] <= 0) continue;
    cells.colours.push_back({0, static_cast<std::uint32_t>(sum[3])});
    cells.labs.push_back({static_cast<float>(sum[0] / sum[3]), static_cast<float>(sum[1] / sum[3]),
                          static_cast<float>(sum[2] / sum[3])});
  }
  return cells;
}

struct Cluster {
  Lab centre{};
  double weight = 0;
};

// Clusters whose centres are closer than a colour step apart (a noisy flat
// area cut in two because more colours were asked than it has) become one,
// the closest pair first; clusters left without members go. True when the
// centres changed, so that the members must be assigned again.
bool MergeAlikeClusters(std::vector<Lab>& centres, std::span<const std::size_t> member,
                        const Points& points) {
  std::vector<Cluster> clusters(centres.size());
  for (std::size_t c = 0; c < centres.size(); ++c) clusters[c].centre = centres[c];
  for (std::size_t i = 0; i < member.size(); ++i)
    clusters[member[i]].weight += points.colours[i].count;
  bool changed = std::erase_if(clusters, [](const Cluster& c) { return c.weight <= 0; }) > 0;
  const float sameSquared = static_cast<float>(kSameColourDistance * kSameColourDistance);
  while (clusters.size() > 1) {
    std::size_t first = 0, second = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t a = 0; a < clusters.size(); ++a) {
      for (std::size_t b = a + 1; b < clusters.size(); ++b) {
        const float distance = SquaredDistance(clusters[a].centre, clusters[b].centre);
        if (distance < best) {
          best = distance;
          first = a;
          second = b;
        }
      }
    }
    if (best >= sameSquared) break;
    Cluster& kept = clusters[first];
    const Cluster& gone = clusters[second];
    const double total = kept.weight + gone.weight;
    for (int axis = 0; axis < 3; ++axis) {
      kept.centre[axis] = static_cast<float>(
          (kept.centre[axis] * kept.weight + gone.centre[axis] * gone.weight) / total);
    }
    kept.weight = total;
    clusters.erase(clusters.begin() + static_cast<std::ptrdiff_t>(second));
    changed = true;
  }
  centres.clear();
  for (const Cluster& c : clusters) centres.push_back(c.centre);
  return changed;
}

// Each cluster as its member nearest the centre (the heavier, then the
// smaller 0xRRGGBB, among equals), so that the colour shown is one the area
// holds and a flat area comes back exact.
std::vector<DominantColour> Representatives(const Points& points, std::span<const Lab> centres,
                                            std::span<const std::size_t> member) {
  struct Best {
    std::size_t index = 0;
    float distance = std::numeric_limits<float>::max();
    std::uint64_t pixels = 0;
  };
  std::vector<Best> best(centres.size());
  for (std::size_t i = 0; i < member.size(); ++i) {
    Best& b = best[member[i]];
    b.pixels += points.colours[i].count;
    const float distance = SquaredDistance(points.labs[i], centres[member[i]]);
    const ColourCount& held = points.colours[b.index];
    const ColourCount& candidate = points.colours[i];
    const bool better =
        distance < b.distance ||
        (distance == b.distance && (candidate.count > held.count ||
                                    (candidate.count == held.count && candidate.rgb < held.rgb)));
    if (better) {
      b.distance = distance;
      b.index = i;
    }
  }
  std::vector<DominantColour> colours;
  for (const Best& b : best) {
    if (b.pixels == 0) continue;
    colours.push_back({ColourOfRgb(points.colours[b.index].rgb), b.pixels, 0});
  }
  return colours;
}

std::uint32_t RgbOf(ColorValue colour) {
  const auto bits = static_cast<std::uint32_t>(colour);
  return (bits & 0xFF) << 16 | (bits & 0xFF00) | (bits >> 16 & 0xFF);
}

void OrderByShare(std::vector<DominantColour>& colours, std::uint64_t counted) {
  for (DominantColour& c : colours) {
    c.shareTenths = static_cast<std::int32_t>((2000 * c.pixels + counted) / (2 * counted));
  }
  std::sort(colours.begin(), colours.end(), [](const DominantColour& a, const DominantColour& b) {
    return a.pixels != b.pixels ? a.pixels > b.pixels : RgbOf(a.colour) < RgbOf(b.colour);
  });
}

std::vector<DominantColour> Dominant(const Points& points, std::int32_t count) {
  if (points.colours.size() <= static_cast<std::size_t>(count)) {
    std::vector<DominantColour> colours;
    for (const ColourCount& c : points.colours) colours.push_back({ColourOfRgb(c.rgb), c.count, 0});
    return colours;
  }
  std::vector<Lab> centres = StartingCentres(points, count);
  Refine(Cells(points), centres, kMostRefinements);
  std::vector<std::size_t> member = Refine(points, centres, kMostFineRefinements);
  if (MergeAlikeClusters(centres, member, points)) {
    member = Refine(points, centres, kMostFineRefinements);
  }
  return Representatives(points, centres, member);
}

}  // namespace

AreaColours ColoursOfArea(const PixelArea& area, const DominantOptions& options) {
  AreaColours result;
  const std::vector<ColourCount> colours = DistinctColours(area);
  if (colours.empty()) return result;
  result.pixels = static_cast<std::uint64_t>(area.width) * static_cast<std::uint64_t>(area.height);
  result.mean = MeanOf(colours);
  std::optional<Lab> background;
  if (options.ignoreBackground) {
    const std::uint32_t rgb = BackgroundRgb(area);
    result.background = ColourOfRgb(rgb);
    background = OklabOfRgb(rgb);
  }
  const Points points = CountedPoints(colours, background, options.ignoreNearGreys);
  for (const ColourCount& c : points.colours) result.counted += c.count;
  if (result.counted == 0) return result;
  result.dominant =
      Dominant(points, std::clamp(options.count, kFewestDominantColours, kMostDominantColours));
  OrderByShare(result.dominant, result.counted);
  return result;
}

Text DominantColoursText(std::span<const DominantColour> colours) {
  Text text;
  for (const DominantColour& c : colours) {
    const std::int32_t tenths = std::clamp(c.shareTenths, 0, 1000);
    text += FormatHtmlCode(c.colour) + " " + IntegerText(tenths / 10) + "." +
            IntegerText(tenths % 10) + "%\r\n";
  }
  return text;
}

}  // namespace quorvel
