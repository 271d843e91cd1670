#include "platform/clipboard.h"

#include <cstring>
#include <string>

#include "platform/scoped_gdi.h"
#include "platform/text_conversion.h"

namespace quorvel {

bool CopyTextToClipboard(HWND owner, std::string_view text) {
  const std::wstring wide = WideFromGbk(text);
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return false;
  if (void* target = GlobalLock(memory)) {
    std::memcpy(target, wide.c_str(), bytes);
    GlobalUnlock(memory);
  } else {
    GlobalFree(memory);
    return false;
  }
  bool placed = false;
  {
    // Wait a little for a program that holds the clipboard, never long.
    const OpenClipboardScope clipboard(owner, 10);
    if (clipboard) {
      EmptyClipboard();
      // Once the clipboard has taken the memory it is the clipboard's to free.
      placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
  }
  if (!placed) GlobalFree(memory);
  return placed;
}

}  // namespace quorvel
