/*
 * Reads the colour and place that the readouts show, formats them in the chosen notation and puts
 * the text on the clipboard. CopyColourText starts a pending copy in g_pending, and TryPendingCopy
 * attempts it, keeping a thread timer armed while another program holds the clipboard, until the
 * copy succeeds, fails or passes its deadline. Only then is the colour remembered and a notice
 * shown. Ctrl+C reaches CopyShownColour through TranslateCopyKey, which the message loop calls
 * before dispatching.
 */
#include "window/extras/colour_copy.h"

#include "platform/clipboard.h"
#include "window/extras/notice.h"
#include "window/form.h"
#include "window/handlers/handlers.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {
namespace {

// How long a held clipboard is waited for, and how often it is tried meanwhile.
constexpr ULONGLONG kClipboardPatience = 500;
// Gives a held clipboard roughly 500 / 40 = 12 retries before the copy gives up.
constexpr UINT kRetryInterval = 40;

// GetKeyState sets its high bit while the key is down.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool IsEditWithSelection(HWND window) {
  if (!IsEditBox(window)) return false;
  DWORD start = 0, end = 0;
  SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // An edit box with nothing selected reports equal start and end.
  return start != end;
}

// The copy waiting for a held clipboard, on the interface thread.
struct PendingCopy {
  Text text;
  ColorValue colour = 0;
  bool intoHistory = true;
  ULONGLONG giveUpAt = 0;
  UINT_PTR timer = 0;
};
// At most one copy is pending; starting another one replaces it.
PendingCopy g_pending;

void StopRetrying() {
  if (g_pending.timer != 0) KillTimer(nullptr, g_pending.timer);
  // Resetting the struct clears the timer id too, so the next busy attempt arms a fresh timer.
  g_pending = PendingCopy{};
}

void TryPendingCopy();
void CALLBACK RetryPendingCopy(HWND, UINT, UINT_PTR, DWORD) { TryPendingCopy(); }

void TryPendingCopy() {
  // Once the form is gone there is no window to own the clipboard, so the copy is dropped without
  // a notice.
  if (!FormLoaded()) {
    StopRetrying();
    return;
  }
  const ClipboardCopy result = CopyTextToClipboard(Form().window.Handle(), g_pending.text);
  // While the clipboard is busy and the deadline hasn't passed, one timer is armed and the copy
  // waits. If SetTimer fails, the busy result is reported at once.
  if (result == ClipboardCopy::Busy && GetTickCount64() < g_pending.giveUpAt) {
    if (g_pending.timer == 0) {
      g_pending.timer = SetTimer(nullptr, 0, kRetryInterval, &RetryPendingCopy);
    }
    if (g_pending.timer != 0) return;
  }
  // Copied out before StopRetrying resets g_pending, because the history and the notice need its
  // fields.
  const PendingCopy done = g_pending;
  StopRetrying();
  switch (result) {
    case ClipboardCopy::Placed:
      if (done.intoHistory) RememberCopiedColour(done.colour);
      ShowNotice(JoinTexts({"已复制 ", done.text}), done.colour);
      break;
    case ClipboardCopy::Busy: ShowNotice("剪贴板被占用，未复制"); break;
    case ClipboardCopy::Failed: ShowNotice("复制失败"); break;
  }
}

}  // namespace

std::optional<Readout> ShownReadout() {
  MainForm& form = Form();
  // The colour comes from the HTML readout; if its caption doesn't parse, there is no readout.
  const std::optional<ColorValue> colour = ColourFromHtml(form.标签16.Caption());
  if (!colour) return std::nullopt;
  return Readout{*colour, TextToInteger(form.标签11.Caption()),
                 TextToInteger(form.标签15.Caption()), form.标签18.Caption()};
}

const Notation& DefaultNotation() {
  const std::optional<std::string>& key = CurrentSettings().defaultNotation;
  const Notation* chosen = key ? FindNotation(*key) : nullptr;
  // Falls back to kDefaultNotation when no key is saved, the key is unknown, or the notation's
  // colour entry is empty.
  if (chosen == nullptr || !chosen->colour) chosen = FindNotation(kDefaultNotation);
  return *chosen;
}

void CopyColourText(std::string_view text, ColorValue colour, bool intoHistory) {
  StopRetrying();
  g_pending.text = Text(text);
  g_pending.colour = colour;
  g_pending.intoHistory = intoHistory;
  g_pending.giveUpAt = GetTickCount64() + kClipboardPatience;
  TryPendingCopy();
}

void CopyShownColour() {
  const std::optional<Readout> shown = ShownReadout();
  if (!shown) {
    ShowNotice("还没有可复制的颜色");
    return;
  }
  CopyColourText(DefaultNotation().format({shown->colour, shown->x, shown->y}), shown->colour);
}

bool ShowColourAsChosen(ColorValue colour) {
  // Returns false without acting unless the form is loaded and 时钟1's period is 0. Otherwise it
  // sets the picker and runs its change handler directly, as a user's choice would.
  if (!FormLoaded() || Form().时钟1.Period() != 0) return false;
  Form().颜色选择器2.SetColour(colour);
  颜色选择器2_颜色被改变();
  return true;
}

void RecallColour(ColorValue colour) {
  // Shown first, so that the notice of the copy is the last word.
  ShowColourAsChosen(colour);
  const std::optional<Readout> shown = ShownReadout();
  // With no readout, both coordinates are 0.
  const Pick pick{colour, shown ? shown->x : 0, shown ? shown->y : 0};
  CopyColourText(DefaultNotation().format(pick), colour);
}

void AbandonPendingCopy() { StopRetrying(); }

bool IsEditBox(HWND window) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  // A longer class name is cut to 15 characters and then can't equal Edit, so the small buffer is
  // enough.
  return lstrcmpiW(className, L"Edit") == 0;
}

bool IsWindowCtrlKey(const MSG& message, WPARAM letter) {
  if (message.message != WM_KEYDOWN || message.wParam != letter) return false;
  // Ctrl must be down alone; Shift or Alt with it doesn't count.
  if (!FormLoaded() || !KeyDown(VK_CONTROL) || KeyDown(VK_SHIFT) || KeyDown(VK_MENU)) return false;
  HWND main = Form().window.Handle();
  return message.hwnd == main || IsChild(main, message.hwnd);
}

bool TranslateCopyKey(const MSG& message) {
  // An edit box with a selection keeps its own Ctrl+C.
  if (!IsWindowCtrlKey(message, 'C') || IsEditWithSelection(GetFocus())) return false;
  CopyShownColour();
  return true;
}

}  // namespace quorvel
