#include "settings/palette_formats.h"

#include <array>
#include <unordered_map>

#include "settings/palette_aco.h"
#include "settings/palette_ase.h"
#include "settings/palette_files.h"
#include "settings/palette_paint_net.h"
#include "settings/palette_text_lines.h"
#include "settings/palette_tokens.h"

namespace quorvel {
namespace {

constexpr std::array<PaletteFileFormatInfo, 9> kFormats = {{
    {PaletteFileFormat::kGimp, "GIMP 调色板", "*.gpl", true, true},
    {PaletteFileFormat::kCss, "CSS 变量", "*.css", true, true},
    {PaletteFileFormat::kAse, "Adobe 色板交换文件", "*.ase", false, true},
    {PaletteFileFormat::kAco, "Photoshop 色板", "*.aco", false, true},
    {PaletteFileFormat::kDesignTokens, "设计令牌 JSON", "*.tokens.json;*.json", true, true},
    {PaletteFileFormat::kTailwind, "Tailwind 主题", "*.css", true, true},
    {PaletteFileFormat::kSass, "Sass 变量", "*.scss", true, true},
    {PaletteFileFormat::kLess, "Less 变量", "*.less", true, true},
    {PaletteFileFormat::kPaintNet, "Paint.NET 调色板", "*.txt", true, false},
}};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(text[i]) != lower(prefix[i])) return false;
  }
  return true;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         StartsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string_view FileName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The file's name without its extension: what a palette without a name of
// its own is called.
std::string_view Stem(std::string_view path) {
  std::string_view name = FileName(path);
  if (EndsWithNoCase(name, ".tokens.json")) return name.substr(0, name.size() - 12);
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

// The text format the file's extension names, to break a tie between two
// formats the content fits.
std::optional<PaletteFileFormat> FormatOfExtension(std::string_view path) {
  const std::string_view name = FileName(path);
  if (EndsWithNoCase(name, ".scss") || EndsWithNoCase(name, ".sass")) {
    return PaletteFileFormat::kSass;
  }
  if (EndsWithNoCase(name, ".less")) return PaletteFileFormat::kLess;
  if (EndsWithNoCase(name, ".css")) return PaletteFileFormat::kCss;
  return std::nullopt;
}

// UTF-16 with or without its mark, or other bytes no text format has.
bool LooksLikeUtf16(std::string_view bytes) {
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") return true;
  return bytes.substr(0, 512).find('\0') != std::string_view::npos;
}

std::string_view LeadingTrimmed(std::string_view text) {
  while (!text.empty() && (IsLineBlank(text.front()) || text.front() == '\n')) {
    text.remove_prefix(1);
  }
  return text;
}

FormatRead ReadGimp(std::string_view text) {
  PaletteRead gimp = ReadGimpPalette(text);
  if (!gimp.isPalette) return Failure(PaletteFileError::kUnknownFormat);
  FormatRead read;
  read.badEntries = gimp.badLines;
  // The GIMP reader cuts long names as it reads them: Keep no longer sees them long.
  read.shortenedNames = gimp.shortenedNames;
  read.palettes.push_back({std::move(gimp.name), std::move(gimp.colours)});
  return read;
}

FormatRead ReadAs(PaletteFileFormat format, std::string_view bytes) {
  switch (format) {
    case PaletteFileFormat::kGimp: return ReadGimp(bytes);
    case PaletteFileFormat::kCss: return ReadStyleSheet(StyleSheetKind::kCss, bytes);
    case PaletteFileFormat::kAse: return ReadAse(bytes);
    case PaletteFileFormat::kAco: return ReadAco(bytes);
    case PaletteFileFormat::kDesignTokens: return ReadDesignTokens(WithoutByteOrderMark(bytes));
    case PaletteFileFormat::kTailwind: return ReadStyleSheet(StyleSheetKind::kTailwind, bytes);
    case PaletteFileFormat::kSass: return ReadStyleSheet(StyleSheetKind::kSass, bytes);
    case PaletteFileFormat::kLess: return ReadStyleSheet(StyleSheetKind::kLess, bytes);
    case PaletteFileFormat::kPaintNet: return ReadPaintNet(bytes);
  }
  return Failure(PaletteFileError::kUnknownFormat);
}

// A name as kept, counting it when the limit cut it.
std::string KeptName(std::string_view name, std::size_t& shortened) {
  std::string kept = CleanName(name);
  if (kept.size() < TrimmedLine(name).size() && TrimmedLine(name).size() > kNameLimitBytes) {
    ++shortened;
  }
  return kept;
}

// The settings' limits and rules over what the reader gave: names cleaned,
// each colour once (its first place, its first name), the counts held.
void Keep(FormatRead& read, std::string_view fileNameHint, PaletteImport& result) {
  for (PaletteFromFile& from : read.palettes) {
    ImportedPalette palette;
    palette.name = KeptName(from.name, result.shortenedNames);
    if (palette.name.empty()) palette.name = CleanName(Stem(fileNameHint));
    std::unordered_map<ColorValue, std::size_t> first;
    for (Favourite& colour : from.colours) {
      std::string name = KeptName(colour.name, result.shortenedNames);
      const auto [at, added] = first.try_emplace(colour.colour, palette.colours.size());
      if (!added) {
        ++result.duplicates;
        if (at->second != kPaletteColoursLimit && palette.colours[at->second].name.empty()) {
          palette.colours[at->second].name = std::move(name);
        }
      } else if (palette.colours.size() < kPaletteColoursLimit) {
        palette.colours.push_back({colour.colour, std::move(name)});
      } else {
        at->second = kPaletteColoursLimit;  // left out: a later copy of it is no duplicate to name
        ++result.coloursLeftOut;
      }
    }
    if (palette.colours.empty()) continue;
    if (result.palettes.size() == kPalettesLimit) {
      ++result.palettesLeftOut;
      continue;
    }
    result.palettes.push_back(std::move(palette));
  }
}

}  // namespace

