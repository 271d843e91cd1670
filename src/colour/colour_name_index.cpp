// The nearest name of the shipped list: a k-d tree over the entries' OKLab
// coordinates, built on the first lookup so that the table stays untouched
// until a name is asked for.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "colour/colour_name_table.h"
#include "colour/colour_names.h"
#include "colour/colour_space.h"

namespace quorvel {

namespace {

struct Entry {
  Triple lab;
  std::uint32_t index;
};

Triple OklabOf(ColorValue colour) {
  return XyzD65ToOklab(LinearSrgbToXyzD65(LinearSrgbOf(colour)));
}

// Squared, in one fixed order of operations: the tree and the scan must
// compute the very same number for the same pair, so that they agree exactly.
double SquaredDistance(const Triple& a, const Triple& b) {
  const double dl = a[0] - b[0];
  const double da = a[1] - b[1];
  const double db = a[2] - b[2];
  return dl * dl + da * da + db * db;
}

struct Best {
  double squared;
  std::uint32_t index;
  void Consider(const Entry& entry, const Triple& lab) {
    const double d = SquaredDistance(lab, entry.lab);
    if (d < squared || (d == squared && entry.index < index)) {
      squared = d;
      index = entry.index;
    }
  }
};

// In the list's order, computed once.
const std::vector<Entry>& ListedEntries() {
  static const std::vector<Entry> kEntries = [] {
    std::vector<Entry> entries(ColourNameCount());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::uint32_t rgb = ColourNameRgb(i);
      const ColorValue colour = PackRgb(static_cast<std::int32_t>(rgb >> 16),
                                        static_cast<std::int32_t>((rgb >> 8) & 0xFFu),
                                        static_cast<std::int32_t>(rgb & 0xFFu));
      entries[i] = {OklabOf(colour), static_cast<std::uint32_t>(i)};
    }
    return entries;
  }();
  return kEntries;
}

// A balanced tree laid out in place: the middle of each range is its node,
// split on axis depth % 3, the smaller coordinates before it.
class NameTree {
 public:
  NameTree() : nodes_(ListedEntries()) { Build(0, nodes_.size(), 0); }

  ListedName Nearest(const Triple& lab) const {
    Best best{std::numeric_limits<double>::infinity(), 0};
    Search(0, nodes_.size(), 0, lab, best);
    return {best.index, std::sqrt(best.squared)};
  }

 private:
  void Build(std::size_t begin, std::size_t end, std::size_t depth) {
    if (end - begin < 2) return;
    const std::size_t middle = begin + (end - begin) / 2;
    const std::size_t axis = depth % 3;
    std::nth_element(nodes_.begin() + static_cast<std::ptrdiff_t>(begin),
                     nodes_.begin() + static_cast<std::ptrdiff_t>(middle),
                     nodes_.begin() + static_cast<std::ptrdiff_t>(end),
                     [axis](const Entry& a, const Entry& b) { return a.lab[axis] < b.lab[axis]; });
    Build(begin, middle, depth + 1);
    Build(middle + 1, end, depth + 1);
  }

  void Search(std::size_t begin, std::size_t end, std::size_t depth, const Triple& lab,
              Best& best) const {
    if (begin >= end) return;
    const std::size_t middle = begin + (end - begin) / 2;
    const Entry& node = nodes_[middle];
    best.Consider(node, lab);
    const double offset = lab[depth % 3] - node.lab[depth % 3];
    const bool before = offset < 0;
    if (before)
      Search(begin, middle, depth + 1, lab, best);
    else
      Search(middle + 1, end, depth + 1, lab, best);
    // Every entry beyond the plane is at least |offset| away; one at the same
    // distance as the best may still come first in the list.
    if (offset * offset > best.squared) return;
    if (before)
      Search(middle + 1, end, depth + 1, lab, best);
    else
      Search(begin, middle, depth + 1, lab, best);
  }

  std::vector<Entry> nodes_;
};

const NameTree& Tree() {
  static const NameTree tree;
  return tree;
}

}  // namespace

ListedName NearestListedName(ColorValue colour) { return Tree().Nearest(OklabOf(colour)); }

ListedName NearestListedNameByScan(ColorValue colour) {
  const Triple lab = OklabOf(colour);
  Best best{std::numeric_limits<double>::infinity(), 0};
  for (const Entry& entry : ListedEntries()) best.Consider(entry, lab);
  return {best.index, std::sqrt(best.squared)};
}

}  // namespace quorvel
