#include "window/definition/window_definition.h"

#include "window/definition/control_list.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace quorvel {
namespace {

const WindowDefinition& Window() { return MainWindowDefinition(); }

const ControlDefinition& Control(const char* name) {
  const std::int32_t index = FindControl(Window(), name);
  EXPECT_GE(index, 0) << name;
  return Window().controls[static_cast<std::size_t>(index < 0 ? 0 : index)];
}

TEST(WindowDefinition, HasTheFixedWindowAndItsTwentyNineControlsInListOrder) {
  EXPECT_STREQ(Window().caption, "Quorvelv1.0(正式版)");
  EXPECT_EQ(Window().width, 520);
  EXPECT_EQ(Window().height, 397);
  EXPECT_EQ(Window().startPosition, 1);
  EXPECT_FALSE(Window().maximiseButton);
  EXPECT_TRUE(Window().minimiseButton);
  EXPECT_TRUE(Window().escCloses);
  EXPECT_FALSE(Window().alwaysOnTop);

  const std::vector<std::string> expected{
      "标签15",  "标签11",      "按钮2",  "选择框1", "标签19", "编辑框3", "编辑框2", "按钮1",
      "编辑框1", "颜色选择器2", "标签17", "标签18",  "时钟1",  "标签6",   "滑块条2", "标签8",
      "标签16",  "标签14",      "标签13", "标签12",  "标签10", "滑块条1", "标签9",   "标签7",
      "标签5",   "标签4",       "标签3",  "标签2",   "标签1"};
  ASSERT_EQ(Window().controls.size(), expected.size());
  std::set<std::string> unique;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Window().controls[i].name, expected[i]) << "list position " << i;
    unique.insert(Window().controls[i].name);
  }
  EXPECT_EQ(unique.size(), expected.size());
}

// The form and the test drivers build on the shared list; it must be the
// definition's own order and kinds, or a control gets another's settings.
TEST(WindowDefinition, TheSharedControlListHasTheDefinitionsOrderAndKinds) {
#define QUORVEL_KIND_OF(kind, name) Kind::kind,
  const Kind kinds[] = {QUORVEL_CONTROLS(QUORVEL_KIND_OF)};
#undef QUORVEL_KIND_OF
  ASSERT_EQ(kControlCount, Window().controls.size());
  for (std::size_t i = 0; i < kControlCount; ++i) {
    EXPECT_EQ(kControlNames[i], Window().controls[i].name) << "list position " << i;
    EXPECT_EQ(kinds[i], Window().controls[i].kind) << kControlNames[i];
  }
}

TEST(WindowDefinition, TabOrderIsReverseListOrderOverTabStops) {
  std::array<std::size_t, kControlCount> order{};
  const std::size_t count = TabOrder(Window(), order);
  ASSERT_EQ(count, 5u);
  const char* expected[] = {"编辑框1", "编辑框2", "编辑框3", "选择框1", "按钮2"};
  for (std::size_t i = 0; i < count; ++i)
    EXPECT_STREQ(Window().controls[order[i]].name, expected[i]);
  EXPECT_FALSE(Control("按钮1").tabStop);
}

TEST(WindowDefinition, EveryEventIsBoundWhereTheTableSays) {
  const std::pair<const char*, HandlerId> bound[] = {
      {"按钮2", HandlerId::HomePageClicked},   {"选择框1", HandlerId::OnTopClicked},
      {"按钮1", HandlerId::ApplyRgbClicked},   {"颜色选择器2", HandlerId::ColourChosen},
      {"时钟1", HandlerId::SamplingTick},      {"滑块条2", HandlerId::OpacityChanged},
      {"滑块条1", HandlerId::FrameRateChanged}};
  std::size_t boundCount = 0;
  for (const ControlDefinition& control : Window().controls) {
    if (control.event0 != HandlerId::None) ++boundCount;
  }
  EXPECT_EQ(boundCount, std::size(bound));
  for (const auto& [name, handler] : bound) EXPECT_EQ(Control(name).event0, handler) << name;
  EXPECT_EQ(Window().created, HandlerId::WindowCreated);
}

TEST(WindowDefinition, CaptionsAreCodePage936Bytes) {
  // Full-width colon A3 BA, ASCII space and parentheses.
  EXPECT_EQ(std::string(Control("标签1").text), "\xD7\xF8\xB1\xEA X\xA3\xBA");
  EXPECT_EQ(std::string(Control("标签2").text), "\xD7\xF8\xB1\xEA Y\xA3\xBA");
  EXPECT_EQ(std::string(Control("标签3").text), "(\xBA\xEC)R");
  EXPECT_EQ(std::string(Control("按钮1").text), "\xCA\xE4\xC8\xEBRGB");
}

