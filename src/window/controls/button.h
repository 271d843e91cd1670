// Button: the system's push button; event 0 on every completed click.
#pragma once

#include "window/controls/control.h"

namespace quorvel {

class Button final : public Control {
 public:
  using Control::Control;
  void Create(HWND parent, int id) override;
  void OnCommand(int code) override;
};

}  // namespace quorvel
