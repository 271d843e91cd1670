#include "support/clipboard_text.h"

#include <cstring>

namespace quorvel::testing {
namespace {

bool OpenSoon() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (OpenClipboard(nullptr)) return true;
    Sleep(10);
  }
  return false;
}

template <typename Char>
std::optional<std::basic_string<Char>> Read(UINT format) {
  if (!OpenSoon()) return std::nullopt;
  std::optional<std::basic_string<Char>> text;
  if (HANDLE data = GetClipboardData(format)) {
    if (const auto* chars = static_cast<const Char*>(GlobalLock(data))) {
      text = std::basic_string<Char>(chars);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace

std::optional<std::wstring> ClipboardUnicodeText() { return Read<wchar_t>(CF_UNICODETEXT); }
std::optional<std::string> ClipboardAnsiText() { return Read<char>(CF_TEXT); }

void PutClipboardText(const wchar_t* text) {
  const std::size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(memory), text, bytes);
  GlobalUnlock(memory);
  if (!OpenSoon()) {
    GlobalFree(memory);
    return;
  }
  EmptyClipboard();
  if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  CloseClipboard();
}

}  // namespace quorvel::testing
