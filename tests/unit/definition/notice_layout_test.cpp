#include "window/definition/notice_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace quorvel::notice {
namespace {

std::string Show(const Rect& r) {
  return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + "}";
}

bool Meets(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST(NoticeLayout, PartsScaleWithTheDpiAndNeverVanish) {
  struct Case {
    int dpi, frame, padding, swatch, gap, fontHeight, offset;
  };
  const Case cases[] = {
      {96, 1, 6, 16, 6, 14, 16},    {120, 1, 8, 20, 8, 18, 20}, {144, 2, 9, 24, 9, 21, 24},
      {192, 2, 12, 32, 12, 28, 32}, {0, 1, 6, 16, 6, 14, 16},   {1, 1, 0, 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    const Metrics m = MetricsFor(c.dpi);
    EXPECT_EQ(m.frame, c.frame);
    EXPECT_EQ(m.padding, c.padding);
    EXPECT_EQ(m.swatch, c.swatch);
    EXPECT_EQ(m.gap, c.gap);
    EXPECT_EQ(m.fontHeight, c.fontHeight);
    EXPECT_EQ(m.offset, c.offset);
  }
}

TEST(NoticeLayout, SizeWrapsTheTextAndTheSwatch) {
  const Metrics m = MetricsFor(96);
  // 2 * (frame + padding) = 14 around the content.
  EXPECT_EQ(NoticeSize(m, {100, 19}, true).width, 14 + 16 + 6 + 100);
  EXPECT_EQ(NoticeSize(m, {100, 19}, true).height, 14 + 19);
  EXPECT_EQ(NoticeSize(m, {100, 10}, true).height, 14 + 16) << "never lower than the swatch";
  EXPECT_EQ(NoticeSize(m, {100, 10}, false).width, 14 + 100);
  EXPECT_EQ(NoticeSize(m, {100, 10}, false).height, 14 + 10);
  EXPECT_EQ(NoticeSize(m, {-5, -5}, false).width, 14) << "a failed measure gives no negative size";
  EXPECT_EQ(NoticeSize(m, {INT_MAX, 19}, true).width, INT_MAX);

  const Size notice = NoticeSize(m, {100, 19}, true);
  const Rect swatch = SwatchRect(m, notice);
  const Rect text = TextRect(m, notice, true);
  EXPECT_EQ(Show(swatch), "{7, 8, 23, 24}");
  EXPECT_EQ(Show(text), "{29, 7, 129, 26}");
  EXPECT_FALSE(Meets(swatch, text));
  EXPECT_EQ(Show(TextRect(m, NoticeSize(m, {100, 19}, false), false)), "{7, 7, 107, 26}");
}

TEST(NoticeLayout, StandsBesideThePointerInsideTheWorkArea) {
  const Rect work{0, 0, 1000, 700};
  const Size size{150, 30};
  const Rect loupeBelowRight{516, 416, 616, 534};
  struct Case {
    const char* where;
    Point pointer;
    Rect workArea;
    const Rect* avoid;
    const char* expected;
  };
  const Case cases[] = {
      {"below and right", {500, 400}, work, nullptr, "{516, 416, 666, 446}"},
      {"above: the loupe is below", {500, 400}, work, &loupeBelowRight, "{516, 355, 666, 385}"},
      {"left at the right edge", {950, 400}, work, nullptr, "{785, 416, 935, 446}"},
      {"above at the bottom edge", {500, 690}, work, nullptr, "{516, 645, 666, 675}"},
      {"above and left in the corner", {990, 690}, work, nullptr, "{825, 645, 975, 675}"},
      {"a work area off the origin",
       {-500, 100},
       {-1280, 0, 0, 1024},
       nullptr,
       "{-484, 116, -334, 146}"},
      {"fits nowhere: pushed in", {60, 20}, {0, 0, 170, 40}, nullptr, "{20, 10, 170, 40}"},
      {"larger than the work area", {10, 10}, {0, 0, 100, 20}, nullptr, "{0, 0, 150, 30}"},
      {"meets the loupe everywhere: the first that fits",
       {500, 400},
       work,
       &work,
       "{516, 416, 666, 446}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const Rect place = PlaceNotice(c.pointer, size, c.workArea, 16, c.avoid);
    EXPECT_EQ(Show(place), c.expected);
    EXPECT_EQ(place.right - place.left, size.width);
    EXPECT_EQ(place.bottom - place.top, size.height);
  }
}

// Wherever the pointer is on a work area that has room, the notice is inside
// it and off the pointer's pixel and the loupe's block around it.
TEST(NoticeLayout, NeverCoversThePointerWhereThereIsRoom) {
  const Rect work{-200, 0, 600, 400};
  const Size size{180, 40};
  for (int x = work.left; x < work.right; x += 7) {
    for (int y = work.top; y < work.bottom; y += 5) {
      const Rect place = PlaceNotice({x, y}, size, work, 16, nullptr);
      const Rect block{x - 5, y - 5, x + 6, y + 6};
      ASSERT_TRUE(Inside(place, work)) << x << ", " << y << ": " << Show(place);
      ASSERT_FALSE(Meets(place, block)) << x << ", " << y << ": " << Show(place);
    }
  }
}

}  // namespace
}  // namespace quorvel::notice
