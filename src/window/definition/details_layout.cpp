#include "window/definition/details_layout.h"

#include <algorithm>
#include <utility>

#include "window/definition/scaling.h"

namespace quorvel {
namespace {

// Lengths at 96 DPI.
constexpr int kMargin = 8;
constexpr int kSectionGap = 8;
constexpr int kLargeSwatch = 64;
constexpr int kRowPadding = 4;
constexpr int kSwatchGap = 3;
constexpr int kLargestSwatch = 32;
constexpr int kLargestLabelledCell = 72;

}  // namespace

DetailsLayout::DetailsLayout(std::vector<DetailsPart> parts, int width, int dpi, int lineHeight)
    : parts_(std::move(parts)) {
  const auto scaled = [dpi](int length) { return ScaleLength(length, dpi); };
  lineHeight = std::max(1, lineHeight);
  margin_ = scaled(kMargin);
  const int left = margin_;
  const int right = std::max(left + 1, width - margin_);
  const int padding = scaled(kRowPadding);
  const int gap = scaled(kSwatchGap);

  // Every strip of swatches takes the size the longest one fits in the width.
  int longest = 1;
  for (std::size_t i = 0; i < parts_.size();) {
    std::size_t end = i;
    while (end < parts_.size() && parts_[end].shape == DetailsPartShape::Swatch) ++end;
    longest = std::max(longest, static_cast<int>(end - i));
    i = std::max(end, i + 1);
  }
  const int swatch =
      std::max(1, std::min(scaled(kLargestSwatch), (right - left - (longest - 1) * gap) / longest));

  int section = 0;
  sections_.reserve(parts_.size());
  for (const DetailsPart& part : parts_) {
    if (part.shape == DetailsPartShape::Heading) ++section;
    sections_.push_back(section);
  }

  boxes_.reserve(parts_.size());
  int y = margin_;
  int x = left;          // where the next swatch of a strip goes
  int labelledCell = 1;  // the width of the cells in a strip of labelled swatches
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const DetailsPartShape shape = parts_[i].shape;
    if (shape == DetailsPartShape::LabelledSwatch) {
      // The strip's cells share its width, each at least a swatch wide.
      if (x == left) {
        std::size_t end = i;
        while (end < parts_.size() && parts_[end].shape == shape) ++end;
        const int count = static_cast<int>(end - i);
        labelledCell = std::max(swatch, std::min(scaled(kLargestLabelledCell),
                                                 (right - left - (count - 1) * gap) / count));
      }
      boxes_.push_back({x, y, x + labelledCell, y + swatch + lineHeight});
      x += labelledCell + gap;
      const bool last = i + 1 == parts_.size() || parts_[i + 1].shape != shape;
      if (last) {
        y += swatch + lineHeight;
        x = left;
      }
      continue;
    }
    if (shape == DetailsPartShape::Swatch) {
      boxes_.push_back({x, y, x + swatch, y + swatch});
      x += swatch + gap;
      const bool last = i + 1 == parts_.size() || parts_[i + 1].shape != DetailsPartShape::Swatch;
      if (last) {
        y += swatch;
        x = left;
      }
      continue;
    }
    int height = lineHeight + 2 * padding;
    switch (shape) {
      case DetailsPartShape::Header: height = scaled(kLargeSwatch); break;
      case DetailsPartShape::Empty: height = 2 * lineHeight; break;
      case DetailsPartShape::Heading:
        y += scaled(kSectionGap);
        height = lineHeight + padding;
        break;
      case DetailsPartShape::TallRow: height = 2 * lineHeight + 2 * padding; break;
      default: break;
    }
    boxes_.push_back({left, y, right, y + height});
    y += height;
  }
  contentHeight_ = y + margin_;
}

int DetailsLayout::ClampScroll(int scroll, int clientHeight) const {
  return std::clamp(scroll, 0, std::max(0, contentHeight_ - clientHeight));
}

int DetailsLayout::ScrollShowing(std::size_t index, int scroll, int clientHeight) const {
  if (index >= boxes_.size()) return ClampScroll(scroll, clientHeight);
  const GridBox& box = boxes_[index];
  if (box.top - margin_ < scroll) {
    scroll = box.top - margin_;
  } else if (box.bottom + margin_ > scroll + clientHeight) {
    scroll = std::min(box.top - margin_, box.bottom + margin_ - clientHeight);
  }
  return ClampScroll(scroll, clientHeight);
}

std::optional<std::size_t> DetailsLayout::PartAt(int x, int y) const {
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const GridBox& box = boxes_[i];
    if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) return i;
  }
  return std::nullopt;
}

int DetailsLayout::SectionOf(std::size_t index) const {
  return index < sections_.size() ? sections_[index] : 0;
}

std::optional<std::size_t> DetailsLayout::FirstFocusable() const {
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (parts_[i].focusable) return i;
  }
  return std::nullopt;
}

std::size_t DetailsLayout::Navigate(std::size_t from, DetailsKey key) const {
  const std::size_t count = parts_.size();
  if (from >= count) return from;
  const auto focusable = [this](std::size_t i) { return parts_[i].focusable; };
  // The first part the keys stop on at or after `start` (or at or before it),
  // inside a section when one is given.
  const auto forward = [&](std::size_t start,
                           std::optional<int> within) -> std::optional<std::size_t> {
    for (std::size_t i = start; i < count; ++i) {
      if (focusable(i) && (!within || sections_[i] == *within)) return i;
    }
    return std::nullopt;
  };
  const auto backward = [&](std::size_t start,
                            std::optional<int> within) -> std::optional<std::size_t> {
    for (std::size_t i = std::min(start + 1, count); i-- > 0;) {
      if (focusable(i) && (!within || sections_[i] == *within)) return i;
    }
    return std::nullopt;
  };
  const int section = sections_[from];
  std::optional<std::size_t> to;
  switch (key) {
    case DetailsKey::Previous:
      if (from > 0) to = backward(from - 1, std::nullopt);
      break;
    case DetailsKey::Next: to = forward(from + 1, std::nullopt); break;
    case DetailsKey::SectionStart: to = forward(0, section); break;
    case DetailsKey::SectionEnd: to = backward(count - 1, section); break;
    case DetailsKey::PreviousSection:
      for (int other = section - 1; other >= 0 && !to; --other) to = forward(0, other);
      break;
    case DetailsKey::NextSection:
      // The sections run in order: the first stop past this section starts the next.
      for (std::size_t i = from + 1; i < count && !to; ++i) {
        if (sections_[i] != section && focusable(i)) to = i;
      }
      break;
    case DetailsKey::First: to = forward(0, std::nullopt); break;
    case DetailsKey::Last: to = backward(count - 1, std::nullopt); break;
  }
  return to.value_or(from);
}

}  // namespace quorvel
