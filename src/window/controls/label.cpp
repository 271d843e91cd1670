#include "window/controls/label.h"

#include "platform/scoped_gdi.h"
#include "platform/text_conversion.h"
#include "window/class_names.h"
#include "window/controls/window_drag.h"
#include "window/controls/window_procedure.h"
#include "window/controls/window_scale.h"

namespace quorvel {
namespace {
constexpr const wchar_t* kClassName = kLabelClass;

}  // namespace

void Label::Create(HWND parent, int id) {
  RegisterOwnClass(kClassName, &BoundWindowProcedure<Label>, true);
  caption_ = definition_.text;
  shown_ = WideFromGbk(caption_);
  const DWORD exStyle = definition_.border == kBorderShallowSunken ? WS_EX_STATICEDGE : 0;
  CreateChild(exStyle, kClassName, shown_.c_str(), 0, parent, id, this);
}

void Label::SetCaption(std::string_view caption) {
  // The same text again: nothing to show, so nothing goes to the window or the server.
  if (caption == caption_) return;
  caption_.assign(caption);
  shown_ = WideFromGbk(caption_);
  SetWindowTextW(handle_, shown_.c_str());
  // Drawn at once on the window's own DC: a paint cycle (invalidate, WM_PAINT,
  // begin and end) costs about fifteen times the drawing itself.
  if (handle_ == nullptr) return;  // GetDC would give the screen's DC
  const ScopedGetDC dc(handle_);
  Draw(dc.get());
}

void Label::Paint() {
  const ScopedPaint paint(handle_);
  Draw(paint.get());
}

void Label::Draw(HDC dc) {
  RECT client;
  GetClientRect(handle_, &client);
  FillRect(dc, &client, scale_.BrushFor(definition_.backColour));
  if (!shown_.empty()) {
    const ScopedSelectObject font(dc, scale_.FontFor(definition_.font));
    SetTextColor(dc, ToColorRef(definition_.textColour));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, shown_.c_str(), static_cast<int>(shown_.size()), &client,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  }
}

LRESULT Label::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;  // the paint fills the whole label
    case WM_LBUTTONDOWN:
      // A press on a label drags the window and goes no further.
      BeginWindowDrag(GetParent(window));
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace quorvel
