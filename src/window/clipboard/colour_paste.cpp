#include "window/clipboard/colour_paste.h"

#include <algorithm>

#include "colour/colour_parse.h"
#include "colour/pasted_colours.h"
#include "platform/clipboard.h"
#include "platform/text_conversion.h"
#include "window/clipboard/colour_copy.h"
#include "window/clipboard/notice.h"
#include "window/form.h"

namespace quorvel {
namespace {

// Digits alone are ambiguous: they read as the decimal this program copies
// by default when that is a decimal, else as a hex code without its "#".
BareNumber BareReadingOfDigits() {
  const std::string defaultKey = DefaultNotation().key;
  return defaultKey == "decimal-rgb"    ? BareNumber::kRgbOrder
         : defaultKey == "colour-value" ? BareNumber::kColourValue
                                        : BareNumber::kHex;
}

Text Verdict(const ParsedColour& parsed) {
  if (parsed.currentColour) return "没有自身的颜色";
  if (!parsed.isColour) return "不是颜色";
  Text said = JoinTexts({"已粘贴 ", FormatHtmlCode(parsed.colour)});
  switch (parsed.bare) {
    case BareReading::kHex: said = JoinTexts({said, "（按十六进制读取）"}); break;
    case BareReading::kColourValue: said = JoinTexts({said, "（按颜色值读取）"}); break;
    case BareReading::kRgbOrder: said = JoinTexts({said, "（按 RGB 十进制读取）"}); break;
    case BareReading::kNone: break;
  }
  if (parsed.alphaIgnored) said = JoinTexts({said, "（已忽略透明度）"});
  if (parsed.gamutMapped) said = JoinTexts({said, "（超出 sRGB，已映射到色域内）"});
  if (parsed.moreColours > 0) {
    said = JoinTexts({said, "（另有 ", IntegerText(parsed.moreColours), " 个颜色未粘贴）"});
  }
  return said;
}

// The clipboard's text, code page 936 (where the parser also reads
// full-width forms; a character outside it becomes '?', which no colour
// holds); without one, why in `said`.
std::optional<Text> PastedText(HWND owner, Text& said) {
  const ClipboardText read = ReadClipboardText(owner, kLongestPastedText);
  switch (read.kind) {
    case ClipboardText::Kind::Read: return GbkFromWide(read.text);
    case ClipboardText::Kind::NoText: said = "剪贴板中没有文字"; break;
    case ClipboardText::Kind::TooLong:
      said = JoinTexts({"文字过长，粘贴最多读取 ", IntegerText(kLongestPastedText), " 个字符"});
      break;
    case ClipboardText::Kind::Busy: said = "剪贴板被占用，未粘贴"; break;
  }
  return std::nullopt;
}

}  // namespace

bool PasteAllowed() { return FormLoaded() && Form().时钟1.Period() == 0; }

Text PasteVerdict(std::string_view text, ColorValue& colour, bool& isColour) {
  const ParsedColour parsed = ReadPastedColour(text, BareReadingOfDigits());
  isColour = parsed.isColour;
  if (parsed.isColour) colour = parsed.colour;
  return Verdict(parsed);
}

std::optional<ColorValue> ClipboardColour(HWND owner, Text& said) {
  const std::optional<Text> text = PastedText(owner, said);
  if (!text) return std::nullopt;
  ColorValue colour = 0;
  bool isColour = false;
  said = PasteVerdict(*text, colour, isColour);
  if (!isColour) return std::nullopt;
  return colour;
}

ClipboardPaste ClipboardColours(HWND owner) {
  ClipboardPaste paste;
  const std::optional<Text> text = PastedText(owner, paste.said);
  if (!text) return paste;
  const std::vector<PastedColour> read = ReadPastedColours(*text, BareReadingOfDigits());
  for (const PastedColour& pasted : read) {
    if (!pasted.parsed.isColour) continue;  // currentcolor: no colour to add
    paste.colours.push_back({pasted.parsed.colour, Utf8FromWide(WideFromGbk(pasted.name))});
  }
  if (paste.colours.size() > 1) return paste;
  // One colour, or none: said as the main window says it.
  const auto colour = std::find_if(read.begin(), read.end(),
                                   [](const PastedColour& p) { return p.parsed.isColour; });
  paste.said = Verdict(colour != read.end() ? colour->parsed
                       : read.empty()       ? ParsedColour{}
                                            : read.front().parsed);
  return paste;
}

Text PastedIntoListNotice(std::size_t added, std::size_t alreadyThere, std::size_t overLimit) {
  const auto count = [](std::size_t n) { return IntegerText(static_cast<std::int32_t>(n)); };
  Text said = JoinTexts({"已添加 ", count(added), " 种颜色"});
  if (alreadyThere > 0) said = JoinTexts({said, "，", count(alreadyThere), " 种已在列表中"});
  if (overLimit > 0) said = JoinTexts({said, "，列表已满，", count(overLimit), " 种未添加"});
  return said;
}

void PasteColour() {
  if (!FormLoaded()) return;
  if (!PasteAllowed()) {
    ShowNotice("取色进行中，冻结后才能粘贴颜色");
    return;
  }
  Text said;
  const std::optional<ColorValue> colour = ClipboardColour(Form().window.Handle(), said);
  if (colour) ShowColourAsChosen(*colour);
  ShowNotice(said, colour);
}

bool TranslatePasteKey(const MSG& message) {
  if (!IsWindowCtrlKey(message, 'V') || IsEditBox(GetFocus())) return false;
  PasteColour();
  return true;
}

}  // namespace quorvel
