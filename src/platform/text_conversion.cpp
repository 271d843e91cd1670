#include "platform/text_conversion.h"

#include <windows.h>

namespace quorvel {
namespace {

constexpr UINT kGbk = 936;

std::wstring WideFrom(UINT codePage, std::string_view text) {
  std::wstring wide;
  if (text.empty()) return wide;
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return wide;
  wide.resize(static_cast<std::size_t>(length));
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string BytesFromWide(UINT codePage, std::wstring_view text) {
  std::string bytes;
  if (text.empty()) return bytes;
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return bytes;
  bytes.resize(static_cast<std::size_t>(length));
  WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

}  // namespace

std::wstring WideFromGbk(std::string_view text) { return WideFrom(kGbk, text); }
std::string GbkFromWide(std::wstring_view text) { return BytesFromWide(kGbk, text); }
std::wstring WideFromUtf8(std::string_view text) { return WideFrom(CP_UTF8, text); }
std::string Utf8FromWide(std::wstring_view text) { return BytesFromWide(CP_UTF8, text); }

}  // namespace quorvel