TEST(WindowDefinition, KindSettings) {
  const SliderDefinition& rate = Control("滑块条1").slider;
  EXPECT_EQ((std::array{rate.minimum, rate.maximum, rate.position, rate.tickFrequency,
                        rate.selectionLength}),
            (std::array{1, 7, 1, 1, 0}));
  const SliderDefinition& opacity = Control("滑块条2").slider;
  EXPECT_EQ((std::array{opacity.minimum, opacity.maximum, opacity.position, opacity.tickFrequency,
                        opacity.selectionLength}),
            (std::array{155, 255, 155, 2, 50}));
  EXPECT_EQ(Control("颜色选择器2").colour, 8421376);
  EXPECT_EQ(Control("时钟1").period, 0);
  EXPECT_FALSE(Control("时钟1").visible);
  for (const char* edit : {"编辑框1", "编辑框2", "编辑框3"}) {
    EXPECT_EQ(Control(edit).maxLength, 3) << edit;
    EXPECT_EQ(Control(edit).font->height, -23) << edit;
  }
  EXPECT_EQ(Control("标签6").font->height, -30);
  EXPECT_EQ(Control("标签10").font->height, -30);
  EXPECT_EQ(Control("按钮2").font->weight, 400);
  EXPECT_EQ(Control("标签12").textColour, 255 + 96 * 256 + 96 * 65536);
}

// Each control's look as one table: border, text and background colours and font.
TEST(WindowDefinition, EveryControlsBorderColoursAndFontAsDefined) {
  constexpr auto Rgb = [](int red, int green, int blue) {
    return red + green * 256 + blue * 65536;
  };
  const ColorValue back = Rgb(226, 227, 231);
  const ColorValue grey = Rgb(96, 96, 96), blue = Rgb(0, 96, 192), red = Rgb(255, 96, 96),
                   teal = Rgb(0, 128, 128);
  struct Look {
    const char* name;
    std::int32_t border;
    ColorValue text, background;
    std::int32_t fontHeight, fontWeight;  // 0, 0: no font of its own
  };
  const Look looks[] = {
      {"标签1", 0, grey, back, -20, 700},
      {"标签11", 3, blue, back, -20, 700},
      {"标签2", 0, grey, back, -20, 700},
      {"标签15", 3, blue, back, -20, 700},
      {"标签3", 0, red, back, -20, 700},
      {"标签12", 3, red, back, -20, 700},
      {"标签5", 0, teal, back, -20, 700},
      {"标签13", 3, teal, back, -20, 700},
      {"标签7", 0, blue, back, -20, 700},
      {"标签14", 3, blue, back, -20, 700},
      {"标签4", 0, grey, back, -20, 700},
      {"标签16", 3, grey, back, -20, 700},
      {"标签19", 0, grey, back, -20, 700},
      {"标签17", 0, grey, back, -20, 700},
      {"标签18", 3, grey, back, -20, 700},
      {"标签9", 0, blue, back, -20, 700},
      {"标签10", 0, blue, back, -30, 700},
      {"标签8", 0, blue, back, -20, 700},
      {"标签6", 0, blue, back, -30, 700},
      {"编辑框1", 3, Rgb(0, 64, 128), Rgb(248, 242, 237), -23, 700},
      {"编辑框2", 3, Rgb(0, 64, 128), Rgb(248, 242, 237), -23, 700},
      {"编辑框3", 3, Rgb(0, 64, 128), Rgb(248, 242, 237), -23, 700},
      {"按钮1", 0, 0, 0, -20, 400},
      {"按钮2", 0, 0, 0, -20, 400},
      {"选择框1", 0, grey, back, -20, 700},
      {"滑块条1", 3, 0, 0, 0, 0},
      {"滑块条2", 3, 0, 0, 0, 0},
      {"颜色选择器2", 0, 0, 0, 0, 0},
      {"时钟1", 0, 0, 0, 0, 0},
  };
  ASSERT_EQ(std::size(looks), Window().controls.size());
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    const ControlDefinition& control = Control(look.name);
    EXPECT_EQ(control.border, look.border);
    if (control.kind == Kind::Label || control.kind == Kind::EditBox ||
        control.kind == Kind::CheckBox) {
      EXPECT_EQ(control.textColour, look.text);
      EXPECT_EQ(control.backColour, look.background);
    }
    if (look.fontHeight == 0) {
      EXPECT_EQ(control.font, nullptr);
      continue;
    }
    ASSERT_NE(control.font, nullptr);
    EXPECT_EQ(control.font->height, look.fontHeight);
    EXPECT_EQ(control.font->weight, look.fontWeight);
    EXPECT_STREQ(control.font->face, "微软雅黑");
  }
}

}  // namespace
}  // namespace quorvel
