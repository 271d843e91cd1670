#include "window/controls/color_picker.h"

namespace quorvel {

void ColorPicker::OpenDropDown() { Cancel(colour_); }

}  // namespace quorvel
