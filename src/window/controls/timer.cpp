#include "window/controls/timer.h"

#include "window/class_names.h"
#include "window/controls/window_procedure.h"

namespace quorvel {
namespace {
constexpr const wchar_t* kClassName = kTimerClass;

}  // namespace

void Timer::Create(HWND parent, int id) {
  RegisterOwnClass(kClassName, &BoundWindowProcedure<Timer>, false);
  CreateChild(0, kClassName, L"", 0, parent, id, this);
  period_ = 0;
  SetPeriod(definition_.period);
}

void Timer::SetPeriod(std::int32_t period) {
  if (period < 0) period = 0;
  // The same period leaves a running countdown alone.
  if (period == period_) return;
  if (period_ > 0) KillTimer(handle_, kSystemTimerId);
  period_ = period;
  if (period_ > 0) SetTimer(handle_, kSystemTimerId, static_cast<UINT>(period_), nullptr);
}

LRESULT Timer::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kSystemTimerId) RaiseEvent0();
      return 0;
    case WM_DESTROY:
      if (period_ > 0) KillTimer(window, kSystemTimerId);
      period_ = 0;
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace quorvel
