/*
 * Keeps the colour history, favourites and the other settings in one SettingsStore and writes them
 * to the settings file a second after a change. Every change goes through Change, which updates
 * the store's in-memory settings and arms a single thread timer. Write runs when that timer fires,
 * or at once from SaveColourMemoryNow, and reports a write failure once per loaded file. Messages
 * go to the notice sink if one is set, or queue until TakeColourMemoryNotice collects them. It
 * also exchanges favourites and history with palette files through the system's file dialogs, and
 * rereads the settings file on request.
 */
#include "window/extras/colour_memory.h"

#include <commdlg.h>

#include <memory>

#include "platform/file_safety.h"
#include "platform/on_demand_library.h"
#include "platform/settings_store.h"
#include "platform/text_conversion.h"
#include "settings/palette_files.h"
#include "settings/settings_json.h"
#include "window/hold_over.h"
#include "window/sample_side.h"

namespace quorvel {
namespace {

// A burst of copies is one write; no write comes sooner than this after a change.
constexpr UINT kWriteDelayMs = 1000;
// Far more than 256 named colours need; a larger file is not a palette we take.
constexpr std::size_t kPaletteSizeLimit = 4u << 20;

struct Memory {
  // Replaced whole by LoadColourMemoryFrom and UnloadColourMemory, so no reference into the store
  // may be kept across those calls.
  std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>();
  // Non-zero while a write is scheduled; ScheduleWrite arms no second timer while it is set.
  UINT_PTR writeTimer = 0;
  NoticeSink sink = nullptr;
  // Messages said while no sink was set, kept in order.
  std::vector<Text> notices;
  bool toldCannotWrite = false;
};

// Touched only on the interface thread.
Memory& State() {
  // A function-local static, made on first use.
  static Memory memory;
  return memory;
}

void Say(Text message) {
  Memory& m = State();
  if (m.sink) {
    m.sink(message);
  } else {
    m.notices.push_back(std::move(message));
  }
}

Text Gbk(const std::wstring& text) { return GbkFromWide(text); }

// CannotWrite says nothing here, because Write gives its own once-only message.
void SayLoadProblem(const SettingsLoad& report) {
  switch (report.problem) {
    case SettingsProblem::None: break;
    case SettingsProblem::BadFileKeptAside:
      Say(JoinTexts(
          {"设置文件无法读取，已另存为 ", Gbk(FileNameOf(report.keptAs)), "，本次使用默认设置"}));
      break;
    case SettingsProblem::CannotRead: Say("设置文件无法读取，本次的更改只保存在内存中"); break;
    case SettingsProblem::CannotWrite: break;
  }
  if (report.ignored > 0) {
    Say(JoinTexts({"设置文件中有 ", std::to_string(report.ignored), " 项无效，已忽略"}));
  }
}

void KillWriteTimer() {
  Memory& m = State();
  if (m.writeTimer != 0) KillTimer(nullptr, m.writeTimer);
  m.writeTimer = 0;
}

void Write() {
  KillWriteTimer();
  Memory& m = State();
  // Taken before the write, so the failure notice depends on whether the store had a file going
  // in.
  const bool hadFile = !m.store->MemoryOnly();
  const SettingsWrite result = m.store->Write();
  SayLoadProblem(m.store->LastWriteProblem());
  // Said once per loaded file, not on every failing write.
  if (result == SettingsWrite::Failed && hadFile && !m.toldCannotWrite) {
    m.toldCannotWrite = true;
    Say("设置文件无法写入，本次的更改只保存在内存中");
  }
}

void CALLBACK WriteDue(HWND, UINT, UINT_PTR, DWORD) { Write(); }

void ScheduleWrite() {
  Memory& m = State();
  // A thread timer: its message reaches this timer procedure through the
  // message loop (or a menu's or dialog's own), never a sampling tick.
  if (m.writeTimer == 0 && !m.store->MemoryOnly()) {
    // The delay counts from the first change of a burst; later changes ride on the same write. If
    // SetTimer fails, writeTimer stays 0 and the next change tries again.
    m.writeTimer = SetTimer(nullptr, 0, kWriteDelayMs, &WriteDue);
  }
}

void Change(const SettingsChange& change) {
  // The in-memory settings change at once; only the file write waits.
  State().store->Memory().Make(change);
  ScheduleWrite();
}

const Settings& Current() { return State().store->Memory().Current(); }

// History entries become favourites with empty names, so one set of palette writers serves both
// sources.
std::vector<Favourite> SourceColours(PaletteSource source) {
  if (source == PaletteSource::Favourites) return Current().favourites;
  std::vector<Favourite> colours;
  for (ColorValue colour : Current().history) colours.push_back({colour, ""});
  return colours;
}

// An ordinal comparison that ignores case, so .GPL matches .gpl in any locale.
bool EndsWithNoCase(const std::wstring& text, const wchar_t* suffix) {
  const std::size_t length = lstrlenW(suffix);
  return text.size() >= length &&
         CompareStringOrdinal(text.c_str() + text.size() - length, static_cast<int>(length), suffix,
                              static_cast<int>(length), TRUE) == CSTR_EQUAL;
}

// The dialogs' filter: pairs of a description and a pattern, each ending in
// a NUL, the whole ending in a second one.
std::wstring Filter(std::initializer_list<std::pair<const char*, const wchar_t*>> entries) {
  // Each L'\0' becomes a real character of the string, and c_str() adds the final terminator,
  // giving the second NUL after the last pattern.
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
  // A 32768-character buffer holds long paths; the suggested name is copied in as the initial file
  // name.
  std::wstring file(32768, L'\0');
  suggested.copy(file.data(), suggested.size());
  // Brace-initialising with sizeof sets lStructSize and zeroes every other field.
  OPENFILENAMEW dialog{sizeof dialog};
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrDefExt = defaultExtension;
  dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | flags;
  if (!dialogFunction(&dialog)) return {};
  // Trims the buffer to the NUL-terminated path that the dialog wrote.
  file.resize(lstrlenW(file.c_str()));
  return {file, dialog.nFilterIndex};
}

}  // namespace

void LoadColourMemory() { LoadColourMemoryFrom(FindSettingsPlace().file); }

void LoadColourMemoryFrom(const std::wstring& path) {
  // A write still scheduled for the previous store is cancelled, not performed.
  KillWriteTimer();
  Memory& m = State();
  m.store = std::make_unique<SettingsStore>(path);
  m.toldCannotWrite = false;
  SayLoadProblem(m.store->Load());
  // Settings that other modules keep in their own state are pushed to them after each load.
  SetHoldOverOwnWindows(Current().holdOverOwnWindows);
  SetSampleSide(Current().sampleSize);
}

void SaveColourMemoryNow() {
  // The hold switch lives outside the store, so it is copied in before the write.
  RememberHoldSwitch();
  Write();
}

void UnloadColourMemory() {
  SaveColourMemoryNow();
  // Writes first, then leaves a fresh default store so that later calls still find one.
  State().store = std::make_unique<SettingsStore>();
}

std::wstring ColourMemoryFile() {
  const SettingsStore& store = *State().store;
  return store.MemoryOnly() ? std::wstring() : store.Path();
}

bool EnsureColourMemoryFile() {
  Memory& m = State();
  if (m.store->MemoryOnly()) return false;
  // An existing file is left untouched.
  if (GetFileAttributesW(m.store->Path().c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  // A change that changes nothing, to have the whole settings written.
  m.store->Memory().Make(change::SetTemplates{Current().templates});
  Write();
  return GetFileAttributesW(m.store->Path().c_str()) != INVALID_FILE_ATTRIBUTES;
}

Text ReloadColourMemory() {
  Memory& m = State();
  // A memory-only store has no file to reread.
  if (m.store->MemoryOnly()) return {};
  const WholeFile file = ReadWholeFile(m.store->Path(), kSettingsSizeLimit);
  switch (file.kind) {
    case WholeFile::Kind::Read: break;
    // Replaced by an editor, or removed: the next write makes it again.
    case WholeFile::Kind::Missing: return {};
    case WholeFile::Kind::Unreadable:
      // Still held by the editor that is writing it; its next change is read.
      if (file.error == ERROR_SHARING_VIOLATION) return {};
      return "设置文件无法读取，更改未生效";
    case WholeFile::Kind::Directory:
    case WholeFile::Kind::TooLarge: return "设置文件无法读取，更改未生效";
  }
  ParsedSettings parsed = ParseSettings(file.text);
  if (parsed.bad) return "设置文件不是有效的 JSON，更改未生效";
  // Colours another running copy adds come this way too, and go without a word.
  const auto choices = [](Settings settings) {
    settings.history.clear();
    settings.favourites.clear();
    return settings;
  };
  // Only the choices are compared, with history and favourites cleared from both sides, so a file
  // that only gained colours raises no message.
  const Settings before = choices(Current());
  m.store->Memory().Rebase(std::move(parsed.settings));
  SetHoldOverOwnWindows(Current().holdOverOwnWindows);
  SetSampleSide(Current().sampleSize);
  Text said;
  if (!(choices(Current()) == before)) said = "已采用设置文件的更改";
  if (parsed.ignored > 0) {
    // When both messages apply, they are joined with a full-width semicolon.
    said = JoinTexts({said.empty() ? Text() : JoinTexts({said, "；"}), "设置文件中有 ",
                      std::to_string(parsed.ignored), " 项无效，已忽略"});
  }
  return said;
}

void SetColourMemoryNoticeSink(NoticeSink sink) { State().sink = sink; }

Text TakeColourMemoryNotice() {
  std::vector<Text>& notices = State().notices;
  Text all;
  // Joins the queued notices into one text, oldest first, and empties the queue; with none queued
  // the text is empty.
  for (const Text& notice : notices) all = all.empty() ? notice : JoinTexts({all, "；", notice});
  notices.clear();
  return all;
}

// Each copy is a change, so a burst of copies becomes one write.
void RememberCopiedColour(ColorValue colour) { Change(change::RememberCopied{colour}); }

std::vector<ColorValue> HistoryColours() { return Current().history; }

std::vector<RememberedColour> FavouriteColours() {
  std::vector<RememberedColour> colours;
  for (const Favourite& favourite : Current().favourites) {
    // Names are kept as UTF-8 and handed out as wide strings.
    colours.push_back({favourite.colour, WideFromUtf8(favourite.name)});
  }
  return colours;
}

bool IsFavouriteColour(ColorValue colour) { return IsFavourite(Current(), colour); }

Text AddFavouriteColour(ColorValue colour) {
  const Text code = FormatHtmlCode(colour);
  // Added and Named both make the same change with an empty name; the result only picks whether to
  // change and which message to give.
  switch (AddFavouriteResult(Current(), {colour, ""})) {
    case AddResult::Added:
    case AddResult::Named: Change(change::AddFavourite{{colour, ""}}); break;
    case AddResult::AlreadyThere: return JoinTexts({code, " 已在收藏中"});
    case AddResult::Full:
      return JoinTexts({"收藏已满（", std::to_string(kFavouritesLimit), " 种）"});
  }
  return JoinTexts({"已收藏 ", code});
}

Text RemoveFavouriteColour(ColorValue colour) {
  const Text code = FormatHtmlCode(colour);
  // Checked first, so removing a colour that isn't a favourite schedules no write.
  if (!IsFavourite(Current(), colour)) return JoinTexts({code, " 不在收藏中"});
  Change(change::RemoveFavourite{colour});
  return JoinTexts({"已从收藏中移除 ", code});
}

Text ClearColourHistory() {
  if (Current().history.empty()) return "历史已是空的";
  Change(change::ClearHistory{});
  return "已清除历史";
}

Text ExportPalette(HWND owner, PaletteSource source) {
  // With nothing to export, no dialog is shown.
  if (SourceColours(source).empty()) {
    return source == PaletteSource::Favourites ? "收藏中没有颜色" : "历史中没有颜色";
  }
  // The lookup runs once, and its result, null included, is kept for later calls.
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
  // A typed extension decides first; only a name with neither extension follows the filter, where
  // index 2 is CSS. So palette.css under the first filter is CSS, and palette.txt under the second
  // filter is CSS too.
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
  // On failure the message carries no count; on success the count is every colour in the source.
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
  // A cancelled dialog gives an empty text, meaning there is nothing to say.
  return chosen.path.empty() ? Text() : ImportPaletteFrom(chosen.path);
}

Text ImportPaletteFrom(const std::wstring& path) {
  const Text name = Gbk(FileNameOf(path));
  // Files over 4 MiB are refused before any parsing.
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
  // MergeFavourites changes the store's memory directly rather than through Change. The write is
  // therefore scheduled here, and only when the merge left changes pending.
  const MergeCounts counts = MergeFavourites(State().store->Memory(), palette.colours);
  if (State().store->Memory().HasPending()) ScheduleWrite();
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

void RememberHoldSwitch() {
  // Only a real difference makes a change, so an unchanged switch schedules no write.
  if (HoldOverOwnWindows() != Current().holdOverOwnWindows) {
    Change(change::SetHoldOverOwnWindows{HoldOverOwnWindows()});
  }
}

const Settings& CurrentSettings() { return Current(); }

void ChangeSettings(const SettingsChange& change) {
  Change(change);
  // Any change may have set the sample size, so it is pushed out after each one.
  SetSampleSide(Current().sampleSize);
}

}  // namespace quorvel
