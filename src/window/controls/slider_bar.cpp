#include "window/controls/slider_bar.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

namespace quorvel {
namespace {

constexpr std::int32_t kLargest = 32767;

std::int32_t StoredValue(std::int32_t value) { return std::clamp(value, 0, kLargest); }

DWORD BorderExStyle(std::int32_t border) {
  switch (border) {
    case kBorderSunken: return WS_EX_CLIENTEDGE;
    case kBorderRaised: return WS_EX_DLGMODALFRAME;
    case kBorderShallowSunken: return WS_EX_STATICEDGE;
    case kBorderSunkenRaised: return WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME;
    default: return 0;
  }
}

DWORD TickStyle(std::int32_t tickMarks) {
  switch (tickMarks) {
    case 0: return TBS_NOTICKS;
    case 1: return TBS_TOP;
    case 3: return TBS_BOTH;
    default: return TBS_BOTTOM;
  }
}

}  // namespace

SliderBar::SliderBar(const ControlDefinition& definition, WindowScale& scale)
    : Control(definition, scale),
      settings_(definition.slider),
      position_(definition.slider.position) {}

std::int32_t SliderBar::Low() const { return std::min(settings_.minimum, settings_.maximum); }
std::int32_t SliderBar::High() const { return std::max(settings_.minimum, settings_.maximum); }

void SliderBar::Create(HWND parent, int id) {
  DWORD style = TBS_AUTOTICKS | TickStyle(settings_.tickMarks);
  if (settings_.orientation == 1) style |= TBS_VERT;
  if (settings_.selectionShown != 0) style |= TBS_ENABLESELRANGE;
  if (settings_.border == kBorderSingleLine) style |= WS_BORDER;
  CreateChild(0, TRACKBAR_CLASSW, L"", style, parent, id);

  // The order matters: each setting is checked against the range set before it.
  SendMessageW(handle_, TBM_SETRANGEMIN, FALSE, Low());
  SendMessageW(handle_, TBM_SETRANGEMAX, FALSE, High());
  SendMessageW(handle_, TBM_SETPOS, FALSE, std::clamp(position_, Low(), High()));
  const std::int32_t span = std::max(1, High() - Low());
  SendMessageW(handle_, TBM_SETLINESIZE, 0, std::clamp(settings_.lineSize, 1, span));
  SendMessageW(handle_, TBM_SETPAGESIZE, 0, std::clamp(settings_.pageSize, 1, span));
  SendMessageW(handle_, TBM_SETTICFREQ, std::clamp(settings_.tickFrequency, 1, span), 0);
  if (settings_.selectionShown != 0) SetSelectionLength(settings_.selectionLength);
  if (const DWORD edge = BorderExStyle(settings_.border)) {
    SetWindowLongPtrW(handle_, GWL_EXSTYLE, GetWindowLongPtrW(handle_, GWL_EXSTYLE) | edge);
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
}

void SliderBar::SetPosition(std::int32_t position) {
  position_ = StoredValue(position);
  SendMessageW(handle_, TBM_SETPOS, TRUE, std::clamp(position_, Low(), High()));
}

void SliderBar::SetSelectionLength(std::int32_t length) {
  settings_.selectionLength = StoredValue(length);
  if (settings_.selectionShown == 0) return;
  const std::int32_t start = settings_.selectionStart;
  SendMessageW(handle_, TBM_SETSELSTART, FALSE, std::clamp(start, Low(), High()));
  SendMessageW(handle_, TBM_SETSELEND, FALSE,
               std::clamp(start + settings_.selectionLength, Low(), High()));
  InvalidateRect(handle_, nullptr, TRUE);
}

void SliderBar::OnScroll(int code) {
  if (code == TB_ENDTRACK) return;
  position_ = static_cast<std::int32_t>(SendMessageW(handle_, TBM_GETPOS, 0, 0));
  RaiseEvent0();
}

}  // namespace quorvel
