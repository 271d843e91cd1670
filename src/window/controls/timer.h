// Timer: a hidden child window that owns one system timer. Its period is the
// program's one piece of mode state: 0 means sampling is stopped.
#pragma once

#include <cstdint>

#include "window/controls/control.h"

namespace quorvel {

class Timer final : public Control {
 public:
  using Control::Control;
  void Create(HWND parent, int id) override;

  // Property 8, in milliseconds.
  std::int32_t Period() const { return period_; }
  void SetPeriod(std::int32_t period);

  static constexpr UINT_PTR kSystemTimerId = 1000;

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  std::int32_t period_ = 0;
};

}  // namespace quorvel
