#include "window/controls/label.h"

#include "platform/text_conversion.h"
#include "window/controls/gdi_cache.h"
#include "window/window_input.h"

namespace quorvel {
namespace {
constexpr wchar_t kClassName[] = L"QuorvelLabel";

}  // namespace

void Label::Create(HWND parent, int id) {
  RegisterOwnClass(kClassName, true);
  caption_ = definition_.text;
  shown_ = WideFromGbk(caption_);
  const DWORD exStyle = definition_.border == kBorderShallowSunken ? WS_EX_STATICEDGE : 0;
  CreateChild(exStyle, kClassName, shown_.c_str(), 0, parent, id);
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Label::Procedure));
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
  HDC dc = GetDC(handle_);
  Draw(dc);
  ReleaseDC(handle_, dc);
}

void Label::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(handle_, &paint);
  Draw(dc);
  EndPaint(handle_, &paint);
}

void Label::Draw(HDC dc) {
  RECT client;
  GetClientRect(handle_, &client);
  FillRect(dc, &client, BrushFor(definition_.backColour));
  if (!shown_.empty()) {
    HGDIOBJ oldFont = SelectObject(dc, FontFor(definition_.font));
    SetTextColor(dc, ToColorRef(definition_.textColour));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, shown_.c_str(), static_cast<int>(shown_.size()), &client,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    SelectObject(dc, oldFont);
  }
}

LRESULT CALLBACK Label::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Label*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_PAINT:
      self->Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint fills the whole label
    case WM_LBUTTONDOWN:
      // A press on a label drags the window and goes no further.
      BeginWindowDrag(GetParent(window));
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace quorvel
