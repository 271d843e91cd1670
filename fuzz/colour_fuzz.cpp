// Checks the colour readouts' invariants on arbitrary input; any violation traps.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "colour/colour.h"
#include "colour/colour_description.h"
#include "colour/colour_names.h"
#include "colour/colour_parse.h"
#include "colour/colour_template.h"
#include "colour/colour_vision.h"
#include "colour/contrast.h"
#include "colour/dominant_colours.h"
#include "colour/notation_table.h"
#include "colour/notations.h"
#include "colour/pasted_colours.h"
#include "settings/palette_files.h"
#include "settings/settings_json.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    __builtin_trap();
  }
}

bool IsUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

bool IsLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// True when the text ends inside a double-byte character.
bool EndsWithLoneLeadByte(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsLeadByte(text[i])) {
      ++i;
    } else if (i + 1 == text.size()) {
      return true;
    } else {
      i += 2;
    }
  }
  return false;
}

void CheckInteger(std::int32_t value) {
  using namespace quorvel;

  const Text html = FormatHtmlCode(value);
  Check(html.size() == 7 && html[0] == '#');
  for (std::size_t i = 1; i < html.size(); ++i) {
    Check(IsUpperHexDigit(html[i]));
  }

  const Text decimal = IntegerText(value);
  Check(TextToInteger(decimal) == value);
  Check(TextToNumber(decimal) == static_cast<double>(value));

  // Positive values read back from their hexadecimal text.
  const Text hex = ToRadixText(decimal, 16);
  if (value > 0) {
    std::uint32_t back = 0;
    for (char c : hex) {
      Check(IsUpperHexDigit(c));
      back = back * 16u + static_cast<std::uint32_t>(c <= '9' ? c - '0' : c - 'A' + 10);
    }
    Check(static_cast<std::int32_t>(back) == value && hex[0] != '0');
  } else {
    Check(hex == (value == 0 ? "0" : ""));
  }

  // Packed colours show their channels in red, green, blue order.
  const ColorValue packed = PackRgb(value, value >> 8, value >> 16);
  Check(packed >= 0 && packed <= 0xFFFFFF);
  Check(TextToInteger(ChannelText(packed, 1)) == (value & 0xFF));
  Check(ChannelText(packed, 4) == "0");

  // The pasted notations agree with the readouts and stay in their ranges.
  Check(FormatCssRgb(value) == JoinTexts({"rgb(", FormatRgbList(value), ")"}));
  Check(FormatRgbList(value) == JoinTexts({ChannelText(value, 1), ", ", ChannelText(value, 2), ", ",
                                           ChannelText(value, 3)}));
  for (const HueSaturation& h : {HslOf(value), HsvOf(value)}) {
    Check(h.hue >= 0 && h.hue <= 359);
    Check(h.saturation >= 0 && h.saturation <= 100 && h.level >= 0 && h.level <= 100);
  }
}

void CheckText(std::string_view text, std::int32_t count) {
  using namespace quorvel;

  const Text folded = FoldFullWidth(text);
  Check(folded.size() <= text.size());
  Check(!EndsWithLoneLeadByte(folded));

  (void)TextToInteger(text);
  (void)TextToNumber(text);
  const Text radix = ToRadixText(text, 2 + (count & 15));
  Check(radix.size() <= 32 || radix == text);

  const auto length = static_cast<std::size_t>(TextLength(text));
  Check(length == text.size());
  Check(LeftText(text, count).size() <= length);
  Check(RightText(text, count).size() <= length);
  Check(MiddleText(text, count, count >> 8).size() <= length);
}

// Every notation written for the colour reads back; the exact ones as the
// very colour.
void CheckNotations(std::int32_t value) {
  using namespace quorvel;
  const ColorValue colour = value & 0xFFFFFF;
  const Pick pick{colour, value, ~value};
  for (const Notation& n : AllNotations()) {
    const Text text = n.format(pick);
    if (!n.colour || NamesTheColour(n)) continue;
    const ParsedColour parsed = ParseColour(
        text, n.key == "decimal-rgb" ? BareNumber::kRgbOrder : BareNumber::kColourValue);
    Check(parsed.isColour && !parsed.gamutMapped && !parsed.alphaIgnored);
    Check(!n.exact || parsed.colour == colour);
  }
  const ContrastVerdict v = JudgeContrast(colour, value >> 8);
  Check(v.hundredths >= 100 && v.hundredths <= 2100);
  Check(v.largeText >= v.bodyText && v.bodyText >= v.enhanced);
}

