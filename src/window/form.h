// The loaded main window: the window object and its 29 controls by name.
#pragma once

#include <array>
#include <memory>

#include "window/controls/button.h"
#include "window/controls/check_box.h"
#include "window/controls/color_picker.h"
#include "window/controls/edit_box.h"
#include "window/controls/label.h"
#include "window/controls/main_window.h"
#include "window/controls/slider_bar.h"
#include "window/controls/timer.h"

namespace quorvel {

struct MainForm {
  explicit MainForm(const WindowDefinition& definition);

  const WindowDefinition& definition;
  MainWindow window;
  Label 标签15, 标签11;
  Button 按钮2;
  CheckBox 选择框1;
  Label 标签19;
  EditBox 编辑框3, 编辑框2;
  Button 按钮1;
  EditBox 编辑框1;
  ColorPicker 颜色选择器2;
  Label 标签17, 标签18;
  Timer 时钟1;
  Label 标签6;
  SliderBar 滑块条2;
  Label 标签8, 标签16, 标签14, 标签13, 标签12, 标签10;
  SliderBar 滑块条1;
  Label 标签9, 标签7, 标签5, 标签4, 标签3, 标签2, 标签1;

  // The controls in list order (first on top), as the definition has them.
  std::array<Control*, 29> controls{};
};

// Makes the window and its controls hidden, then raises the window's created
// event. False when the window cannot be made.
bool LoadMainWindow();
// Destroys the window if it still exists and releases what the form holds.
void UnloadMainWindow();
// The loaded form; only valid between LoadMainWindow and UnloadMainWindow.
MainForm& Form();
bool FormLoaded();
// A control of the loaded form by its child window id, or null.
Control* ControlById(int id);

}  // namespace quorvel
