// The main window's 29 controls in list order (first on top), each with its
// kind. The form's members, their names and every lookup by position come
// from this one list. Portable: no <windows.h>.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// X(kind, name) once per control.
// clang-format off
#define QUORVEL_CONTROLS(X) \
  X(Label, 标签15) \
  X(Label, 标签11) \
  X(Button, 按钮2) \
  X(CheckBox, 选择框1) \
  X(Label, 标签19) \
  X(EditBox, 编辑框3) \
  X(EditBox, 编辑框2) \
  X(Button, 按钮1) \
  X(EditBox, 编辑框1) \
  X(ColorPicker, 颜色选择器2) \
  X(Label, 标签17) \
  X(Label, 标签18) \
  X(Timer, 时钟1) \
  X(Label, 标签6) \
  X(SliderBar, 滑块条2) \
  X(Label, 标签8) \
  X(Label, 标签16) \
  X(Label, 标签14) \
  X(Label, 标签13) \
  X(Label, 标签12) \
  X(Label, 标签10) \
  X(SliderBar, 滑块条1) \
  X(Label, 标签9) \
  X(Label, 标签7) \
  X(Label, 标签5) \
  X(Label, 标签4) \
  X(Label, 标签3) \
  X(Label, 标签2) \
  X(Label, 标签1)
// clang-format on

namespace quorvel {

#define QUORVEL_CONTROL_NAME(kind, name) std::string_view{#name},
// The names as code page 936 bytes, in list order.
inline constexpr std::array kControlNames{QUORVEL_CONTROLS(QUORVEL_CONTROL_NAME)};
#undef QUORVEL_CONTROL_NAME

inline constexpr std::size_t kControlCount = kControlNames.size();

}  // namespace quorvel
