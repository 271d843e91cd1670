// The clipboard, as the copy commands use it.
#pragma once

#include <windows.h>

#include <string_view>

namespace quorvel {

// Replaces the clipboard's contents with the code page 936 text as Unicode
// text; the system makes the other text formats from it on request. False
// when another program kept the clipboard open or memory ran out.
bool CopyTextToClipboard(HWND owner, std::string_view text);

}  // namespace quorvel
