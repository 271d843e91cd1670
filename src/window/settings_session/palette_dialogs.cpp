#include "window/settings_session/palette_dialogs.h"

#include <commctrl.h>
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

// The program's own words, written in code page 936 here.
std::wstring Words(std::string_view text) { return WideFromGbk(text); }
std::wstring Count(std::size_t n) { return std::to_wstring(n); }

std::vector<Favourite> SourceColours(PaletteSource source) {
  if (source == PaletteSource::Favourites) return CurrentSettings().favourites;
  std::vector<Favourite> colours;
  for (ColorValue colour : CurrentSettings().history) colours.push_back({colour, ""});
  return colours;
}

const char* SourceTitle(PaletteSource source) {
  return source == PaletteSource::Favourites ? "Quorvel favourites" : "Quorvel history";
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

// The file dialog's own name box, and the name typed in it.
constexpr int kNameCombo = 0x47C, kNameEdit = 0x480;
std::wstring TypedName(HWND dialog) {
  HWND box = GetDlgItem(dialog, kNameCombo);
  if (box == nullptr) box = GetDlgItem(dialog, kNameEdit);
  if (box == nullptr) return {};
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The path a typed name comes to: as typed when it is whole, else in the
// dialog's folder.
std::size_t PathLength(HWND dialog, const std::wstring& typed) {
  const bool whole = (typed.size() >= 2 && typed[1] == L':') || typed.starts_with(L"\\");
  if (whole) return typed.size();
  std::wstring folder(32768, L'\0');
  const LRESULT length = SendMessageW(dialog, CDM_GETFOLDERPATH, folder.size(),
                                      reinterpret_cast<LPARAM>(folder.data()));
  return (length > 0 ? static_cast<std::size_t>(length) : 3) + typed.size();
}

// Some systems' file dialogs copy the path they are given into a buffer of
// MAX_PATH characters and die past it: a longer path is refused with a word
// before the dialog sees it.
LRESULT CALLBACK GuardLongPaths(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR id, DWORD_PTR) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    const std::wstring typed = TypedName(dialog);
    if (typed.find(L'"') == std::wstring::npos && PathLength(dialog, typed) >= MAX_PATH) {
      const std::wstring said = Words("路径太长：文件的完整路径最多 ") + Count(MAX_PATH - 1) +
                                Words(" 个字符。请选较短的文件夹或文件名。");
      MessageBoxW(dialog, said.c_str(), Words("路径太长").c_str(), MB_OK | MB_ICONWARNING);
      return 0;
    }
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(dialog, &GuardLongPaths, id);
  return DefSubclassProc(dialog, message, wParam, lParam);
}

// The hook's child dialog is made inside the file dialog: the guard goes on
// the file dialog itself.
UINT_PTR CALLBACK FileDialogHook(HWND child, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) SetWindowSubclass(GetParent(child), &GuardLongPaths, 1, 0);
  return 0;
}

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
  dialog.lpfnHook = &FileDialogHook;
  dialog.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING | OFN_PATHMUSTEXIST |
                 OFN_NOCHANGEDIR | OFN_HIDEREADONLY | flags;
  if (!dialogFunction(&dialog)) return {};
  file.resize(lstrlenW(file.c_str()));
  return {file, dialog.nFilterIndex};
}

// The file read as a GIMP palette; when it is none, why, in `said`.
PaletteRead ReadPaletteFile(const std::wstring& path, std::wstring& said) {
  const std::wstring name = FileNameOf(path);
  const WholeFile file = ReadWholeFile(path, kPaletteSizeLimit);
  switch (file.kind) {
    case WholeFile::Kind::Read: break;
    case WholeFile::Kind::TooLarge: said = name + Words(" 太大，不是调色板"); return {};
    case WholeFile::Kind::Missing:
    case WholeFile::Kind::Directory:
    case WholeFile::Kind::Unreadable: said = Words("无法读取 ") + name; return {};
  }
  PaletteRead palette = ReadGimpPalette(file.text);
  if (!palette.isPalette) said = name + Words(" 不是 GIMP 调色板");
  return palette;
}

}  // namespace

std::wstring ExportPalette(HWND owner, PaletteSource source) {
  if (SourceColours(source).empty()) {
    return Words(source == PaletteSource::Favourites ? "收藏中没有颜色" : "历史中没有颜色");
  }
  return ExportColours(
      owner, SourceColours(source), SourceTitle(source),
      source == PaletteSource::Favourites ? L"quorvel-favourites" : L"quorvel-history");
}

std::wstring ExportPaletteTo(const std::wstring& path, PaletteSource source, PaletteFormat format) {
  return ExportColoursTo(path, SourceColours(source), SourceTitle(source), format);
}

ExportTarget ExportTargetFor(const std::wstring& typed, PaletteFormat chosen) {
  if (EndsWithNoCase(typed, L".css")) return {typed, PaletteFormat::Css};
  if (EndsWithNoCase(typed, L".gpl")) return {typed, PaletteFormat::Gimp};
  return {typed + (chosen == PaletteFormat::Css ? L".css" : L".gpl"), chosen};
}

