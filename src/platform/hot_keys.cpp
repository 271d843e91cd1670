#include "platform/hot_keys.h"

namespace quorvel {

bool RegisterGlobalKey(HWND window, int id, UINT modifiers, UINT key) {
  return RegisterHotKey(window, id, modifiers, key) != FALSE;
}

void UnregisterGlobalKey(HWND window, int id) { UnregisterHotKey(window, id); }

}  // namespace quorvel
