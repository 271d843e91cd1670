#include "window/extras/colour_copy.h"

#include "platform/clipboard.h"
#include "window/extras/colour_memory.h"
#include "window/extras/notice.h"
#include "window/form.h"
#include "window/handlers/handlers.h"

namespace quorvel {
namespace {

// How long a held clipboard is waited for, and how often it is tried meanwhile.
constexpr ULONGLONG kClipboardPatience = 500;
constexpr UINT kRetryInterval = 40;

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool IsEditWithSelection(HWND window) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (lstrcmpiW(className, L"Edit") != 0) return false;
  DWORD start = 0, end = 0;
  SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start != end;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The colour of an HTML code "#RRGGBB"; nothing for any other text.
std::optional<ColorValue> HtmlCodeColour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::int32_t rgb = 0;
  for (const char c : text.substr(1)) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    rgb = rgb * 16 + digit;
  }
  return PackRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The copy waiting for a held clipboard, on the interface thread.
struct PendingCopy {
  Text text;
  ColorValue colour = 0;
  bool intoHistory = true;
  ULONGLONG giveUpAt = 0;
  UINT_PTR timer = 0;
};
PendingCopy g_pending;

void StopRetrying() {
  if (g_pending.timer != 0) KillTimer(nullptr, g_pending.timer);
  g_pending = PendingCopy{};
}

void TryPendingCopy();
void CALLBACK RetryPendingCopy(HWND, UINT, UINT_PTR, DWORD) { TryPendingCopy(); }

void TryPendingCopy() {
  if (!FormLoaded()) {
    StopRetrying();
    return;
  }
  const ClipboardCopy result = CopyTextToClipboard(Form().window.Handle(), g_pending.text);
  if (result == ClipboardCopy::Busy && GetTickCount64() < g_pending.giveUpAt) {
    if (g_pending.timer == 0) {
      g_pending.timer = SetTimer(nullptr, 0, kRetryInterval, &RetryPendingCopy);
    }
    if (g_pending.timer != 0) return;
  }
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
  const std::optional<ColorValue> colour = HtmlCodeColour(form.标签16.Caption());
  if (!colour) return std::nullopt;
  return Readout{*colour, TextToInteger(form.标签11.Caption()),
                 TextToInteger(form.标签15.Caption()), form.标签18.Caption()};
}

const Notation& DefaultNotation() {
  const std::optional<std::string>& key = CurrentSettings().defaultNotation;
  const Notation* chosen = key ? FindNotation(*key) : nullptr;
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
  if (!FormLoaded() || Form().时钟1.Period() != 0) return false;
  Form().颜色选择器2.SetColour(colour);
  颜色选择器2_颜色被改变();
  return true;
}

void RecallColour(ColorValue colour) {
  // Shown first, so that the notice of the copy is the last word.
  ShowColourAsChosen(colour);
  const std::optional<Readout> shown = ShownReadout();
  const Pick pick{colour, shown ? shown->x : 0, shown ? shown->y : 0};
  CopyColourText(DefaultNotation().format(pick), colour);
}

void AbandonPendingCopy() { StopRetrying(); }

bool TranslateCopyKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != 'C') return false;
  if (!FormLoaded() || !KeyDown(VK_CONTROL) || KeyDown(VK_SHIFT) || KeyDown(VK_MENU)) return false;
  HWND main = Form().window.Handle();
  if (message.hwnd != main && !IsChild(main, message.hwnd)) return false;
  if (IsEditWithSelection(GetFocus())) return false;
  CopyShownColour();
  return true;
}

}  // namespace quorvel
