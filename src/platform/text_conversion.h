// The program's texts are code page 936 bytes; Windows shows UTF-16. Converting
// at this boundary keeps the Chinese right whatever the system's code page is.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

std::wstring WideFromGbk(std::string_view text);
std::string GbkFromWide(std::wstring_view text);
// Names in the settings and palette files are UTF-8, which holds more than 936.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace quorvel
