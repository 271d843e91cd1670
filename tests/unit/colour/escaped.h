// Shows code page 936 test texts as hex escapes in failure messages, so that
// the output reads the same whatever the terminal's code page.
#pragma once

#include <string>
#include <string_view>

namespace quorvel::test {

inline std::string Escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      out.push_back(c);
    } else {
      out += "\\x";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0xF]);
    }
  }
  out.push_back('"');
  return out;
}

}  // namespace quorvel::test
