#include "platform/clipboard.h"

#include <cstring>
#include <string>

#include "platform/scoped_gdi.h"
#include "platform/text_conversion.h"

namespace quorvel {

ClipboardCopy CopyTextToClipboard(HWND owner, std::string_view text) {
  // Opened first, so that a held clipboard costs no allocation and is left as it was.
  const OpenClipboardScope clipboard(owner);
  if (!clipboard) return ClipboardCopy::Busy;
  const std::wstring wide = WideFromGbk(text);
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return ClipboardCopy::Failed;
  if (void* target = GlobalLock(memory)) {
    std::memcpy(target, wide.c_str(), bytes);
    GlobalUnlock(memory);
  } else {
    GlobalFree(memory);
    return ClipboardCopy::Failed;
  }
  EmptyClipboard();
  // Once the clipboard has taken the memory it is the clipboard's to free.
  if (SetClipboardData(CF_UNICODETEXT, memory) != nullptr) return ClipboardCopy::Placed;
  GlobalFree(memory);
  return ClipboardCopy::Failed;
}

ClipboardText ReadClipboardText(HWND owner, std::size_t limit) {
  ClipboardText read;
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return read;
  const OpenClipboardScope clipboard(owner);
  if (!clipboard) {
    read.kind = ClipboardText::Kind::Busy;
    return read;
  }
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return read;
  const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
  if (text == nullptr) return read;
  // The memory's size bounds the text, whether or not it ends in a NUL.
  const std::size_t room = GlobalSize(data) / sizeof(wchar_t);
  std::size_t length = 0;
  while (length < room && length <= limit && text[length] != L'\0') ++length;
  if (length > limit) {
    read.kind = ClipboardText::Kind::TooLong;
  } else {
    read.kind = ClipboardText::Kind::Read;
    read.text.assign(text, length);
  }
  GlobalUnlock(data);
  return read;
}

}  // namespace quorvel
