#include "window/definition/window_definition.h"

#include <array>

namespace quorvel {
namespace {

constexpr ColorValue Rgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
  return red + green * 256 + blue * 65536;
}

constexpr const char* kFace = "微软雅黑";
constexpr FontDefinition F20B{-20, 700, kFace};
constexpr FontDefinition F30B{-30, 700, kFace};
constexpr FontDefinition F23B{-23, 700, kFace};
constexpr FontDefinition F20N{-20, 400, kFace};

constexpr ColorValue kBack = Rgb(226, 227, 231);
constexpr ColorValue kGrey = Rgb(96, 96, 96);
constexpr ColorValue kBlue = Rgb(0, 96, 192);
constexpr ColorValue kRed = Rgb(255, 96, 96);
constexpr ColorValue kTeal = Rgb(0, 128, 128);

constexpr SliderDefinition kNoSlider{};

constexpr ControlDefinition Label(const char* name, std::int32_t left, std::int32_t top,
                                  std::int32_t width, std::int32_t height, const char* caption,
                                  std::int32_t border, ColorValue textColour,
                                  const FontDefinition& font) {
  return {Kind::Label, name, left, top, width, height, true, false, caption, border,
          textColour, kBack, &font, 0, false, kNoSlider, 0, 0, HandlerId::None};
}

constexpr ControlDefinition EditBox(const char* name, std::int32_t left) {
  return {Kind::EditBox, name, left, 138, 50, 36, true, true, "", kBorderShallowSunken,
          Rgb(0, 64, 128), Rgb(248, 242, 237), &F23B, 3, false, kNoSlider, 0, 0,
          HandlerId::None};
}

constexpr ControlDefinition Button(const char* name, std::int32_t top, bool tabStop,
                                   const char* caption, HandlerId clicked) {
  return {Kind::Button, name, 140, top, 112, 36, true, tabStop, caption, kBorderNone, 0, 0,
          &F20N, 0, false, kNoSlider, 0, 0, clicked};
}

constexpr ControlDefinition Slider(const char* name, std::int32_t top, SliderDefinition settings,
                                   HandlerId changed) {
  return {Kind::SliderBar, name, 72, top, 366, 56, true, false, "", settings.border, 0, 0,
          nullptr, 0, false, settings, 0, 0, changed};
}

constexpr std::array kControls{
    Label("标签15", 419, 11, 82, 36, "0", kBorderShallowSunken, kBlue, F20B),
    Label("标签11", 217, 11, 82, 36, "0", kBorderShallowSunken, kBlue, F20B),
    Button("按钮2", 55, true, "主页", HandlerId::HomePageClicked),
    ControlDefinition{Kind::CheckBox, "选择框1", 13, 14, 91, 30, true, true, "置顶", kBorderNone,
                      kGrey, kBack, &F20B, 0, false, kNoSlider, 0, 0, HandlerId::OnTopClicked},
    Label("标签19", 8, 142, 70, 30, "RGB", kBorderNone, kGrey, F20B),
    EditBox("编辑框3", 202),
    EditBox("编辑框2", 147),
    Button("按钮1", 93, false, "输入RGB", HandlerId::ApplyRgbClicked),
    EditBox("编辑框1", 92),
    ControlDefinition{Kind::ColorPicker, "颜色选择器2", 8, 55, 122, 74, true, false, "",
                      kBorderNone, 0, 0, nullptr, 0, false, kNoSlider, 0, Rgb(0, 128, 128),
                      HandlerId::ColourChosen},
    Label("标签17", 9, 190, 90, 30, "颜色值", kBorderNone, kGrey, F20B),
    Label("标签18", 106, 187, 146, 36, "0", kBorderShallowSunken, kGrey, F20B),
    ControlDefinition{Kind::Timer, "时钟1", 484, 276, 26, 26, false, false, "", kBorderNone, 0, 0,
                      nullptr, 0, false, kNoSlider, 0, 0, HandlerId::SamplingTick},
    Label("标签6", 446, 296, 56, 56, "0", kBorderNone, kBlue, F30B),
    Slider("滑块条2", 296, {kBorderShallowSunken, 0, 3, 2, 1, 0, 50, 1, 1, 155, 255, 155},
           HandlerId::OpacityChanged),
    Label("标签8", 9, 296, 56, 56, "透明", kBorderNone, kBlue, F20B),
    Label("标签16", 356, 187, 146, 36, "0", kBorderShallowSunken, kGrey, F20B),
    Label("标签14", 356, 143, 146, 36, "0", kBorderShallowSunken, kBlue, F20B),
    Label("标签13", 356, 99, 146, 36, "0", kBorderShallowSunken, kTeal, F20B),
    Label("标签12", 356, 55, 146, 36, "0", kBorderShallowSunken, kRed, F20B),
    Label("标签10", 446, 232, 56, 56, "0", kBorderNone, kBlue, F30B),
    Slider("滑块条1", 232, {kBorderShallowSunken, 0, 3, 1, 1, 0, 0, 1, 1, 1, 7, 1},
           HandlerId::FrameRateChanged),
    Label("标签9", 9, 232, 56, 56, "帧率", kBorderNone, kBlue, F20B),
    Label("标签7", 259, 144, 90, 30, "(蓝)B", kBorderNone, kBlue, F20B),
    Label("标签5", 259, 101, 90, 30, "(绿)G", kBorderNone, kTeal, F20B),
    Label("标签4", 259, 189, 90, 30, "HTML", kBorderNone, kGrey, F20B),
    Label("标签3", 259, 57, 90, 30, "(红)R", kBorderNone, kRed, F20B),
    Label("标签2", 315, 14, 96, 30, "坐标 Y：", kBorderNone, kGrey, F20B),
    Label("标签1", 115, 14, 96, 30, "坐标 X：", kBorderNone, kGrey, F20B),
};

constexpr WindowDefinition kMainWindow{
    50, 50, 520, 397,
    "Quorvelv1.0(正式版)",
    2,
    kBack,
    true, false, true,
    1,
    true,
    false, true, false, true, true,
    0,
    false,
    true,
    HandlerId::WindowCreated,
    kControls,
};

}  // namespace

const WindowDefinition& MainWindowDefinition() { return kMainWindow; }

std::size_t TabOrder(const WindowDefinition& window, std::span<std::size_t> out) {
  std::size_t count = 0;
  for (std::size_t i = window.controls.size(); i-- > 0;) {
    if (!window.controls[i].tabStop) continue;
    if (count < out.size()) out[count] = i;
    ++count;
  }
  return count;
}

std::int32_t FindControl(const WindowDefinition& window, std::string_view name) {
  for (std::size_t i = 0; i < window.controls.size(); ++i) {
    if (name == window.controls[i].name) return static_cast<std::int32_t>(i);
  }
  return -1;
}

}  // namespace quorvel
