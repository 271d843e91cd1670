/*
 * Describes the main window and all its controls as constexpr data. Small helper functions fill in
 * the settings that each repeated kind of control shares. The kControls list is the window's
 * control list: its order is the stacking order (first on top) and, reversed, the Tab order that
 * TabOrder derives. MainWindowDefinition hands out the one static definition, and FindControl
 * looks controls up by name in it. Events appear only as HandlerId values, which the window layer
 * binds to functions.
 */
#include "window/definition/window_definition.h"

#include <array>

namespace quorvel {
namespace {

// Packs red into the low byte, then green, then blue, so Rgb(0, 96, 192) = 96 * 256 + 192 * 65536
// = 12607488. Channels aren't range-checked; each must stay within 0..255 or it spills into the
// next byte.
constexpr ColorValue Rgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
  return red + green * 256 + blue * 65536;
}

// All four fonts below share this one face and differ only in size and weight.
constexpr const char* kFace = "微软雅黑";
// Following LOGFONT, a negative height asks for the character height in pixels, and weight 700 is
// bold while 400 is normal. Controls keep pointers to these fonts, so they must have static
// storage.
constexpr FontDefinition F20B{-20, 700, kFace};
constexpr FontDefinition F30B{-30, 700, kFace};
constexpr FontDefinition F23B{-23, 700, kFace};
constexpr FontDefinition F20N{-20, 400, kFace};

// The window background, repeated as every label's and the check box's back colour.
constexpr ColorValue kBack = Rgb(226, 227, 231);
constexpr ColorValue kGrey = Rgb(96, 96, 96);
constexpr ColorValue kBlue = Rgb(0, 96, 192);
constexpr ColorValue kRed = Rgb(255, 96, 96);
constexpr ColorValue kTeal = Rgb(0, 128, 128);

// The kinds that repeat share their fixed settings; each row gives what differs.
constexpr ControlDefinition Label(const char* name, std::int32_t left, std::int32_t top,
                                  std::int32_t width, std::int32_t height, const char* caption,
                                  std::int32_t border, ColorValue textColour,
                                  const FontDefinition& font) {
  // Every label takes the window background colour; only its place, caption, border, text colour
  // and font vary.
  return {.kind = Kind::Label,
          .name = name,
          .left = left,
          .top = top,
          .width = width,
          .height = height,
          .text = caption,
          .border = border,
          .textColour = textColour,
          .backColour = kBack,
          .font = &font};
}

// The three edit boxes share one row at top 138 and differ only in their left edge. Each starts
// empty and takes at most 3 bytes, enough for one channel value up to 255.
constexpr ControlDefinition EditBox(const char* name, std::int32_t left) {
  return {.kind = Kind::EditBox,
          .name = name,
          .left = left,
          .top = 138,
          .width = 50,
          .height = 36,
          .tabStop = true,
          .text = "",
          .border = kBorderShallowSunken,
          .textColour = Rgb(0, 64, 128),
          .backColour = Rgb(248, 242, 237),
          .font = &F23B,
          .maxLength = 3};
}

// Buttons share the column at left 140 and keep the default border and colours; event0 is what a
// click raises.
constexpr ControlDefinition Button(const char* name, std::int32_t top, bool tabStop,
                                   const char* caption, HandlerId clicked) {
  return {.kind = Kind::Button,
          .name = name,
          .left = 140,
          .top = top,
          .width = 112,
          .height = 36,
          .tabStop = tabStop,
          .text = caption,
          .font = &F20N,
          .event0 = clicked};
}

// The control's border is copied from the slider settings, so the two border fields agree.
constexpr ControlDefinition Slider(const char* name, std::int32_t top, SliderDefinition settings,
                                   HandlerId changed) {
  return {.kind = Kind::SliderBar,
          .name = name,
          .left = 72,
          .top = top,
          .width = 366,
          .height = 56,
          .border = settings.border,
          .slider = settings,
          .event0 = changed};
}

// Ranges from 155 to 255 and starts at 155, with ticks on both sides every 2 steps.
constexpr SliderDefinition kOpacitySlider{.border = kBorderShallowSunken,
                                          .orientation = 0,
                                          .tickMarks = 3,
                                          .tickFrequency = 2,
                                          .selectionShown = 1,
                                          .selectionStart = 0,
                                          .selectionLength = 50,
                                          .pageSize = 1,
                                          .lineSize = 1,
                                          .minimum = 155,
                                          .maximum = 255,
                                          .position = 155};

// Ranges from 1 to 7 in steps of 1 and starts at 1.
constexpr SliderDefinition kFrameRateSlider{.border = kBorderShallowSunken,
                                            .orientation = 0,
                                            .tickMarks = 3,
                                            .tickFrequency = 1,
                                            .selectionShown = 1,
                                            .selectionStart = 0,
                                            .selectionLength = 0,
                                            .pageSize = 1,
                                            .lineSize = 1,
                                            .minimum = 1,
                                            .maximum = 7,
                                            .position = 1};

// The tab stops here are 按钮2, 选择框1 and the three edit boxes. Walked in reverse, Tab therefore goes
// 编辑框1, 编辑框2, 编辑框3, 选择框1, 按钮2, which takes the edit boxes from left to right.
constexpr std::array kControls{
    Label("标签15", 419, 11, 82, 36, "0", kBorderShallowSunken, kBlue, F20B),
    Label("标签11", 217, 11, 82, 36, "0", kBorderShallowSunken, kBlue, F20B),
    Button("按钮2", 55, true, "主页", HandlerId::HomePageClicked),
    ControlDefinition{.kind = Kind::CheckBox,
                      .name = "选择框1",
                      .left = 13,
                      .top = 14,
                      .width = 91,
                      .height = 30,
                      .tabStop = true,
                      .text = "置顶",
                      .textColour = kGrey,
                      .backColour = kBack,
                      .font = &F20B,
                      .checked = false,
                      .event0 = HandlerId::OnTopClicked},
    Label("标签19", 8, 142, 70, 30, "RGB", kBorderNone, kGrey, F20B),
    EditBox("编辑框3", 202),
    EditBox("编辑框2", 147),
    Button("按钮1", 93, false, "输入RGB", HandlerId::ApplyRgbClicked),
    EditBox("编辑框1", 92),
    ControlDefinition{.kind = Kind::ColorPicker,
                      .name = "颜色选择器2",
                      .left = 8,
                      .top = 55,
                      .width = 122,
                      .height = 74,
                      .colour = Rgb(0, 128, 128),
                      .event0 = HandlerId::ColourChosen},
    Label("标签17", 9, 190, 90, 30, "颜色值", kBorderNone, kGrey, F20B),
    Label("标签18", 106, 187, 146, 36, "0", kBorderShallowSunken, kGrey, F20B),
    ControlDefinition{.kind = Kind::Timer,
                      .name = "时钟1",
                      .left = 484,
                      .top = 276,
                      .width = 26,
                      .height = 26,
                      .visible = false,
                      .period = 0,
                      .event0 = HandlerId::SamplingTick},
    Label("标签6", 446, 296, 56, 56, "0", kBorderNone, kBlue, F30B),
    Slider("滑块条2", 296, kOpacitySlider, HandlerId::OpacityChanged),
    Label("标签8", 9, 296, 56, 56, "透明", kBorderNone, kBlue, F20B),
    Label("标签16", 356, 187, 146, 36, "0", kBorderShallowSunken, kGrey, F20B),
    Label("标签14", 356, 143, 146, 36, "0", kBorderShallowSunken, kBlue, F20B),
    Label("标签13", 356, 99, 146, 36, "0", kBorderShallowSunken, kTeal, F20B),
    Label("标签12", 356, 55, 146, 36, "0", kBorderShallowSunken, kRed, F20B),
    Label("标签10", 446, 232, 56, 56, "0", kBorderNone, kBlue, F30B),
    Slider("滑块条1", 232, kFrameRateSlider, HandlerId::FrameRateChanged),
    Label("标签9", 9, 232, 56, 56, "帧率", kBorderNone, kBlue, F20B),
    Label("标签7", 259, 144, 90, 30, "(蓝)B", kBorderNone, kBlue, F20B),
    Label("标签5", 259, 101, 90, 30, "(绿)G", kBorderNone, kTeal, F20B),
    Label("标签4", 259, 189, 90, 30, "HTML", kBorderNone, kGrey, F20B),
    Label("标签3", 259, 57, 90, 30, "(红)R", kBorderNone, kRed, F20B),
    Label("标签2", 315, 14, 96, 30, "坐标 Y：", kBorderNone, kGrey, F20B),
    Label("标签1", 115, 14, 96, 30, "坐标 X：", kBorderNone, kGrey, F20B),
};

// The outer rectangle is 520 by 397 at (50, 50), but startPosition 1 centres it on the screen.
// Frame 2 keeps its size fixed, and the maximise button is off.
constexpr WindowDefinition kMainWindow{
    .left = 50,
    .top = 50,
    .width = 520,
    .height = 397,
    .caption = "Quorvelv1.0(正式版)",
    .frame = 2,
    .backColour = kBack,
    .controlBox = true,
    .maximiseButton = false,
    .minimiseButton = true,
    .startPosition = 1,
    .movable = true,
    .enterMovesFocus = false,
    .escCloses = true,
    .f1Help = false,
    .ownTaskbarButton = true,
    .dragByBackgroundAndLabels = true,
    .shape = 0,
    .alwaysOnTop = false,
    .activeCaptionWhenInactive = true,
    .created = HandlerId::WindowCreated,
    .controls = kControls,
};

}  // namespace

// The reference names a constexpr object with static storage, so it stays valid for the whole run.
const WindowDefinition& MainWindowDefinition() { return kMainWindow; }

// Counts every tab stop even when out is too small, so a caller can size out from a first call
// with an empty span.
std::size_t TabOrder(const WindowDefinition& window, std::span<std::size_t> out) {
  std::size_t count = 0;
  // i-- > 0 walks from the last index down to 0 without an unsigned wrap in the test; an empty
  // list runs no iterations.
  for (std::size_t i = window.controls.size(); i-- > 0;) {
    if (!window.controls[i].tabStop) continue;
    if (count < out.size()) out[count] = i;
    ++count;
  }
  return count;
}

// Names must match exactly, byte for byte; the first match wins if a name repeats.
std::int32_t FindControl(const WindowDefinition& window, std::string_view name) {
  for (std::size_t i = 0; i < window.controls.size(); ++i) {
    if (name == window.controls[i].name) return static_cast<std::int32_t>(i);
  }
  return -1;
}

}  // namespace quorvel
