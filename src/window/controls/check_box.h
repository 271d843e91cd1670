// CheckBox: the system's automatic check box; it has changed its own state by
// the time event 0 runs.
#pragma once

#include <cstdint>

#include "window/controls/control.h"

namespace quorvel {

class CheckBox final : public Control {
 public:
  using Control::Control;
  void Create(HWND parent, int id) override;
  HBRUSH ControlColours(HDC dc) override;
  void OnCommand(int code) override;

  // Property 18: 1 when the box reports itself checked, else 0.
  std::int32_t Checked() const;
  void SetChecked(std::int32_t checked);
};

}  // namespace quorvel
