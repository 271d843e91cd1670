#include "window/settings_session/settings_session.h"

#include <memory>

#include "platform/file_safety.h"
#include "platform/settings_store.h"
#include "platform/text_conversion.h"
#include "settings/settings_json.h"
#include "window/form.h"

namespace quorvel {
namespace {

// A burst of copies is one write; no write comes sooner than this after a change.
constexpr UINT kWriteDelayMs = 1000;

void CALLBACK WriteTimerDue(HWND, UINT, UINT_PTR, DWORD) {
  if (FormLoaded()) Form().session.WriteDue();
}

// What a session that is not there shows: the defaults.
const Settings& DefaultSettings() {
  static const Settings defaults;
  return defaults;
}

}  // namespace

SettingsSession::SettingsSession() : store_(std::make_unique<SettingsStore>()) {}

SettingsSession::~SettingsSession() { KillWriteTimer(); }

const Settings& SettingsSession::Current() const { return store_->Memory().Current(); }

MergeCounts SettingsSession::KeepAsFavourites(const std::vector<Favourite>& colours) {
  const MergeCounts counts = MergeFavourites(store_->Memory(), colours);
  if (store_->Memory().HasPending()) ScheduleWrite();
  return counts;
}

void SettingsSession::Say(Text message) {
  if (sink_) {
    sink_(message);
  } else {
    notices_.push_back(std::move(message));
  }
}

void SettingsSession::SayLoadProblem(const SettingsLoad& report) {
  switch (report.problem) {
    case SettingsProblem::None: break;
    case SettingsProblem::BadFileKeptAside:
      Say(JoinTexts({"设置文件无法读取，已另存为 ", GbkFromWide(FileNameOf(report.keptAs)),
                     "，本次使用默认设置"}));
      break;
    case SettingsProblem::CannotRead: Say("设置文件无法读取，本次的更改只保存在内存中"); break;
    case SettingsProblem::CannotWrite: break;
  }
  if (report.ignored > 0) {
    Say(JoinTexts({"设置文件中有 ", std::to_string(report.ignored), " 项无效，已忽略"}));
  }
}

Text SettingsSession::TakeNotice() {
  Text all;
  for (const Text& notice : notices_) all = all.empty() ? notice : JoinTexts({all, "；", notice});
  notices_.clear();
  return all;
}

void SettingsSession::KillWriteTimer() {
  if (writeTimer_ != 0) KillTimer(nullptr, writeTimer_);
  writeTimer_ = 0;
}

void SettingsSession::Write() {
  KillWriteTimer();
  const bool hadFile = !store_->MemoryOnly();
  const SettingsWrite result = store_->Write();
  SayLoadProblem(store_->LastWriteProblem());
  if (result == SettingsWrite::Failed && hadFile && !toldCannotWrite_) {
    toldCannotWrite_ = true;
    Say("设置文件无法写入，本次的更改只保存在内存中");
  }
}

void SettingsSession::WriteDue() { Write(); }

void SettingsSession::ScheduleWrite() {
  // A thread timer: its message reaches this timer procedure through the
  // message loop (or a menu's or dialog's own), never a sampling tick.
  if (writeTimer_ == 0 && !store_->MemoryOnly()) {
    writeTimer_ = SetTimer(nullptr, 0, kWriteDelayMs, &WriteTimerDue);
  }
}

void SettingsSession::Change(const SettingsChange& change) {
  store_->Memory().Make(change);
  ScheduleWrite();
}

void SettingsSession::Load(const std::wstring& path) {
  KillWriteTimer();
  store_ = std::make_unique<SettingsStore>(path);
  toldCannotWrite_ = false;
  SayLoadProblem(store_->Load());
}

void SettingsSession::SaveNow() { Write(); }

void SettingsSession::Unload() {
  SaveNow();
  store_ = std::make_unique<SettingsStore>();
}

std::wstring SettingsSession::File() const {
  return store_->MemoryOnly() ? std::wstring() : store_->Path();
}

bool SettingsSession::EnsureFile() {
  if (store_->MemoryOnly()) return false;
  if (GetFileAttributesW(store_->Path().c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  // A change that changes nothing, to have the whole settings written.
  store_->Memory().Make(change::SetTemplates{Current().templates});
  Write();
  return GetFileAttributesW(store_->Path().c_str()) != INVALID_FILE_ATTRIBUTES;
}

Text SettingsSession::Reload() {
  if (store_->MemoryOnly()) return {};
  const WholeFile file = ReadWholeFile(store_->Path(), kSettingsSizeLimit);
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
  const Settings before = choices(Current());
  store_->Memory().Rebase(std::move(parsed.settings));
  Text said;
  if (!(choices(Current()) == before)) said = "已采用设置文件的更改";
  if (parsed.ignored > 0) {
    said = JoinTexts({said.empty() ? Text() : JoinTexts({said, "；"}), "设置文件中有 ",
                      std::to_string(parsed.ignored), " 项无效，已忽略"});
  }
  return said;
}

void LoadColourMemory() { LoadColourMemoryFrom(FindSettingsPlace().file); }

void LoadColourMemoryFrom(const std::wstring& path) {
  if (FormLoaded()) Form().session.Load(path);
}

void SaveColourMemoryNow() {
  if (FormLoaded()) Form().session.SaveNow();
}

void UnloadColourMemory() {
  if (FormLoaded()) Form().session.Unload();
}

std::wstring ColourMemoryFile() { return FormLoaded() ? Form().session.File() : std::wstring(); }

void SetColourMemoryNoticeSink(NoticeSink sink) {
  if (FormLoaded()) Form().session.SetNoticeSink(sink);
}

Text TakeColourMemoryNotice() { return FormLoaded() ? Form().session.TakeNotice() : Text(); }

const Settings& CurrentSettings() {
  return FormLoaded() ? Form().session.Current() : DefaultSettings();
}

void ChangeSettings(const SettingsChange& change) {
  if (FormLoaded()) Form().session.Change(change);
}

void RememberCopiedColour(ColorValue colour) { ChangeSettings(change::RememberCopied{colour}); }

std::vector<ColorValue> HistoryColours() { return CurrentSettings().history; }

std::vector<RememberedColour> FavouriteColours() {
  std::vector<RememberedColour> colours;
  for (const Favourite& favourite : CurrentSettings().favourites) {
    colours.push_back({favourite.colour, WideFromUtf8(favourite.name)});
  }
  return colours;
}

bool IsFavouriteColour(ColorValue colour) { return IsFavourite(CurrentSettings(), colour); }

Text AddFavouriteColour(ColorValue colour) {
  const Text code = FormatHtmlCode(colour);
  switch (AddFavouriteResult(CurrentSettings(), {colour, ""})) {
    case AddResult::Added:
    case AddResult::Named: ChangeSettings(change::AddFavourite{{colour, ""}}); break;
    case AddResult::AlreadyThere: return JoinTexts({code, " 已在收藏中"});
    case AddResult::Full:
      return JoinTexts({"收藏已满（", std::to_string(kFavouritesLimit), " 种）"});
  }
  return JoinTexts({"已收藏 ", code});
}

Text RemoveFavouriteColour(ColorValue colour) {
  const Text code = FormatHtmlCode(colour);
  if (!IsFavourite(CurrentSettings(), colour)) return JoinTexts({code, " 不在收藏中"});
  ChangeSettings(change::RemoveFavourite{colour});
  return JoinTexts({"已从收藏中移除 ", code});
}

MergeCounts KeepAsFavourites(const std::vector<Favourite>& colours) {
  return FormLoaded() ? Form().session.KeepAsFavourites(colours) : MergeCounts{};
}

Text ClearColourHistory() {
  if (CurrentSettings().history.empty()) return "历史已是空的";
  ChangeSettings(change::ClearHistory{});
  return "已清除历史";
}

}  // namespace quorvel
