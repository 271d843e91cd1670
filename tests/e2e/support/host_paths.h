// Paths that the build gives as Unix paths, made usable inside Wine.
#pragma once

#include <string>

namespace quorvel::e2e {

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

// The Windows path of a Unix path: Wine translates it, and Z: is the root
// when the translation is not available.
std::wstring DosPath(const char* unixPath);

}  // namespace quorvel::e2e
