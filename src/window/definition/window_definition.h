// The main window as data: every object, its place, texts, fonts, colours,
// kind settings and event bindings. Portable: no <windows.h>.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quorvel {

using ColorValue = std::int32_t;

enum class Kind { Window, Label, EditBox, Button, CheckBox, SliderBar, ColorPicker, Timer };

// What an object's event 0 runs. The window layer maps each to its function.
enum class HandlerId {
  None,
  WindowCreated,        // window: created
  SamplingTick,         // 时钟1: periodic
  FrameRateChanged,     // 滑块条1: changed
  OpacityChanged,       // 滑块条2: changed
  OnTopClicked,         // 选择框1: clicked
  ApplyRgbClicked,      // 按钮1: clicked
  ColourChosen,         // 颜色选择器2: colour chosen
  HomePageClicked,      // 按钮2: clicked
};

// The subset of a LOGFONTA record that the definition sets; everything else is
// replaced when the control makes its font.
struct FontDefinition {
  std::int32_t height;  // negative: character height in pixels
  std::int32_t weight;
  const char* face;
};

// Border codes shared by labels, edit boxes and sliders.
enum BorderCode : std::int32_t {
  kBorderNone = 0,
  kBorderSunken = 1,
  kBorderRaised = 2,
  kBorderShallowSunken = 3,
  kBorderSunkenRaised = 4,
  kBorderSingleLine = 5,
};

struct SliderDefinition {
  std::int32_t border;
  std::int32_t orientation;     // 0 horizontal, 1 vertical
  std::int32_t tickMarks;       // 0 none, 1 above, 2 below, 3 both sides
  std::int32_t tickFrequency;
  std::int32_t selectionShown;  // any non-zero value counts as shown
  std::int32_t selectionStart;
  std::int32_t selectionLength;
  std::int32_t pageSize;
  std::int32_t lineSize;
  std::int32_t minimum;
  std::int32_t maximum;
  std::int32_t position;
};

struct ControlDefinition {
  Kind kind;
  const char* name;  // code page 936
  std::int32_t left, top, width, height;
  bool visible;
  bool tabStop;
  // Caption of a label, button or check box; initial text of an edit box.
  const char* text;
  std::int32_t border;
  ColorValue textColour;
  ColorValue backColour;
  const FontDefinition* font;  // null: the system's default GUI font
  std::int32_t maxLength;      // edit boxes, in bytes
  bool checked;                // check boxes
  SliderDefinition slider;     // sliders
  std::int32_t period;         // the timer, in milliseconds
  ColorValue colour;           // the swatch
  HandlerId event0;
};

struct WindowDefinition {
  std::int32_t left, top, width, height;  // outer rectangle
  const char* caption;
  std::int32_t frame;  // 2: fixed
  ColorValue backColour;
  bool controlBox, maximiseButton, minimiseButton;
  std::int32_t startPosition;  // 1: centred on the screen
  bool movable;
  bool enterMovesFocus, escCloses, f1Help, ownTaskbarButton, dragByBackgroundAndLabels;
  std::int32_t shape;
  bool alwaysOnTop;
  bool activeCaptionWhenInactive;
  HandlerId created;
  std::span<const ControlDefinition> controls;  // list order: first is on top
};

const WindowDefinition& MainWindowDefinition();

// The definition's controls in Tab order: reverse list order, tab stops only.
// Writes up to out.size() indices into controls and returns how many there are.
std::size_t TabOrder(const WindowDefinition& window, std::span<std::size_t> out);

// Index of the named control in list order, or -1.
std::int32_t FindControl(const WindowDefinition& window, std::string_view name);

}  // namespace quorvel
