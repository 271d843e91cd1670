// The clipboard as another program would read it after a copy.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace quorvel::testing {

// The Unicode text on the clipboard as UTF-16, or nullopt when there is none.
std::optional<std::wstring> ClipboardUnicodeText();
// The system's 8-bit text made from it, or nullopt when there is none.
std::optional<std::string> ClipboardAnsiText();
// The Unicode text as code page 936 bytes, as the program's own texts are
// read; "(nothing)" when there is none, so that a failed check says so.
std::string ClipboardText();
// Puts a known text there, so that a copy that did nothing shows.
void PutClipboardText(const wchar_t* text);

}  // namespace quorvel::testing
