#include "window/controls/edit_box.h"

#include <algorithm>

#include "platform/text_conversion.h"
#include "window/controls/gdi_cache.h"
#include "window/controls/scale.h"

namespace quorvel {
namespace {

std::wstring WindowTextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)), L'\0');
  if (!text.empty()) {
    const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  }
  return text;
}

}  // namespace

void EditBox::Create(HWND parent, int id) {
  const DWORD exStyle = definition_.border == kBorderShallowSunken ? WS_EX_STATICEDGE : 0;
  CreateChild(exStyle, L"EDIT", WideFromGbk(definition_.text).c_str(), ES_LEFT | ES_AUTOHSCROLL,
              parent, id);
  HFONT font = FontFor(definition_.font);
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // Never more characters than bytes; the byte count itself is kept below.
  SendMessageW(handle_, EM_LIMITTEXT, static_cast<WPARAM>(definition_.maxLength), 0);

  // A single-line box shorter than one line of its font grows to fit it.
  const int needed = OneLineHeight(handle_, font);
  if (Scaled(definition_.height) < needed) {
    SetWindowPos(handle_, nullptr, 0, 0, Scaled(definition_.width), needed,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  systemProcedure_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditBox::Procedure)));
}

HBRUSH EditBox::ControlColours(HDC dc) {
  SetTextColor(dc, ToColorRef(definition_.textColour));
  SetBkColor(dc, ToColorRef(definition_.backColour));
  return BrushFor(definition_.backColour);
}

std::string EditBox::Text() const { return GbkFromWide(WindowTextOf(handle_)); }

std::size_t EditBox::BytesAfterReplacing(std::wstring_view insert) const {
  const std::wstring text = WindowTextOf(handle_);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(handle_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
  end = std::min<DWORD>(std::max(start, end), static_cast<DWORD>(text.size()));
  std::wstring result = text.substr(0, start);
  result.append(insert);
  result.append(text.substr(end));
  return GbkFromWide(result).size();
}

void EditBox::PasteWithinLimit() {
  if (!OpenClipboard(handle_)) return;
  std::wstring pasted;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      pasted = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  // One line only, and only as much as still fits.
  pasted = pasted.substr(0, pasted.find_first_of(L"\r\n"));
  const auto limit = static_cast<std::size_t>(definition_.maxLength);
  while (!pasted.empty() && BytesAfterReplacing(pasted) > limit) pasted.pop_back();
  if (!pasted.empty()) {
    SendMessageW(handle_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
  }
}

LRESULT CALLBACK EditBox::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<EditBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_CHAR: {
      const auto typed = static_cast<wchar_t>(wParam);
      if (typed >= L' ' && typed != 0x7F &&
          self->BytesAfterReplacing(std::wstring_view(&typed, 1)) >
              static_cast<std::size_t>(self->definition_.maxLength)) {
        return 0;  // the box is full in bytes, however few characters that is
      }
      break;
    }
    case WM_PASTE:
      self->PasteWithinLimit();
      return 0;
    default:
      break;
  }
  return CallWindowProcW(self->systemProcedure_, window, message, wParam, lParam);
}

}  // namespace quorvel