std::span<const PaletteFileFormatInfo> PaletteFileFormats() { return kFormats; }

const PaletteFileFormatInfo& InfoOf(PaletteFileFormat format) {
  for (const PaletteFileFormatInfo& info : kFormats) {
    if (info.format == format) return info;
  }
  return kFormats.front();
}

ExportedPalette ExportPaletteFile(PaletteFileFormat format, const std::vector<Favourite>& colours,
                                  std::string_view paletteName,
                                  const PaletteExportOptions& options) {
  ExportedPalette out;
  switch (format) {
    case PaletteFileFormat::kGimp: out.bytes = WriteGimpPalette(colours, paletteName); break;
    case PaletteFileFormat::kCss:
      out.bytes = WriteStyleSheet(StyleSheetKind::kCss, colours, paletteName);
      break;
    case PaletteFileFormat::kAse: out.bytes = WriteAse(colours, paletteName); break;
    case PaletteFileFormat::kAco:
      out.bytes = WriteAco(colours);
      out.leftOut = colours.size() > 0xFFFF ? colours.size() - 0xFFFF : 0;
      break;
    case PaletteFileFormat::kDesignTokens:
      out.bytes = WriteDesignTokens(colours, paletteName);
      break;
    case PaletteFileFormat::kTailwind:
      out.bytes =
          WriteStyleSheet(StyleSheetKind::kTailwind, colours, paletteName, options.themeNotation);
      break;
    case PaletteFileFormat::kSass:
      out.bytes = WriteStyleSheet(StyleSheetKind::kSass, colours, paletteName);
      break;
    case PaletteFileFormat::kLess:
      out.bytes = WriteStyleSheet(StyleSheetKind::kLess, colours, paletteName);
      break;
    case PaletteFileFormat::kPaintNet:
      out.bytes = WritePaintNet(colours, paletteName);
      out.leftOut =
          colours.size() > kPaintNetColoursLimit ? colours.size() - kPaintNetColoursLimit : 0;
      break;
  }
  return out;
}

