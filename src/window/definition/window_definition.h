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
  WindowCreated,     // window: created
  SamplingTick,      // 时钟1: periodic
  FrameRateChanged,  // 滑块条1: changed
  OpacityChanged,    // 滑块条2: changed
  OnTopClicked,      // 选择框1: clicked
  ApplyRgbClicked,   // 按钮1: clicked
  ColourChosen,      // 颜色选择器2: colour chosen
  HomePageClicked,   // 按钮2: clicked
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
  std::int32_t border = kBorderNone;
  std::int32_t orientation = 0;  // 0 horizontal, 1 vertical
  std::int32_t tickMarks = 0;    // 0 none, 1 above, 2 below, 3 both sides
  std::int32_t tickFrequency = 0;
  std::int32_t selectionShown = 0;  // any non-zero value counts as shown
  std::int32_t selectionStart = 0;
  std::int32_t selectionLength = 0;
  std::int32_t pageSize = 0;
  std::int32_t lineSize = 0;
  std::int32_t minimum = 0;
  std::int32_t maximum = 0;
  std::int32_t position = 0;
};

struct ControlDefinition {
  Kind kind = Kind::Label;
  const char* name = "";  // code page 936
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  bool tabStop = false;
  // Caption of a label, button or check box; initial text of an edit box.
  const char* text = "";
  std::int32_t border = kBorderNone;
  ColorValue textColour = 0;
  ColorValue backColour = 0;
  const FontDefinition* font = nullptr;  // null: the system's default GUI font
  std::int32_t maxLength = 0;            // edit boxes, in bytes
  bool checked = false;                  // check boxes
  SliderDefinition slider{};             // sliders
  std::int32_t period = 0;               // the timer, in milliseconds
  ColorValue colour = 0;                 // the swatch
  HandlerId event0 = HandlerId::None;
};

struct WindowDefinition {
  std::int32_t left = 0, top = 0, width = 0, height = 0;  // outer rectangle
  const char* caption = "";
  std::int32_t frame = 0;  // 2: fixed
  ColorValue backColour = 0;
  bool controlBox = false, maximiseButton = false, minimiseButton = false;
  std::int32_t startPosition = 0;  // 1: centred on the screen
  bool movable = false;
  bool enterMovesFocus = false, escCloses = false, f1Help = false, ownTaskbarButton = false,
       dragByBackgroundAndLabels = false;
  std::int32_t shape = 0;
  bool alwaysOnTop = false;
  bool activeCaptionWhenInactive = false;
  HandlerId created = HandlerId::None;
  std::span<const ControlDefinition> controls;  // list order: first is on top
};

const WindowDefinition& MainWindowDefinition();

// The definition's controls in Tab order: reverse list order, tab stops only.
// Writes up to out.size() indices into controls and returns how many there are.
std::size_t TabOrder(const WindowDefinition& window, std::span<std::size_t> out);

// Index of the named control in list order, or -1.
std::int32_t FindControl(const WindowDefinition& window, std::string_view name);

}  // namespace quorvel
