#include "window/controls/timer.h"

#include "window/class_names.h"

namespace quorvel {
namespace {
constexpr const wchar_t* kClassName = kTimerClass;

}  // namespace

void Timer::Create(HWND parent, int id) {
  RegisterOwnClass(kClassName, false);
  CreateChild(0, kClassName, L"", 0, parent, id);
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Timer::Procedure));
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

LRESULT CALLBACK Timer::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Timer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_TIMER:
      if (wParam == kSystemTimerId) self->RaiseEvent0();
      return 0;
    case WM_DESTROY:
      if (self->period_ > 0) KillTimer(window, kSystemTimerId);
      self->period_ = 0;
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace quorvel
