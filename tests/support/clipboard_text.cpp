#include "support/clipboard_text.h"

#include <cstring>

#include "platform/scoped_gdi.h"

namespace quorvel::testing {
namespace {

constexpr int kAttempts = 50;  // the program under test may hold it for a moment

template <typename Char>
std::optional<std::basic_string<Char>> Read(UINT format) {
  const OpenClipboardScope clipboard(nullptr, kAttempts);
  if (!clipboard) return std::nullopt;
  std::optional<std::basic_string<Char>> text;
  if (HANDLE data = GetClipboardData(format)) {
    if (const auto* chars = static_cast<const Char*>(GlobalLock(data))) {
      text = std::basic_string<Char>(chars);
      GlobalUnlock(data);
    }
  }
  return text;
}

}  // namespace

std::optional<std::wstring> ClipboardUnicodeText() { return Read<wchar_t>(CF_UNICODETEXT); }
std::optional<std::string> ClipboardAnsiText() { return Read<char>(CF_TEXT); }

std::string ClipboardText() {
  const auto text = ClipboardUnicodeText();
  if (!text) return "(nothing)";
  const int length = WideCharToMultiByte(936, 0, text->c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return std::string();
  std::string gbk(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(936, 0, text->c_str(), -1, gbk.data(), length, nullptr, nullptr);
  gbk.resize(gbk.size() - 1);
  return gbk;
}

void PutClipboardText(const wchar_t* text) {
  const std::size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(memory), text, bytes);
  GlobalUnlock(memory);
  const OpenClipboardScope clipboard(nullptr, kAttempts);
  if (!clipboard) {
    GlobalFree(memory);
    return;
  }
  EmptyClipboard();
  if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
}

}  // namespace quorvel::testing
