#include "window/clipboard/colour_copy.h"

#include <algorithm>

#include "colour/colour_template.h"
#include "platform/clipboard.h"
#include "platform/text_conversion.h"
#include "window/clipboard/notice.h"
#include "window/form.h"
#include "window/handlers/handlers.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {
namespace {

// How long a held clipboard is waited for, and how often it is tried meanwhile.
constexpr ULONGLONG kClipboardPatience = 500;
constexpr UINT kRetryInterval = 40;

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool IsEditWithSelection(HWND window) {
  if (!IsEditBox(window)) return false;
  DWORD start = 0, end = 0;
  SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start != end;
}

void CALLBACK RetryPendingCopy(HWND, UINT, UINT_PTR timer, DWORD) {
  if (FormLoaded()) {
    Form().pendingCopy.Try();
  } else {
    KillTimer(nullptr, timer);
  }
}

}  // namespace

std::optional<Readout> ShownReadout() {
  MainForm& form = Form();
  const std::optional<ColorValue> colour = ColourFromHtml(form.标签16.Caption());
  if (!colour) return std::nullopt;
  return Readout{*colour, TextToInteger(form.标签11.Caption()),
                 TextToInteger(form.标签15.Caption()), form.标签18.Caption(), !form.entered};
}

Text CopyFormat::Format(const Pick& pick) const {
  if (notation != nullptr) return notation->format(pick);
  return FormatTemplate(templateText, pick).text;
}

std::vector<CopyFormat> AllCopyFormats() {
  std::vector<CopyFormat> formats;
  for (const Notation& notation : AllNotations()) {
    formats.push_back(
        {std::string(notation.key), notation.name, {}, &notation, {}, notation.colour});
  }
  for (const UserTemplate& user : CurrentSettings().templates) {
    std::string key = std::string(kTemplateKeyPrefix) + user.name;
    // A second template of one name could never be told apart in the settings.
    const auto same = [&key](const CopyFormat& format) { return format.key == key; };
    if (std::any_of(formats.begin(), formats.end(), same)) continue;
    // Names and texts are UTF-8 in the settings, code page 936 in the menu.
    CopyFormat format{std::move(key),
                      user.name.empty() ? Text("(未命名)") : GbkFromWide(WideFromUtf8(user.name)),
                      {},
                      nullptr,
                      GbkFromWide(WideFromUtf8(user.text))};
    format.wideName = WideFromGbk(format.name);
    if (!user.name.empty()) format.wideName = WideFromUtf8(user.name);
    const TemplateResult tried = FormatTemplate(format.templateText, {});
    if (!tried.ok) format.error = tried.text;
    formats.push_back(std::move(format));
  }
  return formats;
}

std::optional<CopyFormat> FindCopyFormat(std::string_view key) {
  if (!key.starts_with(kTemplateKeyPrefix)) {
    const Notation* notation = FindNotation(key);
    if (notation == nullptr) return std::nullopt;
    return CopyFormat{
        std::string(notation->key), notation->name, {}, notation, {}, notation->colour};
  }
  for (CopyFormat& format : AllCopyFormats()) {
    if (format.key == key) return std::move(format);
  }
  return std::nullopt;
}

CopyFormat DefaultNotation() {
  const std::optional<std::string>& key = CurrentSettings().defaultNotation;
  std::optional<CopyFormat> chosen = key ? FindCopyFormat(*key) : std::nullopt;
  if (!chosen || !chosen->colour || !chosen->ok()) chosen = FindCopyFormat(kDefaultNotation);
  return *chosen;
}

void PendingCopy::Start(HWND owner, Text text, ColorValue colour, bool intoHistory) {
  Stop();
  owner_ = owner;
  text_ = std::move(text);
  colour_ = colour;
  intoHistory_ = intoHistory;
  giveUpAt_ = GetTickCount64() + kClipboardPatience;
  Try();
}

void PendingCopy::Stop() {
  if (timer_ != 0) KillTimer(nullptr, timer_);
  timer_ = 0;
  text_.clear();
}

void PendingCopy::Try() {
  const ClipboardCopy result = CopyTextToClipboard(owner_, text_);
  if (result == ClipboardCopy::Busy && GetTickCount64() < giveUpAt_) {
    if (timer_ == 0) timer_ = SetTimer(nullptr, 0, kRetryInterval, &RetryPendingCopy);
    if (timer_ != 0) return;
  }
  const Text text = text_;
  const ColorValue colour = colour_;
  const bool intoHistory = intoHistory_;
  Stop();
  switch (result) {
    case ClipboardCopy::Placed:
      if (intoHistory) RememberCopiedColour(colour);
      ShowNotice(JoinTexts({"已复制 ", text}), colour);
      break;
    case ClipboardCopy::Busy: ShowNotice("剪贴板被占用，未复制"); break;
    case ClipboardCopy::Failed: ShowNotice("复制失败"); break;
  }
}

void CopyColourText(std::string_view text, ColorValue colour, bool intoHistory) {
  if (!FormLoaded()) return;
  Form().pendingCopy.Start(Form().window.Handle(), Text(text), colour, intoHistory);
}

void CopyShownColour() {
  const std::optional<Readout> shown = ShownReadout();
  if (!shown) {
    ShowNotice("还没有可复制的颜色");
    return;
  }
  CopyColourText(DefaultNotation().Format({shown->colour, shown->x, shown->y}), shown->colour);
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
  CopyColourText(DefaultNotation().Format(pick), colour);
}

void AbandonPendingCopy() {
  if (FormLoaded()) Form().pendingCopy.Stop();
}

bool IsEditBox(HWND window) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  return lstrcmpiW(className, L"Edit") == 0;
}

bool IsWindowCtrlKey(const MSG& message, WPARAM letter) {
  if (message.message != WM_KEYDOWN || message.wParam != letter) return false;
  if (!FormLoaded() || !KeyDown(VK_CONTROL) || KeyDown(VK_SHIFT) || KeyDown(VK_MENU)) return false;
  HWND main = Form().window.Handle();
  return message.hwnd == main || IsChild(main, message.hwnd);
}

bool TranslateCopyKey(const MSG& message) {
  if (!IsWindowCtrlKey(message, 'C') || IsEditWithSelection(GetFocus())) return false;
  CopyShownColour();
  return true;
}

}  // namespace quorvel