std::optional<PaletteFileFormat> DetectPaletteFormat(std::string_view bytes,
                                                     std::string_view fileNameHint) {
  if (bytes.substr(0, 4) == "ASEF") return PaletteFileFormat::kAse;
  if (bytes.size() >= 4 && bytes[0] == '\0' && (bytes[1] == '\1' || bytes[1] == '\2')) {
    return PaletteFileFormat::kAco;
  }
  if (LooksLikeUtf16(bytes)) return std::nullopt;
  const std::string_view text = LeadingTrimmed(WithoutByteOrderMark(bytes));
  if (text.empty()) return std::nullopt;
  if (text.front() == '{') return PaletteFileFormat::kDesignTokens;
  if (StartsWithNoCase(text, "GIMP Palette")) return PaletteFileFormat::kGimp;
  if (text.find("@theme") != std::string_view::npos &&
      CountColourDeclarations(StyleSheetKind::kTailwind, text) > 0) {
    return PaletteFileFormat::kTailwind;
  }
  if (LooksLikePaintNet(text)) return PaletteFileFormat::kPaintNet;
  // The language with the most colours; the file's extension breaks a tie.
  const std::optional<PaletteFileFormat> hinted = FormatOfExtension(fileNameHint);
  std::optional<PaletteFileFormat> best;
  std::size_t most = 0;
  for (const auto& [format, kind] : {std::pair{PaletteFileFormat::kCss, StyleSheetKind::kCss},
                                     std::pair{PaletteFileFormat::kSass, StyleSheetKind::kSass},
                                     std::pair{PaletteFileFormat::kLess, StyleSheetKind::kLess}}) {
    const std::size_t count = CountColourDeclarations(kind, text);
    if (count > most || (count == most && count > 0 && format == hinted)) {
      most = count;
      best = format;
    }
  }
  return best;
}

PaletteImport ImportPaletteFile(std::string_view bytes, std::string_view fileNameHint) {
  PaletteImport result;
  const auto fail = [](PaletteFileError error) {
    PaletteImport failed;
    failed.error = error;
    return failed;
  };
  if (bytes.size() > kPaletteFileSizeLimit) return fail(PaletteFileError::kTooLarge);
  if (LeadingTrimmed(WithoutByteOrderMark(bytes)).empty()) return fail(PaletteFileError::kEmpty);
  const std::optional<PaletteFileFormat> format = DetectPaletteFormat(bytes, fileNameHint);
  if (!format) {
    return fail(LooksLikeUtf16(bytes) ? PaletteFileError::kNotUtf8
                                      : PaletteFileError::kUnknownFormat);
  }
  FormatRead read = ReadAs(*format, bytes);
  if (read.error != PaletteFileError::kNone) return fail(read.error);
  result.format = *format;
  result.converted = read.converted;
  result.badEntries = read.badEntries;
  result.shortenedNames = read.shortenedNames;
  Keep(read, fileNameHint, result);
  if (result.palettes.empty()) return fail(PaletteFileError::kNoColours);
  return result;
}

const char* PaletteFileErrorText(PaletteFileError error) {
  switch (error) {
    case PaletteFileError::kNone: return "";
    case PaletteFileError::kEmpty: return "文件是空的";
    case PaletteFileError::kTooLarge: return "文件太大，不是调色板";
    case PaletteFileError::kUnknownFormat: return "不是认得的调色板格式";
    case PaletteFileError::kTruncated: return "文件不完整，在中途截断";
    case PaletteFileError::kBadLength: return "数据块的长度与内容不符";
    case PaletteFileError::kBadName: return "颜色名称的编码有误";
    case PaletteFileError::kBadNumber: return "颜色数值无效(非数字或无穷大)";
    case PaletteFileError::kBadColourSpace: return "含有不认得的色彩空间";
    case PaletteFileError::kBadJson: return "不是有效的设计令牌 JSON";
    case PaletteFileError::kTooDeep: return "JSON 嵌套太深";
    case PaletteFileError::kNotUtf8: return "文本不是 UTF-8 编码";
    case PaletteFileError::kNoColours: return "文件中没有颜色";
  }
  return "";
}

}  // namespace quorvel
