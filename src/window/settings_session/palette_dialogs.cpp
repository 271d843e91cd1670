#include "window/settings_session/palette_dialogs.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "platform/file_safety.h"
#include "platform/on_demand_library.h"
#include "platform/text_conversion.h"
#include "settings/settings_journal.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {
namespace {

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

// A format's extensions as a saved file takes them, its own first: ".gpl".
std::vector<std::wstring> ExtensionsOf(const PaletteFileFormatInfo& info) {
  std::vector<std::wstring> extensions;
  std::string_view patterns = info.extensions;
  while (!patterns.empty()) {
    const std::size_t end = std::min(patterns.find(';'), patterns.size());
    std::string_view pattern = patterns.substr(0, end);
    if (pattern.starts_with('*')) pattern.remove_prefix(1);
    if (!pattern.empty()) extensions.push_back(WideFromGbk(pattern));
    patterns.remove_prefix(std::min(end + 1, patterns.size()));
  }
  return extensions;
}

bool HasExtensionOf(const std::wstring& path, const PaletteFileFormatInfo& info) {
  for (const std::wstring& extension : ExtensionsOf(info)) {
    if (EndsWithNoCase(path, extension.c_str())) return true;
  }
  return false;
}

void AddFilterEntry(std::wstring& filter, const std::wstring& description,
                    const std::wstring& pattern) {
  filter += description + L" (" + pattern + L")";
  filter += L'\0';
  filter += pattern;
  filter += L'\0';
}

// The dialogs' filter: each format in the table's order, as a description
// and a pattern each ending in a NUL, the whole ending in a second one. The
// open dialog first offers every format at once, and lastly any file.
std::wstring FormatsFilter(bool forOpening) {
  std::wstring filter;
  if (forOpening) {
    std::wstring every;
    for (const PaletteFileFormatInfo& info : PaletteFileFormats()) {
      if (!every.empty()) every += L';';
      every += WideFromGbk(info.extensions);
    }
    AddFilterEntry(filter, Words("所有调色板文件"), every);
  }
  for (const PaletteFileFormatInfo& info : PaletteFileFormats()) {
    AddFilterEntry(filter, WideFromGbk(info.displayName), WideFromGbk(info.extensions));
  }
  if (forOpening) AddFilterEntry(filter, Words("所有文件"), L"*.*");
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

// The file read as palettes of any format; when it holds none, nothing, and
// why in `said`.
std::optional<PaletteImport> ReadPaletteFile(const std::wstring& path, std::wstring& said) {
  const std::wstring name = FileNameOf(path);
  const WholeFile file = ReadWholeFile(path, kPaletteFileSizeLimit);
  switch (file.kind) {
    case WholeFile::Kind::Read: break;
    case WholeFile::Kind::TooLarge: said = name + Words(" 太大，不是调色板"); return {};
    case WholeFile::Kind::Missing:
    case WholeFile::Kind::Directory:
    case WholeFile::Kind::Unreadable: said = Words("无法读取 ") + name; return {};
  }
  PaletteImport read = ImportPaletteFile(file.text, Utf8FromWide(name));
  if (read.error != PaletteFileError::kNone) {
    said = name + Words("：") + Words(PaletteFileErrorText(read.error));
    return {};
  }
  return read;
}

// What the file's reading changed or left out, after the count of colours.
std::wstring ReadingNotes(const PaletteImport& read) {
  std::wstring said;
  if (read.badEntries > 0) {
    said +=
        Words("，跳过 ") + Count(read.badEntries) + Words(InfoOf(read.format).text ? " 行" : " 项");
  }
  if (read.shortenedNames > 0) {
    said += Words("，") + Count(read.shortenedNames) + Words(" 个名称过长，已截短");
  }
  if (read.converted > 0) {
    said += Words("，") + Count(read.converted) + Words(" 种颜色已转换为 sRGB");
  }
  if (read.coloursLeftOut > 0) {
    said += Words("，") + Count(read.coloursLeftOut) + Words(" 种颜色超出调色板上限，未导入");
  }
  if (read.palettesLeftOut > 0) {
    said += Words("，") + Count(read.palettesLeftOut) + Words(" 个调色板超出上限，未导入");
  }
  return said;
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

std::wstring ExportPaletteTo(const std::wstring& path, PaletteSource source,
                             PaletteFileFormat format) {
  return ExportColoursTo(path, SourceColours(source), SourceTitle(source), format);
}

ExportTarget ExportTargetFor(const std::wstring& typed, PaletteFileFormat chosen) {
  // The chosen type's own extensions first: ".css" typed with the Tailwind
  // theme chosen stays a theme.
  if (HasExtensionOf(typed, InfoOf(chosen))) return {typed, chosen};
  for (const PaletteFileFormatInfo& info : PaletteFileFormats()) {
    if (HasExtensionOf(typed, info)) return {typed, info.format};
  }
  return {typed + ExtensionsOf(InfoOf(chosen)).front(), chosen};
}

std::wstring ExportColours(HWND owner, const std::vector<Favourite>& colours,
                           std::string_view title, const std::wstring& suggested) {
  static const auto getSaveFileName =
      OnDemandFunction<FileDialog>("Comdlg32.dll", "GetSaveFileNameW");
  if (getSaveFileName == nullptr) return Words("无法打开保存对话框");
  const ChosenFile chosen = ChooseFile(owner, getSaveFileName, FormatsFilter(false), suggested,
                                       nullptr, OFN_OVERWRITEPROMPT);
  if (chosen.path.empty()) return {};
  // No default extension for the dialog: the name comes back as typed, so
  // that an extension the user typed is told from one the type would add.
  const std::span<const PaletteFileFormatInfo> formats = PaletteFileFormats();
  const PaletteFileFormat type = chosen.filterIndex >= 1 && chosen.filterIndex <= formats.size()
                                     ? formats[chosen.filterIndex - 1].format
                                     : formats.front().format;
  const ExportTarget target = ExportTargetFor(chosen.path, type);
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
                             std::string_view title, PaletteFileFormat format) {
  const ExportedPalette out = ExportPaletteFile(format, colours, title);
  const std::wstring name = FileNameOf(path);
  if (!WriteFileSafely(path, out.bytes)) return Words("无法写入 ") + name;
  std::wstring said =
      Words("已导出 ") + Count(colours.size() - out.leftOut) + Words(" 种颜色到 ") + name;
  if (out.leftOut > 0) {
    said += Words("，此格式容纳不下其余 ") + Count(out.leftOut) + Words(" 种");
  }
  const bool named = std::any_of(colours.begin(), colours.end(),
                                 [](const Favourite& colour) { return !colour.name.empty(); });
  if (named && !InfoOf(format).keepsNames) said += Words("，此格式不保存颜色名称");
  return said;
}

std::wstring ImportPalette(HWND owner) {
  static const auto getOpenFileName =
      OnDemandFunction<FileDialog>("Comdlg32.dll", "GetOpenFileNameW");
  if (getOpenFileName == nullptr) return Words("无法打开文件对话框");
  const ChosenFile chosen =
      ChooseFile(owner, getOpenFileName, FormatsFilter(true), L"", nullptr, OFN_FILEMUSTEXIST);
  return chosen.path.empty() ? std::wstring() : ImportPaletteFrom(chosen.path);
}

std::wstring ImportPaletteFrom(const std::wstring& path) {
  std::wstring said;
  const std::optional<PaletteImport> read = ReadPaletteFile(path, said);
  if (!read) return said;
  std::vector<Favourite> colours;
  for (const ImportedPalette& palette : read->palettes) {
    colours.insert(colours.end(), palette.colours.begin(), palette.colours.end());
  }
  const MergeCounts counts = KeepAsFavourites(colours);
  said = Words("已导入 ") + Count(counts.added) + Words(" 种颜色") + ReadingNotes(*read);
  if (counts.alreadyThere > 0) {
    said += Words("，") + Count(counts.alreadyThere) + Words(" 种已在收藏中");
  }
  if (counts.overLimit > 0) {
    said += Words("，收藏已满，") + Count(counts.overLimit) + Words(" 种未导入");
  }
  return said;
}

NewPaletteImport ImportNewPalette(HWND owner) {
  static const auto getOpenFileName =
      OnDemandFunction<FileDialog>("Comdlg32.dll", "GetOpenFileNameW");
  if (getOpenFileName == nullptr) return {Words("无法打开文件对话框"), {}, {}};
  const ChosenFile chosen =
      ChooseFile(owner, getOpenFileName, FormatsFilter(true), L"", nullptr, OFN_FILEMUSTEXIST);
  return chosen.path.empty() ? NewPaletteImport{} : ImportNewPaletteFrom(chosen.path);
}

NewPaletteImport ImportNewPaletteFrom(const std::wstring& path) {
  NewPaletteImport result;
  const std::optional<PaletteImport> read = ReadPaletteFile(path, result.said);
  if (!read) return result;
  const std::wstring file = FileNameOf(path);
  std::size_t added = 0, overLimit = 0, notMade = 0;
  std::wstring whyNotMade;
  std::string firstName;
  for (const ImportedPalette& palette : read->palettes) {
    const Settings& settings = CurrentSettings();
    const change::NewPalette made{NewPaletteId(settings),
                                  UniquePaletteName(settings, palette.name)};
    const ChangeResult verdict = ResultOf(settings, made);
    if (verdict != ChangeResult::Done) {
      ++notMade;
      if (whyNotMade.empty()) {
        whyNotMade = verdict == ChangeResult::Full ? Words("最多 64 个调色板")
                     : verdict == ChangeResult::TooLarge ? Words("调色板已达设置文件的 768 KB 上限")
                                                         : Words("无法导入");
      }
      continue;
    }
    ChangeSettings(made);
    result.ids.push_back(made.id);
    if (firstName.empty()) firstName = made.name;
    for (const Favourite& colour : palette.colours) {
      const change::AddToPalette add{made.id, colour, std::nullopt};
      if (Changes(ResultOf(CurrentSettings(), add))) {
        ChangeSettings(add);
        ++added;
      } else {
        ++overLimit;
      }
    }
  }
  if (result.ids.empty()) {
    result.said = file + Words("：") + whyNotMade;
    return result;
  }
  result.id = result.ids.front();
  result.said = Words("已从 ") + file + Words(" 导入");
  if (result.ids.size() == 1) {
    result.said += Words("调色板 ") + WideFromUtf8(firstName);
  } else {
    result.said += Words(" ") + Count(result.ids.size()) + Words(" 个调色板");
  }
  result.said += Words("，") + Count(added) + Words(" 种颜色") + ReadingNotes(*read);
  if (overLimit > 0) result.said += Words("，调色板已满，") + Count(overLimit) + Words(" 种未导入");
  if (notMade > 0) {
    result.said += Words("，") + Count(notMade) + Words(" 个调色板未导入：") + whyNotMade;
  }
  return result;
}

}  // namespace quorvel
