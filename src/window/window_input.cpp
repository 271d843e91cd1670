#include "window/window_input.h"

#include "window/form.h"

namespace quorvel {
namespace {

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The control of the form that holds the window, or -1.
int ListIndexOf(const MainForm& form, HWND window) {
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    HWND handle = form.controls[i]->Handle();
    if (handle == window || IsChild(handle, window)) return static_cast<int>(i);
  }
  return -1;
}

// Tab order is reverse list order: step backwards through the list for Tab,
// forwards for Shift+Tab, going round, over controls that can take the focus.
void MoveFocus(MainForm& form, int fromListIndex, bool backwards) {
  const int count = static_cast<int>(form.controls.size());
  const int step = backwards ? 1 : -1;
  int index = fromListIndex;
  for (int tried = 0; tried < count; ++tried) {
    index = (index + step + count) % count;
    Control& control = *form.controls[static_cast<std::size_t>(index)];
    if (control.CanTakeFocus()) {
      SetFocus(control.Handle());
      return;
    }
  }
}

}  // namespace

bool TranslateWindowKeys(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  if (!FormLoaded()) return false;
  MainForm& form = Form();
  HWND main = form.window.Handle();
  if (message.hwnd != main && !IsChild(main, message.hwnd)) return false;

  const bool ctrl = KeyDown(VK_CONTROL);
  const bool shift = KeyDown(VK_SHIFT);
  const bool alt = KeyDown(VK_MENU);
  switch (message.wParam) {
    case VK_TAB: {
      if (ctrl || alt) return false;
      HWND focus = GetFocus();
      const int from = ListIndexOf(form, focus);
      // With the window itself focused there is nowhere to move from.
      if (from >= 0) MoveFocus(form, from, shift);
      return true;
    }
    case VK_ESCAPE:
      if (ctrl || shift || alt || !form.definition.escCloses) return false;
      SendMessageW(main, WM_CLOSE, 0, 0);
      return true;
    case VK_F1: return !ctrl && !shift && !alt && !form.definition.f1Help;
    default: return false;
  }
}

}  // namespace quorvel
