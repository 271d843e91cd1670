// The clipboard, as the copy commands use it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

enum class ClipboardCopy {
  Placed,
  Busy,    // another program has it open; nothing was changed
  Failed,  // out of memory, or the system refused the data
};

// Replaces the clipboard's contents with the code page 936 text as Unicode
// text; the system makes the other text formats from it on request. Tries to
// open the clipboard once and never waits: a caller that wants to try again
// does so later, without holding up its window.
ClipboardCopy CopyTextToClipboard(HWND owner, std::string_view text);

struct ClipboardText {
  enum class Kind {
    Read,     // the clipboard's Unicode text is in text
    NoText,   // nothing the system can give as text
    TooLong,  // more than the limit: no colour is that long
    Busy,     // another program has it open
  };
  Kind kind = Kind::NoText;
  std::wstring text;
};
// The clipboard's text, as the system gives it in Unicode (it makes that from
// the 8-bit texts too). Never waits for a held clipboard.
ClipboardText ReadClipboardText(HWND owner, std::size_t limit);

}  // namespace quorvel
