// The sources are compiled to code page 936; names in the settings are UTF-8.
#pragma once

#include <string>

namespace quorvel {

inline std::string Utf8(const char8_t* text) {
  return std::string(reinterpret_cast<const char*>(text));
}

}  // namespace quorvel
