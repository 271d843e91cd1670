// Writes one file of each palette format from a small palette into a folder,
// for readers written elsewhere to read (tests/readers/check_readers.mjs)
// and as the samples in docs/palette-formats/, and prints the palette as
// JSON, the colours the readers must find. With --read FILE it imports a file
// that another program wrote and prints what it holds, the same way.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "settings/palette_formats.h"

namespace {

using namespace quorvel;

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

struct Sample {
  const char* fileName;
  PaletteFileFormat format;
  ThemeNotation notation;
};

const Sample kSamples[] = {
    {"sample.gpl", PaletteFileFormat::kGimp, ThemeNotation::kHex},
    {"sample.css", PaletteFileFormat::kCss, ThemeNotation::kHex},
    {"sample.ase", PaletteFileFormat::kAse, ThemeNotation::kHex},
    {"sample.aco", PaletteFileFormat::kAco, ThemeNotation::kHex},
    {"sample.tokens.json", PaletteFileFormat::kDesignTokens, ThemeNotation::kHex},
    {"sample.tailwind.css", PaletteFileFormat::kTailwind, ThemeNotation::kHex},
    {"sample.tailwind-oklch.css", PaletteFileFormat::kTailwind, ThemeNotation::kOklch},
    {"sample.scss", PaletteFileFormat::kSass, ThemeNotation::kHex},
    {"sample.less", PaletteFileFormat::kLess, ThemeNotation::kHex},
    {"sample.txt", PaletteFileFormat::kPaintNet, ThemeNotation::kHex},
};

// A name inside a JSON string: cleaned names hold no control characters.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

void PrintColours(const std::vector<Favourite>& colours) {
  std::printf("[");
  for (std::size_t i = 0; i < colours.size(); ++i) {
    std::printf("%s{\"hex\": \"%s\", \"name\": \"%s\"}", i ? ", " : "",
                FormatHtmlCode(colours[i].colour).c_str(), Escaped(colours[i].name).c_str());
  }
  std::printf("]");
}

int Read(const char* path) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const PaletteImport in = ImportPaletteFile(bytes, path);
  std::printf("{\"error\": %d, \"format\": %d, \"converted\": %zu, \"palettes\": [",
              static_cast<int>(in.error), static_cast<int>(in.format), in.converted);
  for (std::size_t i = 0; i < in.palettes.size(); ++i) {
    std::printf("%s{\"name\": \"%s\", \"colours\": ", i ? ", " : "",
                Escaped(in.palettes[i].name).c_str());
    PrintColours(in.palettes[i].colours);
    std::printf("}");
  }
  std::printf("]}\n");
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--read") return Read(argv[2]);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER | --read FILE\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const std::string title = Utf8(u8"Quorvel 示例");
  const std::vector<Favourite> colours = {{0x38220C, "Navy Blue"},
                                          {0x7F5F1E, Utf8(u8"深海蓝")},
                                          {0x3C14DC, Utf8(u8"\U0001F3A8 Crimson")},
                                          {0x80FF00, ""},
                                          {0xB4E6A0, "mint"},
                                          {0xFFFFFF, "White"}};
  for (const Sample& sample : kSamples) {
    const ExportedPalette out = ExportPaletteFile(sample.format, colours, title, {sample.notation});
    std::ofstream file(folder + "/" + sample.fileName, std::ios::binary);
    file << out.bytes;
    if (!file) {
      std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), sample.fileName);
      return 1;
    }
  }
  std::printf("{\"title\": \"%s\", \"colours\": ", title.c_str());
  PrintColours(colours);
  std::printf("}\n");
  return 0;
}
