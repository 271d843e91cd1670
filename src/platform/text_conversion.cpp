#include "platform/text_conversion.h"

#include <windows.h>

namespace quorvel {
namespace {
constexpr UINT kGbk = 936;
}

std::wstring WideFromGbk(std::string_view text) {
  std::wstring wide;
  if (text.empty()) return wide;
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(kGbk, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return wide;
  wide.resize(static_cast<std::size_t>(length));
  MultiByteToWideChar(kGbk, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string GbkFromWide(std::wstring_view text) {
  std::string bytes;
  if (text.empty()) return bytes;
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(kGbk, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return bytes;
  bytes.resize(static_cast<std::size_t>(length));
  WideCharToMultiByte(kGbk, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

}  // namespace quorvel
