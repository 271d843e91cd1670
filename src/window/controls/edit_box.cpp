#include "window/controls/edit_box.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#include <imm.h>

#include "platform/text_conversion.h"
#include "window/controls/window_scale.h"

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

// UTF-16 units of the character that starts at i: a surrogate pair is one.
std::size_t CharacterLength(std::wstring_view text, std::size_t i) {
  return IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1]) ? 2 : 1;
}

std::size_t GbkSize(std::wstring_view text) { return GbkFromWide(text).size(); }

// The longest start of text, in whole characters, that takes at most budget
// bytes. It looks at no more characters than fit, however long the text is.
std::wstring_view FittingStart(std::wstring_view text, std::size_t budget) {
  std::size_t used = 0;
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t length = CharacterLength(text, end);
    const std::size_t bytes = GbkSize(text.substr(end, length));
    if (used + bytes > budget) break;
    used += bytes;
    end += length;
  }
  return text.substr(0, end);
}

// UTF-16 units enough to hold any text that fits in limit bytes, and one more character.
std::size_t UnitsToLookAt(std::size_t limit) { return 2 * limit + 2; }

std::wstring_view Bounded(const wchar_t* text, std::size_t units) {
  return text == nullptr ? std::wstring_view() : std::wstring_view(text, wcsnlen(text, units));
}

bool IsTextCharacter(UINT32 character) { return character >= L' ' && character != 0x7F; }

}  // namespace