// Any text: the parser and the templates give an answer, never a crash.
void CheckColourText(std::string_view text, std::int32_t value) {
  using namespace quorvel;
  const ParsedColour parsed =
      ParseColour(text, (value & 1) ? BareNumber::kRgbOrder : BareNumber::kColourValue);
  if (parsed.isColour) {
    Check(parsed.colour >= 0 && parsed.colour <= 0xFFFFFF);
  } else {
    Check(parsed.colour == 0 && !parsed.alphaIgnored && !parsed.gamutMapped);
  }
  if (parsed.currentColour) Check(!parsed.isColour);

  // A pasted text: a colour is one whatever surrounds it, and the first of
  // several is counted apart from the rest.
  const BareNumber bare = static_cast<BareNumber>((value >> 1) % 3);
  const ParsedColour pasted = ReadPastedColour(text, bare);
  Check(pasted.moreColours >= 0);
  if (pasted.isColour) {
    Check(pasted.colour >= 0 && pasted.colour <= 0xFFFFFF && !pasted.currentColour);
  } else {
    Check(pasted.colour == 0 && !pasted.alphaIgnored && !pasted.gamutMapped &&
          pasted.bare == BareReading::kNone);
  }
  const ParsedColour alone = ParseColour(text, bare);
  if (alone.isColour) Check(pasted.isColour && pasted.colour == alone.colour);
  // Every colour of it, the first being the pasted one; names come from the text.
  const std::vector<PastedColour> all = ReadPastedColours(text, bare);
  Check(all.size() == (pasted.isColour || pasted.currentColour
                           ? static_cast<std::size_t>(pasted.moreColours) + 1
                           : 0));
  if (!all.empty()) Check(all[0].parsed.colour == pasted.colour);
  for (const PastedColour& one : all) {
    Check(one.parsed.isColour != one.parsed.currentColour);
    Check(one.parsed.colour >= 0 && one.parsed.colour <= 0xFFFFFF);
    Check(one.name.size() <= text.size() + 12);  // a "-N" after a value's name
  }

  // A CSS colour is its own relative colour and its own mix.
  const bool css = !text.empty() && (text[0] == '#' || (text[0] >= 'a' && text[0] <= 'z'));
  // (Opacity aside: a mix premultiplies, and two clear colours mix to clear black.)
  if (css && alone.isColour && !alone.gamutMapped && !alone.alphaIgnored && text.size() < 200) {
    const std::string source(text);
    for (const std::string& same : {"color(from " + source + " srgb r g b)",
                                    "color-mix(in srgb, " + source + ", " + source + ")"}) {
      const ParsedColour again = ParseColour(same);
      // Not every form may stand inside another; legacy sRGB forms are
      // clamped where color(srgb) is not.
      if (!again.isColour || again.gamutMapped) continue;
      for (std::size_t i = 0; i < 3; ++i) {
        const double a = std::clamp(again.srgb[i], 0.0, 1.0);
        const double b = std::clamp(alone.srgb[i], 0.0, 1.0);
        Check(std::abs(a - b) * 255.0 < 1e-3);
      }
    }
  }

  const ColourTemplate compiled = CompileTemplate(text);
  Check(compiled.ok != !compiled.error.empty());
  const Text expanded = ExpandTemplate(compiled, Pick{value & 0xFFFFFF, value, value});
  Check(compiled.ok || expanded.empty());
}

// Naming and simulation are total over the 24 bits of a colour; the byte
// above them is ignored.
void CheckNameAndVision(std::int32_t value) {
  using namespace quorvel;
  const ColorValue colour = value & 0xFFFFFF;

  const ListedName tree = NearestListedName(colour);
  const ListedName scan = NearestListedNameByScan(colour);
  Check(tree.index == scan.index && tree.distance == scan.distance);

  const ColourName name = NameOf(value);
  Check(!name.name.empty() && name.name == NameOf(colour).name);
  for (char c : name.name) Check(c >= ' ' && c <= '~');
  if (name.keyword) {
    ColorValue named = -1;
    Check(FindNamedColour(name.name, named) && named == colour && name.deltaE == 0.0);
  } else {
    // The list leaves no colour further than 5.7 from a name.
    Check(name.deltaE >= 0.0 && name.deltaE < 10.0);
  }
  Check(!name.description.empty());
  const std::int32_t red = colour & 0xFF;
  if (red == ((colour >> 8) & 0xFF) && red == ((colour >> 16) & 0xFF)) {
    const Text& d = name.description;
    Check(d == "黑" || d == "深灰" || d == "灰" || d == "浅灰" || d == "白");
  }

  const std::int32_t tenths =
      static_cast<std::int32_t>((static_cast<std::uint32_t>(value) >> 24) % 11);
  for (Vision vision : {Vision::kProtan, Vision::kDeutan, Vision::kTritan, Vision::kAchroma}) {
    const ColorValue seen = SimulateVision(value, vision, tenths);
    Check((seen & ~0xFFFFFF) == 0);
    Check(SimulateVision(value, vision, 0) == colour);
    if (vision == Vision::kAchroma && tenths == kFullSeverity) {
      Check((seen & 0xFF) == ((seen >> 8) & 0xFF) && (seen & 0xFF) == ((seen >> 16) & 0xFF));
    }
  }
}

}  // namespace

