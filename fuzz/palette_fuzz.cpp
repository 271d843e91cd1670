// The palette file readers on arbitrary bytes. The first byte picks the
// reader (the whole import with detection, or one format's reader alone);
// the rest is the file. Whatever imports keeps the settings' limits and,
// written out again in every format, reads back as the same palette.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "settings/palette_aco.h"
#include "settings/palette_ase.h"
#include "settings/palette_declarations.h"
#include "settings/palette_formats.h"
#include "settings/palette_paint_net.h"
#include "settings/palette_tokens.h"

namespace {

using namespace quorvel;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// What a name can come back as in a format: GIMP and the binary formats
// write an unnamed colour as its HTML code and take that code back as no
// name; a block comment cannot hold "*/" whole.
std::string Comparable(const Favourite& colour, PaletteFileFormat format) {
  std::string name = colour.name;
  if (ColourFromHtml(name) == colour.colour) name.clear();
  if (format == PaletteFileFormat::kGimp && name == "Untitled") name.clear();
  if (format == PaletteFileFormat::kCss || format == PaletteFileFormat::kTailwind) {
    for (std::size_t at = name.find("*/"); at != std::string::npos; at = name.find("*/", at)) {
      name.insert(at + 1, " ");
    }
  }
  return name;
}

void CheckLimits(const PaletteImport& in) {
  if (in.error != PaletteFileError::kNone) {
    Check(in.palettes.empty());
    return;
  }
  Check(!in.palettes.empty() && in.palettes.size() <= kPalettesLimit);
  for (const ImportedPalette& palette : in.palettes) {
    Check(!palette.colours.empty() && palette.colours.size() <= kPaletteColoursLimit);
    Check(palette.name == CleanName(palette.name));
    std::unordered_set<ColorValue> seen;
    for (const Favourite& colour : palette.colours) {
      Check(colour.colour >= 0 && colour.colour <= 0xFFFFFF);
      Check(colour.name == CleanName(colour.name));
      Check(seen.insert(colour.colour).second);
    }
  }
}

void CheckRoundTrips(const ImportedPalette& palette) {
  for (const PaletteFileFormatInfo& info : PaletteFileFormats()) {
    for (ThemeNotation notation : {ThemeNotation::kHex, ThemeNotation::kOklch}) {
      if (notation == ThemeNotation::kOklch && info.format != PaletteFileFormat::kTailwind)
        continue;
      const ExportedPalette out =
          ExportPaletteFile(info.format, palette.colours, palette.name, {notation});
      const PaletteImport back = ImportPaletteFile(out.bytes, "fuzz");
      Check(back.error == PaletteFileError::kNone);
      Check(back.format == info.format);
      Check(back.palettes.size() == 1);
      const std::vector<Favourite>& colours = back.palettes[0].colours;
      Check(colours.size() + out.leftOut == palette.colours.size());
      for (std::size_t i = 0; i < colours.size(); ++i) {
        Check(colours[i].colour == palette.colours[i].colour);
        if (info.keepsNames) {
          Check(Comparable(colours[i], info.format) == Comparable(palette.colours[i], info.format));
        }
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 10) {
    case 0: {
      const PaletteImport in = ImportPaletteFile(bytes, "fuzz");
      CheckLimits(in);
      // Round trips cost a dozen imports: the first palette stands for the rest.
      if (in.error == PaletteFileError::kNone) CheckRoundTrips(in.palettes.front());
      break;
    }
    case 1: ReadAse(bytes); break;
    case 2: ReadAco(bytes); break;
    case 3: ReadDesignTokens(bytes); break;
    case 4: ReadStyleSheet(StyleSheetKind::kCss, bytes); break;
    case 5: ReadStyleSheet(StyleSheetKind::kTailwind, bytes); break;
    case 6: ReadStyleSheet(StyleSheetKind::kSass, bytes); break;
    case 7: ReadStyleSheet(StyleSheetKind::kLess, bytes); break;
    case 8: ReadPaintNet(bytes); break;
    case 9: CheckLimits(ImportPaletteFile(bytes, "fuzz.scss")); break;
  }
  return 0;
}
