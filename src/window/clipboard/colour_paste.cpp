#include "window/clipboard/colour_paste.h"

#include "colour/colour_parse.h"
#include "platform/clipboard.h"
#include "platform/text_conversion.h"
#include "window/clipboard/colour_copy.h"
#include "window/clipboard/notice.h"
#include "window/form.h"

namespace quorvel {
namespace {

// Longer than any colour written with room for white space around it; a
// longer text is not read at all.
constexpr std::size_t kLongestColourText = 4096;

}  // namespace

bool PasteAllowed() { return FormLoaded() && Form().时钟1.Period() == 0; }

Text PasteVerdict(std::string_view text, ColorValue& colour, bool& isColour) {
  // Digits alone are ambiguous: they read as the decimal this program copies
  // by default when that is a decimal, else as a hex code without its "#".
  const std::string defaultKey = DefaultNotation().key;
  const BareNumber bare = defaultKey == "decimal-rgb"    ? BareNumber::kRgbOrder
                          : defaultKey == "colour-value" ? BareNumber::kColourValue
                                                         : BareNumber::kHex;
  const ParsedColour parsed = ReadPastedColour(text, bare);
  isColour = parsed.isColour;
  if (parsed.currentColour) return "没有自身的颜色";
  if (!parsed.isColour) return "不是颜色";
  colour = parsed.colour;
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

std::optional<ColorValue> ClipboardColour(HWND owner, Text& said) {
  const ClipboardText read = ReadClipboardText(owner, kLongestColourText);
  switch (read.kind) {
    case ClipboardText::Kind::Read: break;
    case ClipboardText::Kind::NoText: said = "剪贴板中没有文字"; return std::nullopt;
    case ClipboardText::Kind::TooLong: said = "不是颜色"; return std::nullopt;
    case ClipboardText::Kind::Busy: said = "剪贴板被占用，未粘贴"; return std::nullopt;
  }
  // Code page 936, where the parser also reads full-width forms; a character
  // outside it becomes '?', which no colour holds.
  ColorValue colour = 0;
  bool isColour = false;
  said = PasteVerdict(GbkFromWide(read.text), colour, isColour);
  if (!isColour) return std::nullopt;
  return colour;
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