// The settings file and palettes are read from whatever is on disk: any text
// gives an answer within the limits, and what is kept writes and reads back
// unchanged.
void CheckSettingsAndPalettes(std::string_view text) {
  using namespace quorvel;

  const ParsedSettings parsed = ParseSettings(text);
  const Settings& s = parsed.settings;
  Check(s.history.size() <= kHistoryLimit && s.favourites.size() <= kFavouritesLimit);
  Check(IsSampleSize(s.sampleSize));
  if (parsed.bad) Check(s == Settings{});
  // What it writes it can read: whatever fits the limit reads back the same.
  const FormattedSettings written = FormatSettings(s);
  Check(written.text.size() <= kSettingsSizeLimit);
  if (!written.tooLarge) {
    const ParsedSettings again = ParseSettings(written.text);
    Check(!again.bad && again.ignored == 0 && again.settings == s);
  }

  const PaletteRead palette = ReadGimpPalette(text);
  Check(palette.shortenedNames <= palette.colours.size());
  for (const Favourite& colour : palette.colours) {
    Check((colour.colour & ~0xFFFFFF) == 0 && colour.name == CleanName(colour.name));
  }
  if (palette.isPalette) {
    const PaletteRead back = ReadGimpPalette(WriteGimpPalette(palette.colours, "fuzz"));
    Check(back.badLines == 0 && back.colours == palette.colours);
  }
  WriteCssProperties(palette.colours, text.substr(0, 40));
}

// A small picture made of the input's bytes: the shares add up to the pixels
// counted, every colour reported is one of its pixels, and the text has a
// line per colour.
void CheckAreaColours(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  if (size < 2) return;
  const std::int32_t width = 1 + data[0] % 16;
  const std::int32_t count = data[1] % 20;
  std::vector<std::uint32_t> pixels;
  for (std::size_t at = 2; at + 2 < size && pixels.size() < 256; at += 3) {
    pixels.push_back(static_cast<std::uint32_t>(data[at] << 16 | data[at + 1] << 8 | data[at + 2]));
  }
  const auto height = static_cast<std::int32_t>(pixels.size()) / width;
  const DominantOptions options{count, (data[1] & 0x40) != 0, (data[1] & 0x80) != 0};
  const AreaColours result = ColoursOfArea({pixels, width, height, 0}, options);
  Check(result.pixels == static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height));
  Check(result.mean.has_value() == (height > 0));
  Check(result.dominant.size() <= 16 && result.counted <= result.pixels);
  std::uint64_t pixelsShown = 0;
  std::int32_t tenths = 0;
  for (const DominantColour& c : result.dominant) {
    pixelsShown += c.pixels;
    tenths += c.shareTenths;
    const auto bits = static_cast<std::uint32_t>(c.colour);
    const std::uint32_t rgb = (bits & 0xFF) << 16 | (bits & 0xFF00) | bits >> 16;
    Check(std::find(pixels.begin(), pixels.begin() + width * height, rgb) !=
          pixels.begin() + width * height);
  }
  Check(pixelsShown == result.counted);
  // Each share rounds by at most half a tenth.
  const auto shown = static_cast<std::int32_t>(result.dominant.size());
  Check(result.dominant.empty() || std::abs(tenths - 1000) * 2 <= shown);
  const Text text = DominantColoursText(result.dominant);
  Check(std::count(text.begin(), text.end(), '\n') == shown);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::int32_t value = 0;
  if (size > 0) {
    std::memcpy(&value, data, size < sizeof value ? size : sizeof value);
  }
  CheckInteger(value);

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckText(text, value);
  CheckSettingsAndPalettes(text);
  CheckNotations(value);
  CheckColourText(text, value);
  CheckNameAndVision(value);
  CheckAreaColours(data, size);
  return 0;
}