void EditBox::Create(HWND parent, int id) {
  const DWORD exStyle = definition_.border == kBorderShallowSunken ? WS_EX_STATICEDGE : 0;
  CreateChild(exStyle, L"EDIT", WideFromGbk(definition_.text).c_str(), ES_LEFT | ES_AUTOHSCROLL,
              parent, id);
  if (handle_ == nullptr) return;
  HFONT font = scale_.FontFor(definition_.font);
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // Never more characters than bytes; the byte count itself is kept below.
  SendMessageW(handle_, EM_LIMITTEXT, static_cast<WPARAM>(definition_.maxLength), 0);

  // A single-line box shorter than one line of its font grows to fit it.
  const int needed = scale_.OneLineHeight(handle_, font);
  if (scale_.Length(definition_.height) < needed) {
    SetWindowPos(handle_, nullptr, 0, 0, scale_.Length(definition_.width), needed,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  SetWindowSubclass(handle_, &EditBox::Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
}

HBRUSH EditBox::ControlColours(HDC dc) {
  SetTextColor(dc, ToColorRef(definition_.textColour));
  SetBkColor(dc, ToColorRef(definition_.backColour));
  return scale_.BrushFor(definition_.backColour);
}

std::string EditBox::Text() const { return GbkFromWide(WindowTextOf(handle_)); }

std::size_t EditBox::Limit() const {
  return static_cast<std::size_t>(std::max(definition_.maxLength, 0));
}

EditBox::Snapshot EditBox::Take() const {
  Snapshot snapshot{WindowTextOf(handle_), 0, 0};
  DWORD start = 0;
  DWORD end = 0;
  System(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::size_t size = snapshot.text.size();
  snapshot.start = std::min<std::size_t>(start, size);
  snapshot.end = std::min<std::size_t>(std::max<std::size_t>(start, end), size);
  return snapshot;
}

std::size_t EditBox::RoomForReplacement(const Snapshot& box) const {
  std::wstring kept = box.text.substr(0, box.start);
  kept.append(box.text, box.end);
  const std::size_t used = GbkSize(kept);
  return used < Limit() ? Limit() - used : 0;
}

void EditBox::KeepWithinLimit(const Snapshot& before) {
  const std::wstring now = WindowTextOf(handle_);
  if (GbkSize(now) <= Limit()) return;
  // What was put in lies between what stood before and after the selection;
  // only that is cut, from its end.
  const std::size_t prefix = before.start;
  const std::size_t suffix = before.text.size() - before.end;
  if (now.size() >= prefix + suffix && now.compare(0, prefix, before.text, 0, prefix) == 0 &&
      now.compare(now.size() - suffix, suffix, before.text, before.end, suffix) == 0) {
    const std::wstring_view inserted(now.data() + prefix, now.size() - prefix - suffix);
    const std::size_t kept = FittingStart(inserted, RoomForReplacement(before)).size();
    System(EM_SETSEL, prefix + kept, prefix + inserted.size());
    System(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
  }
  const std::wstring after = WindowTextOf(handle_);
  if (GbkSize(after) > Limit()) {
    const std::wstring start(FittingStart(after, Limit()));
    System(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(start.c_str()));
  }
}

void EditBox::PasteWithinLimit() {
  if (!OpenClipboard(handle_)) return;
  std::wstring pasted;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      // Only the start of it can fit: never more is copied, however long it is,
      // and a text without its closing NUL is read no further than its memory.
      const std::size_t units =
          std::min(GlobalSize(data) / sizeof(wchar_t), UnitsToLookAt(Limit()));
      pasted.assign(chars, wcsnlen(chars, units));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  // One line only.
  pasted.resize(std::min(pasted.size(), pasted.find_first_of(L"\r\n")));
  if (!pasted.empty()) {
    SendMessageW(handle_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
  }
}

LRESULT EditBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
    case WM_UNICHAR: {
      if (message == WM_UNICHAR && wParam == UNICODE_NOCHAR) break;
      const auto character = static_cast<UINT32>(wParam);
      if (!IsTextCharacter(character)) break;
      std::wstring typed;
      if (character > 0xFFFF && character <= 0x10FFFF) {
        typed = {static_cast<wchar_t>(0xD800 + ((character - 0x10000) >> 10)),
                 static_cast<wchar_t>(0xDC00 + ((character - 0x10000) & 0x3FF))};
      } else {
        typed.assign(1, static_cast<wchar_t>(character));
      }
      // The box is full in bytes, however few characters that is.
      if (GbkSize(typed) > RoomForReplacement(Take())) return 0;
      break;
    }
    case WM_PASTE: PasteWithinLimit(); return 0;
    case EM_REPLACESEL: {
      const Snapshot before = Take();
      const std::wstring_view offered =
          Bounded(reinterpret_cast<const wchar_t*>(lParam), UnitsToLookAt(Limit()));
      const std::wstring fitting(FittingStart(offered, RoomForReplacement(before)));
      const LRESULT result = System(message, wParam, reinterpret_cast<LPARAM>(fitting.c_str()));
      KeepWithinLimit(before);
      return result;
    }
    case WM_SETTEXT: {
      const std::wstring_view offered =
          Bounded(reinterpret_cast<const wchar_t*>(lParam), UnitsToLookAt(Limit()));
      const std::wstring fitting(FittingStart(offered, Limit()));
      return System(message, wParam, reinterpret_cast<LPARAM>(fitting.c_str()));
    }
    case WM_IME_COMPOSITION:
      // A finished word goes into the box without a character message: cut
      // what the control put in. A word still being composed is left alone.
      if ((lParam & GCS_RESULTSTR) == 0) break;
      [[fallthrough]];
    case WM_IME_ENDCOMPOSITION:
    case WM_UNDO:
    case EM_UNDO: {
      const Snapshot before = Take();
      const LRESULT result = System(message, wParam, lParam);
      KeepWithinLimit(before);
      return result;
    }
    default: break;
  }
  return System(message, wParam, lParam);
}

LRESULT EditBox::System(UINT message, WPARAM wParam, LPARAM lParam) const {
  return DefSubclassProc(handle_, message, wParam, lParam);
}

LRESULT CALLBACK EditBox::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR box) {
  if (message == WM_NCDESTROY || box == 0) {
    RemoveWindowSubclass(window, &EditBox::Subclass, 0);
    return DefSubclassProc(window, message, wParam, lParam);
  }
  return reinterpret_cast<EditBox*>(box)->OnMessage(message, wParam, lParam);
}

}  // namespace quorvel