std::wstring ExportColours(HWND owner, const std::vector<Favourite>& colours,
                           std::string_view title, const std::wstring& suggested) {
  static const auto getSaveFileName =
      OnDemandFunction<FileDialog>("Comdlg32.dll", "GetSaveFileNameW");
  if (getSaveFileName == nullptr) return Words("无法打开保存对话框");
  const ChosenFile chosen =
      ChooseFile(owner, getSaveFileName,
                 Filter({{"GIMP 调色板 (*.gpl)", L"*.gpl"}, {"CSS 自定义属性 (*.css)", L"*.css"}}),
                 suggested, nullptr, OFN_OVERWRITEPROMPT);
  if (chosen.path.empty()) return {};
  // No default extension for the dialog: the name comes back as typed, so
  // that an extension the user typed is told from one the type would add.
  const ExportTarget target = ExportTargetFor(
      chosen.path, chosen.filterIndex == 2 ? PaletteFormat::Css : PaletteFormat::Gimp);
  const std::wstring& path = target.path;
  // The dialog asked about overwriting the name typed, not this one.
  if (path != chosen.path && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    const std::wstring question = FileNameOf(path) + WideFromGbk(" 已存在。要替换它吗？");
    if (MessageBoxW(owner, question.c_str(), WideFromGbk("导出调色板").c_str(),
                    MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
      return {};
    }
  }
  return ExportColoursTo(path, colours, title, target.format);
}

std::wstring ExportColoursTo(const std::wstring& path, const std::vector<Favourite>& colours,
                             std::string_view title, PaletteFormat format) {
  const std::string text = format == PaletteFormat::Css ? WriteCssProperties(colours, title)
                                                        : WriteGimpPalette(colours, title);
  const std::wstring name = FileNameOf(path);
  if (!WriteFileSafely(path, text)) return Words("无法写入 ") + name;
  return Words("已导出 ") + Count(colours.size()) + Words(" 种颜色到 ") + name;
}

std::wstring ImportPalette(HWND owner) {
  static const auto getOpenFileName =
      OnDemandFunction<FileDialog>("Comdlg32.dll", "GetOpenFileNameW");
  if (getOpenFileName == nullptr) return Words("无法打开文件对话框");
  const ChosenFile chosen =
      ChooseFile(owner, getOpenFileName,
                 Filter({{"GIMP 调色板 (*.gpl)", L"*.gpl"}, {"所有文件 (*.*)", L"*.*"}}), L"",
                 nullptr, OFN_FILEMUSTEXIST);
  return chosen.path.empty() ? std::wstring() : ImportPaletteFrom(chosen.path);
}

std::wstring ImportPaletteFrom(const std::wstring& path) {
  std::wstring said;
  const PaletteRead palette = ReadPaletteFile(path, said);
  if (!palette.isPalette) return said;
  const MergeCounts counts = KeepAsFavourites(palette.colours);
  said = Words("已导入 ") + Count(counts.added) + Words(" 种颜色");
  if (palette.badLines > 0) said += Words("，跳过 ") + Count(palette.badLines) + Words(" 行");
  if (palette.shortenedNames > 0) {
    said += Words("，") + Count(palette.shortenedNames) + Words(" 个名称过长，已截短");
  }
  if (counts.alreadyThere > 0) {
    said += Words("，") + Count(counts.alreadyThere) + Words(" 种已在收藏中");
  }
  if (counts.overLimit > 0) {
    said += Words("，收藏已满，") + Count(counts.overLimit) + Words(" 种未导入");
  }
  return said;
}

PaletteImport ImportNewPalette(HWND owner) {
  static const auto getOpenFileName =
      OnDemandFunction<FileDialog>("Comdlg32.dll", "GetOpenFileNameW");
  if (getOpenFileName == nullptr) return {Words("无法打开文件对话框"), {}};
  const ChosenFile chosen =
      ChooseFile(owner, getOpenFileName,
                 Filter({{"GIMP 调色板 (*.gpl)", L"*.gpl"}, {"所有文件 (*.*)", L"*.*"}}), L"",
                 nullptr, OFN_FILEMUSTEXIST);
  return chosen.path.empty() ? PaletteImport{} : ImportNewPaletteFrom(chosen.path);
}

PaletteImport ImportNewPaletteFrom(const std::wstring& path) {
  PaletteImport result;
  const PaletteRead palette = ReadPaletteFile(path, result.said);
  if (!palette.isPalette) return result;
  std::wstring stem = FileNameOf(path);
  if (EndsWithNoCase(stem, L".gpl")) stem.resize(stem.size() - 4);
  const std::string wanted = palette.name.empty() ? Utf8FromWide(stem) : palette.name;
  const Settings& settings = CurrentSettings();
  const change::NewPalette made{NewPaletteId(settings), UniquePaletteName(settings, wanted)};
  switch (ResultOf(settings, made)) {
    case ChangeResult::Done: break;
    case ChangeResult::Full: result.said = Words("最多 64 个调色板"); return result;
    case ChangeResult::TooLarge:
      result.said = Words("调色板已达设置文件的 768 KB 上限");
      return result;
    default: result.said = FileNameOf(path) + Words(" 无法导入"); return result;
  }
  ChangeSettings(made);
  result.id = made.id;
  std::size_t added = 0, overLimit = 0;
  for (const Favourite& colour : palette.colours) {
    const change::AddToPalette add{made.id, colour, std::nullopt};
    if (Changes(ResultOf(CurrentSettings(), add))) {
      ChangeSettings(add);
      ++added;
    } else {
      ++overLimit;
    }
  }
  result.said = Words("已导入调色板 ") + WideFromUtf8(made.name) + Words("，") + Count(added) +
                Words(" 种颜色");
  if (palette.badLines > 0) {
    result.said += Words("，跳过 ") + Count(palette.badLines) + Words(" 行");
  }
  if (palette.shortenedNames > 0) {
    result.said += Words("，") + Count(palette.shortenedNames) + Words(" 个名称过长，已截短");
  }
  if (overLimit > 0) result.said += Words("，调色板已满，") + Count(overLimit) + Words(" 种未导入");
  return result;
}

}  // namespace quorvel
