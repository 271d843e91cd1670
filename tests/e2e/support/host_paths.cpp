#include "support/host_paths.h"

#include <windows.h>

#include <algorithm>

namespace quorvel::e2e {

std::wstring WideFromUtf8(const std::string& text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(length, 1)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
  wide.resize(wide.size() - 1);
  return wide;
}

std::string Utf8FromWide(const std::wstring& text) {
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(std::max(length, 1)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow.data(), length, nullptr, nullptr);
  narrow.resize(narrow.size() - 1);
  return narrow;
}

std::wstring DosPath(const char* unixPath) {
  using UnixToDos = WCHAR*(CDECL*)(const char*);
  const auto translate = reinterpret_cast<UnixToDos>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
  if (translate != nullptr) {
    if (WCHAR* dos = translate(unixPath)) {
      std::wstring path(dos);
      HeapFree(GetProcessHeap(), 0, dos);
      return path;
    }
  }
  std::wstring path = WideFromUtf8(unixPath);
  if (!path.empty() && path[0] == L'/') {
    std::replace(path.begin(), path.end(), L'/', L'\\');
    path = L"Z:" + path;
  }
  return path;
}

}  // namespace quorvel::e2e
