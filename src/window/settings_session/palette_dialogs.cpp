#include "window/settings_session/palette_dialogs.h"

#include <commdlg.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/file_safety.h"
#include "platform/on_demand_library.h"
#include "platform/text_conversion.h"
#include "settings/palette_files.h"
#include "settings/settings_journal.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {
namespace {

// Far more than 256 named colours need; a larger file is not a palette we take.
constexpr std::size_t kPaletteSizeLimit = 4u << 20;

Text Gbk(const std::wstring& text) { return GbkFromWide(text); }

std::vector<Favourite> SourceColours(PaletteSource source) {
  if (source == PaletteSource::Favourites) return CurrentSettings().favourites;
  std::vector<Favourite> colours;
  for (ColorValue colour : CurrentSettings().history) colours.push_back({colour, ""});
  return colours;
}

bool EndsWithNoCase(const std::wstring& text, const wchar_t* suffix) {
  const std::size_t length = lstrlenW(suffix);
  return text.size() >= length &&
         CompareStringOrdinal(text.c_str() + text.size() - length, static_cast<int>(length), suffix,
                              static_cast<int>(length), TRUE) == CSTR_EQUAL;
}

// The dialogs' filter: pairs of a description and a pattern, each ending in
// a NUL, the whole ending in a second one.
std::wstring Filter(std::initializer_list<std::pair<const char*, const wchar_t*>> entries) {
  std::wstring filter;
  for (const auto& [description, pattern] : entries) {
    filter += WideFromGbk(description);
    filter += L'\0';
    filter += pattern;
    filter += L'\0';
  }
  return filter;
}

// A file chosen through one of the system's file dialogs (open or save), and
// the filter in use (from 1); no path when the user cancels.
struct ChosenFile {
  std::wstring path;
  DWORD filterIndex = 0;
};
using FileDialog = BOOL(WINAPI*)(OPENFILENAMEW*);
ChosenFile ChooseFile(HWND owner, FileDialog dialogFunction, const std::wstring& filter,
                      const std::wstring& suggested, const wchar_t* defaultExtension, DWORD flags) {
  std::wstring file(32768, L'\0');
  suggested.copy(file.data(), suggested.size());
  OPENFILENAMEW dialog{sizeof dialog};
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrDefExt = defaultExtension;
  dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | flags;
  if (!dialogFunction(&dialog)) return {};
  file.resize(lstrlenW(file.c_str()));
  return {file, dialog.nFilterIndex};
}

}  // namespace

Text ExportPalette(HWND owner, PaletteSource source) {
  if (SourceColours(source).empty()) {
    return source == PaletteSource::Favourites ? "收藏中没有颜色" : "历史中没有颜色";
  }
  static const auto getSaveFileName =
      OnDemandFunction<FileDialog>("Comdlg32.dll", "GetSaveFileNameW");
  if (getSaveFileName == nullptr) return "无法打开保存对话框";
  const ChosenFile chosen = ChooseFile(
      owner, getSaveFileName,
      Filter({{"GIMP 调色板 (*.gpl)", L"*.gpl"}, {"CSS 自定义属性 (*.css)", L"*.css"}}),
      source == PaletteSource::Favourites ? L"quorvel-favourites.gpl" : L"quorvel-history.gpl",
      L"gpl", OFN_OVERWRITEPROMPT);
  if (chosen.path.empty()) return {};
  const std::wstring& file = chosen.path;
  const bool css =
      EndsWithNoCase(file, L".css") || (!EndsWithNoCase(file, L".gpl") && chosen.filterIndex == 2);
  return ExportPaletteTo(file, source, css ? PaletteFormat::Css : PaletteFormat::Gimp);
}

Text ExportPaletteTo(const std::wstring& path, PaletteSource source, PaletteFormat format) {
  const std::vector<Favourite> colours = SourceColours(source);
  const char* title =
      source == PaletteSource::Favourites ? "Quorvel favourites" : "Quorvel history";
  const std::string text = format == PaletteFormat::Css ? WriteCssProperties(colours, title)
                                                        : WriteGimpPalette(colours, title);
  const Text name = Gbk(FileNameOf(path));
  if (!WriteFileSafely(path, text)) return JoinTexts({"无法写入 ", name});
  return JoinTexts({"已导出 ", std::to_string(colours.size()), " 种颜色到 ", name});
}

Text ImportPalette(HWND owner) {
  static const auto getOpenFileName =
      OnDemandFunction<FileDialog>("Comdlg32.dll", "GetOpenFileNameW");
  if (getOpenFileName == nullptr) return "无法打开文件对话框";
  const ChosenFile chosen =
      ChooseFile(owner, getOpenFileName,
                 Filter({{"GIMP 调色板 (*.gpl)", L"*.gpl"}, {"所有文件 (*.*)", L"*.*"}}), L"",
                 nullptr, OFN_FILEMUSTEXIST);
  return chosen.path.empty() ? Text() : ImportPaletteFrom(chosen.path);
}

Text ImportPaletteFrom(const std::wstring& path) {
  const Text name = Gbk(FileNameOf(path));
  const WholeFile file = ReadWholeFile(path, kPaletteSizeLimit);
  switch (file.kind) {
    case WholeFile::Kind::Read: break;
    case WholeFile::Kind::TooLarge: return JoinTexts({name, " 太大，不是调色板"});
    case WholeFile::Kind::Missing:
    case WholeFile::Kind::Directory:
    case WholeFile::Kind::Unreadable: return JoinTexts({"无法读取 ", name});
  }
  const PaletteRead palette = ReadGimpPalette(file.text);
  if (!palette.isPalette) return JoinTexts({name, " 不是 GIMP 调色板"});
  const MergeCounts counts = KeepAsFavourites(palette.colours);
  Text message = JoinTexts({"已导入 ", std::to_string(counts.added), " 种颜色"});
  if (palette.badLines > 0) {
    message = JoinTexts({message, "，跳过 ", std::to_string(palette.badLines), " 行"});
  }
  if (counts.alreadyThere > 0) {
    message = JoinTexts({message, "，", std::to_string(counts.alreadyThere), " 种已在收藏中"});
  }
  if (counts.overLimit > 0) {
    message = JoinTexts({message, "，收藏已满，", std::to_string(counts.overLimit), " 种未导入"});
  }
  return message;
}

}  // namespace quorvel
