#include "window/extras/colour_copy.h"

#include "platform/clipboard.h"
#include "window/form.h"

namespace quorvel {
namespace {

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool IsEditWithSelection(HWND window) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (lstrcmpiW(className, L"Edit") != 0) return false;
  DWORD start = 0, end = 0;
  SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start != end;
}

}  // namespace

Readout CurrentReadout() {
  MainForm& form = Form();
  return {form.颜色选择器2.Colour(), TextToInteger(form.标签11.Caption()),
          TextToInteger(form.标签15.Caption()), form.标签18.Caption()};
}

void CopyToClipboard(std::string_view text) {
  // Nothing is reported to the user: a clipboard held by another program
  // leaves the old contents, as a failed paste elsewhere would.
  CopyTextToClipboard(Form().window.Handle(), text);
}

void CopyHtmlCode() { CopyToClipboard(FormatHtmlCode(CurrentReadout().colour)); }

bool TranslateCopyKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != 'C') return false;
  if (!FormLoaded() || !KeyDown(VK_CONTROL) || KeyDown(VK_SHIFT) || KeyDown(VK_MENU)) return false;
  HWND main = Form().window.Handle();
  if (message.hwnd != main && !IsChild(main, message.hwnd)) return false;
  if (IsEditWithSelection(GetFocus())) return false;
  CopyHtmlCode();
  return true;
}

}  // namespace quorvel
