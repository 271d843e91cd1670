/*
 * Keeps the program's settings in memory as the file's last known settings (base_) with the
 * unwritten changes (pending_) replayed on top of them through a journal. Every read, reload and
 * write is a job for a worker thread, whose results come back as kJobDone on the session's own
 * message-only window. A change arms a one-second write timer, and a folder change arms a settle
 * timer that leads to a reload. After each result is applied, NextJob starts whatever was asked
 * for while the worker was busy. Load, SaveNow and Unload first drain the worker with
 * FinishJobInHand and then run their jobs on the calling thread.
 */
#include "window/settings_session/settings_session.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/file_safety.h"
#include "platform/settings_store.h"
#include "platform/text_conversion.h"
#include "settings/settings_json.h"
#include "window/class_names.h"
#include "window/controls/window_procedure.h"
#include "window/form.h"

namespace quorvel {
namespace {

constexpr wchar_t kSessionClass[] = L"QuorvelSettingsSession";
// Private message numbers on the session's message-only window: a result is ready on the worker,
// and the folder watch saw a change.
constexpr UINT kJobDone = WM_APP + 1;
constexpr UINT kFolderChanged = WM_APP + 2;
// Timer ids on that same window; HandleMessage tells them apart by wParam.
constexpr UINT_PTR kWriteTimer = 1;
constexpr UINT_PTR kSettleTimer = 2;

// A burst of copies is one write; no write comes sooner than this after a change.
constexpr UINT kWriteDelayMs = 1000;
// A busy file is tried again after this, doubled each time up to the cap.
constexpr UINT kFirstRetryMs = 100;
// Retry pauses run 100, 200, 400, 800, 1600, then 2000 ms for every retry after that.
constexpr UINT kRetryCapMs = 2000;
// Editors write in bursts (a temporary file, a rename, the times); one read
// after the burst is enough.
constexpr UINT kSettleMs = 300;

// What a session that is not there shows: the defaults.
const Settings& DefaultSettings() {
  // Built on first use and kept for the life of the program, so CurrentSettings can return a
  // reference to it when no form is loaded.
  static const Settings defaults;
  return defaults;
}

// Why the file does not read, and what follows from that.
Text BadFileText(const SettingsFileRead& found, const char* consequence) {
  if (found.notUtf8) return JoinTexts({"设置文件不是 UTF-8 编码，请另存为 UTF-8，", consequence});
  if (found.errorLine > 0) {
    return JoinTexts({"设置文件第 ", std::to_string(found.errorLine), " 行第 ",
                      std::to_string(found.errorColumn), " 列不是有效的 JSON，", consequence});
  }
  return JoinTexts({"设置文件无法读取，", consequence});
}

Text IgnoredText(std::size_t ignored) {
  return JoinTexts({"设置文件中有 ", std::to_string(ignored), " 项无效，已忽略"});
}

// The choices, without the colours: another running copy's colours come
// through the file too, and go without a word.
Settings Choices(Settings settings) {
  // With history and favourites emptied, ApplyReload compares only the other choices, so a reload
  // that differs only in remembered colours gives no notice.
  settings.history.clear();
  settings.favourites.clear();
  return settings;
}

}  // namespace

SettingsSession::SettingsSession() = default;

// The watch is stopped first so its thread posts nothing more. The worker, which was given
// messages_, is released before that window is destroyed.
SettingsSession::~SettingsSession() {
  watch_.Stop();
  worker_.reset();
  if (messages_ != nullptr) DestroyWindow(messages_);
}

// Creates the message window once and the worker on demand. This is passed as creation data for
// BoundWindowProcedure<SettingsSession>. It returns false when registration or creation fails, and
// callers then skip all file work.
bool SettingsSession::EnsureWorker() {
  if (worker_) return true;
  if (messages_ == nullptr) {
    if (!RegisterOwnClass(kSessionClass, &BoundWindowProcedure<SettingsSession>, false)) {
      return false;
    }
    messages_ = CreateWindowExW(0, kSessionClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), this);
    if (messages_ == nullptr) return false;
  }
  worker_ = std::make_unique<SettingsWorker>(messages_, kJobDone);
  // A test file system given before the worker existed takes effect here.
  if (files_ != nullptr) worker_->SetFileSystem(files_);
  return true;
}

void SettingsSession::SetFileSystemForTesting(FileSystem* files) {
  files_ = files;
  if (worker_) {
    // The running job finishes before the file system is swapped. A null argument goes back to
    // RealFileSystem.
    worker_->WaitIdle();
    worker_->SetFileSystem(files != nullptr ? files : &RealFileSystem());
  }
}

LRESULT SettingsSession::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kJobDone: TakeResults(); return 0;
    case kFolderChanged: FolderChanged(); return 0;
    case WM_TIMER:
      // Each timer fires once: it is killed at once. Clearing writeTimer_ lets ScheduleWrite arm a
      // new write timer.
      KillTimer(window, wParam);
      if (wParam == kWriteTimer) {
        writeTimer_ = false;
        StartWrite();
      } else if (wParam == kSettleTimer) {
        StartReload();
      }
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

// Without a sink, notices queue in notices_ until TakeNotice or Connect collects them.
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
    // Write failures are told by ApplyWrite when a write is actually tried.
    case SettingsProblem::CannotWrite: break;
  }
  if (report.ignored > 0) Say(IgnoredText(report.ignored));
}

Text SettingsSession::TakeNotice() {
  Text all;
  // All queued notices are joined into one text with a separator between each pair; an empty queue
  // gives the empty text.
  for (const Text& notice : notices_) all = all.empty() ? notice : JoinTexts({all, "；", notice});
  notices_.clear();
  return all;
}

// Notices queued during loading reach the new sink as one message. The watch starts now only if
// loading has already finished.
void SettingsSession::Connect(NoticeSink sink) {
  sink_ = sink;
  connected_ = true;
  const Text said = TakeNotice();
  if (!said.empty() && sink_) sink_(said);
  WatchIfConnected();
}

void SettingsSession::Disconnect() {
  connected_ = false;
  sink_ = nullptr;
  watch_.Stop();
  // No reload starts after disconnecting. The write timer is left running, so pending changes
  // still reach the file.
  if (messages_ != nullptr) KillTimer(messages_, kSettleTimer);
}

void SettingsSession::WatchIfConnected() {
  // All four conditions must hold. During loading path_ is still empty, so ApplyLoad calls this
  // again once the path is known.
  if (connected_ && loaded_ && !path_.empty() && messages_ != nullptr) {
    watch_.Start(path_, messages_, kFolderChanged);
  }
}

void SettingsSession::FolderChanged() {
  if (messages_ != nullptr && !path_.empty()) SetTimer(messages_, kSettleTimer, kSettleMs, nullptr);
}

// What the window shows: the file's settings with the changes not yet in it.
void SettingsSession::Rebuild() {
  // The journal is reset to base_ and every pending change is replayed in the order it was made,
  // so the view matches the file plus what is not yet written.
  journal_.Reset(base_);
  for (const SettingsChange& change : pending_) journal_.Make(change);
  if (listener_ != nullptr) listener_();
}

void SettingsSession::Change(const SettingsChange& change) {
  // The change shows at once. It is queued for the file only when there is a file. MemoryOnly is
  // false while loading, so changes made then are queued and replayed onto the loaded settings.
  journal_.Make(change);
  if (listener_ != nullptr) listener_();
  if (MemoryOnly()) return;
  pending_.push_back(change);
  ScheduleWrite(kWriteDelayMs);
}

MergeCounts SettingsSession::KeepAsFavourites(const std::vector<Favourite>& colours) {
  // The merge runs on a scratch journal to get the counts and the resulting list. Comparing that
  // list with the current favourites by colour turns each new or renamed favourite into its own
  // change. For example, current red "a" merged to red "b" plus blue gives two changes.
  SettingsJournal merged;
  merged.Reset(Current());
  const MergeCounts counts = MergeFavourites(merged, colours);
  // Each favourite added or named is a change of its own, kept like any other.
  std::unordered_map<ColorValue, std::string> before;
  for (const Favourite& favourite : Current().favourites) {
    before.emplace(favourite.colour, favourite.name);
  }
  for (const Favourite& favourite : merged.Current().favourites) {
    const auto found = before.find(favourite.colour);
    if (found == before.end() || found->second != favourite.name) {
      Change(change::AddFavourite{favourite});
    }
  }
  return counts;
}

void SettingsSession::ScheduleWrite(UINT delay) {
  // Only the first change of a burst arms the timer. Changes at 0, 200 and 700 ms give one write
  // at about 1000 ms. A failed SetTimer leaves writeTimer_ false.
  if (MemoryOnly() || writeTimer_ || !EnsureWorker()) return;
  // Its message comes through the message loop (or a menu's or dialog's
  // own), never inside a sampling tick.
  writeTimer_ = SetTimer(messages_, kWriteTimer, delay, nullptr) != 0;
}

void SettingsSession::RetryWrite() {
  retryDelay_ = retryDelay_ == 0 ? kFirstRetryMs : std::min(retryDelay_ * 2, kRetryCapMs);
  // The armed write timer is killed so the retry pause replaces it; otherwise ScheduleWrite would
  // return early on writeTimer_.
  if (messages_ != nullptr) KillTimer(messages_, kWriteTimer);
  writeTimer_ = false;
  ScheduleWrite(retryDelay_);
}

void SettingsSession::StartWrite() {
  if (MemoryOnly() || pending_.empty() || !EnsureWorker()) return;
  // A write asked for while another job runs is remembered in wantWrite_ and started by NextJob
  // after that job's result is applied.
  if (loading_ || worker_->Busy()) {
    wantWrite_ = true;
    return;
  }
  wantWrite_ = false;
  SettingsJob job;
  job.kind = SettingsJob::Kind::Write;
  job.path = path_;
  job.lastGood = base_;
  job.changes = pending_;
  // Changes made after this point lie beyond sent_ and stay pending after this write.
  sent_ = pending_.size();
  worker_->Start(std::move(job));
}

void SettingsSession::StartReload() {
  if (MemoryOnly() || !EnsureWorker()) return;
  // A reload asked for while another job runs waits in wantReload_ for NextJob.
  if (loading_ || worker_->Busy()) {
    wantReload_ = true;
    return;
  }
  wantReload_ = false;
  SettingsJob job;
  job.kind = SettingsJob::Kind::Reload;
  job.path = path_;
  worker_->Start(std::move(job));
}

void SettingsSession::NextJob() {
  // The reload goes first. ApplyReload sets wantWrite_ again when changes remain, so the write
  // follows on the newly read base.
  if (wantReload_) {
    StartReload();
  } else if (wantWrite_) {
    StartWrite();
  }
}

void SettingsSession::TakeResults() {
  if (!worker_) return;
  std::optional<SettingsJobResult> result = worker_->TakeResult();
  // There may be nothing to take, for instance when FinishJobInHand has already applied the
  // result.
  if (!result) return;
  Apply(*result);
  NextJob();
}

void SettingsSession::Apply(SettingsJobResult& result) {
  switch (result.kind) {
    case SettingsJob::Kind::Load: ApplyLoad(result); break;
    case SettingsJob::Kind::Reload: ApplyReload(result.read); break;
    case SettingsJob::Kind::Write:
    // Results from the worker's own thread may be retried by timer.
    case SettingsJob::Kind::WriteAtExit: ApplyWrite(result, true); break;
  }
}

void SettingsSession::ApplyLoad(SettingsJobResult& result) {
  loading_ = false;
  loaded_ = true;
  // A file that cannot be read leaves the session working in memory only, and the changes queued
  // during loading are dropped because they would never be written.
  path_ = result.load.problem == SettingsProblem::CannotRead ? std::wstring() : result.path;
  SayLoadProblem(result.load);
  base_ = std::move(result.read.settings);
  // Changes made while the file was read go on top of it.
  if (path_.empty()) pending_.clear();
  Rebuild();
  // Changes made during loading are written a second after the load.
  if (!pending_.empty()) ScheduleWrite(kWriteDelayMs);
  if (mainWindow_ != nullptr && IsWindow(mainWindow_)) {
    // The property's value only marks that the settings are in.
    SetPropW(mainWindow_, kSettingsLoadedProperty, reinterpret_cast<HANDLE>(1));
  }
  WatchIfConnected();
}

void SettingsSession::ApplyWrite(SettingsJobResult& result, bool retry) {
  const std::size_t sent = std::exchange(sent_, 0);
  switch (result.write.outcome) {
    case SettingsWrite::Nothing: break;
    case SettingsWrite::Written:
      base_ = std::move(result.write.written);
      // Only the changes the worker reports written are removed, at most all of them. With 5
      // pending and 3 written, 2 remain and get a write of their own.
      pending_.erase(pending_.begin(),
                     pending_.begin() + static_cast<std::ptrdiff_t>(
                                            std::min(result.changesWritten, pending_.size())));
      static_cast<void>(sent);
      Rebuild();
      retryDelay_ = 0;
      fileBad_ = false;
      toldTooLarge_ = false;
      // The first write may have made the folder: the watch follows it.
      if (connected_) watch_.Follow();
      // WriteHere passes retry false and handles further attempts itself.
      if (!pending_.empty() && retry) ScheduleWrite(kWriteDelayMs);
      break;
    case SettingsWrite::Busy:
      if (retry) RetryWrite();
      break;
    case SettingsWrite::FileBad:
      // fileBad_ keeps this notice to once until a good write or a good reload clears it.
      if (!fileBad_) Say(BadFileText(result.write.found, "本次的更改暂未写入，文件改好后写入"));
      fileBad_ = true;
      // The watch sees the mend sooner; this is for a file mended unseen.
      if (retry) RetryWrite();
      break;
    case SettingsWrite::TooLarge:
      // Not retried. The changes stay pending and the notice is given once until a write succeeds.
      if (!toldTooLarge_) Say("设置将超过 1 MB 的上限，更改未写入");
      toldTooLarge_ = true;
      break;
    case SettingsWrite::Failed:
      // Told once; only Load resets this flag.
      if (!toldCannotWrite_) Say("设置文件无法写入，本次的更改只保存在内存中");
      toldCannotWrite_ = true;
      break;
  }
}

void SettingsSession::ApplyReload(SettingsFileRead& read) {
  switch (read.kind) {
    case SettingsFileRead::Kind::Unchanged:
    // Replaced by an editor, or removed: the next write makes it again.
    case SettingsFileRead::Kind::Missing: return;
    case SettingsFileRead::Kind::Busy:
      // Still held by whoever is writing it; read again a moment later.
      FolderChanged();
      return;
    case SettingsFileRead::Kind::Unreadable: Say("设置文件无法读取，更改未生效"); return;
    case SettingsFileRead::Kind::Bad:
      Say(BadFileText(read, "更改未生效"));
      fileBad_ = true;
      return;
    case SettingsFileRead::Kind::Good: break;
  }
  // Taken before base_ is replaced, so the notice reports only real differences in choices.
  const Settings before = Choices(Current());
  base_ = std::move(read.settings);
  Rebuild();
  Text said;
  if (!(Choices(Current()) == before)) said = "已采用设置文件的更改";
  if (read.ignored > 0) {
    said = said.empty() ? IgnoredText(read.ignored)
                        : JoinTexts({said, "；", IgnoredText(read.ignored)});
  }
  if (!said.empty()) Say(said);
  // Mended: what was kept meanwhile goes in at once.
  fileBad_ = false;
  // Because TakeResults calls NextJob right after this, the kept changes are written at once with
  // no timer.
  if (!pending_.empty()) wantWrite_ = true;
}

// The load job carries no path, and path_ stays empty while loading_ is set. Changes made during
// loading are therefore queued but not written.
void SettingsSession::StartLoading(HWND mainWindow) {
  mainWindow_ = mainWindow;
  if (!EnsureWorker()) return;
  // Any earlier job's result is applied first, so it cannot land on top of the new load.
  FinishJobInHand();
  loading_ = true;
  loaded_ = false;
  SettingsJob job;
  job.kind = SettingsJob::Kind::Load;
  worker_->Start(std::move(job));
}

void SettingsSession::FinishJobInHand() {
  if (!worker_) return;
  // Blocks until the worker is idle and applies its result here. A kJobDone that arrives later
  // finds nothing to take.
  worker_->WaitIdle();
  if (std::optional<SettingsJobResult> result = worker_->TakeResult()) Apply(*result);
}

void SettingsSession::Load(const std::wstring& path) {
  FinishJobInHand();
  watch_.Stop();
  if (messages_ != nullptr) {
    KillTimer(messages_, kWriteTimer);
    KillTimer(messages_, kSettleTimer);
  }
  // Every piece of state returns to a fresh session before the new file is read, including the
  // told-once flags and any armed timers.
  path_.clear();
  loading_ = loaded_ = false;
  base_ = {};
  pending_.clear();
  sent_ = 0;
  wantWrite_ = wantReload_ = writeTimer_ = false;
  retryDelay_ = 0;
  fileBad_ = toldTooLarge_ = toldCannotWrite_ = false;
  journal_.Reset({});
  loaded_ = true;
  // An empty path means memory only. The listener is still told so views show the reset settings.
  if (path.empty() || !EnsureWorker()) {
    if (listener_ != nullptr) listener_();
    return;
  }
  SettingsJob job;
  job.kind = SettingsJob::Kind::Load;
  job.path = path;
  // Runs on this thread; the result is applied exactly as an asynchronous load would be.
  SettingsJobResult result = worker_->RunHere(job);
  ApplyLoad(result);
}

void SettingsSession::WriteHere(bool atExit) {
  if (MemoryOnly() || !EnsureWorker()) return;
  FinishJobInHand();
  if (loading_) return;
  // At exit, a file that still does not read goes to the worker even with nothing pending.
  if (pending_.empty() && !(atExit && fileBad_)) return;
  // The write happens now, so the scheduled one is dropped.
  KillTimer(messages_, kWriteTimer);
  writeTimer_ = false;
  SettingsJob job;
  job.kind = atExit ? SettingsJob::Kind::WriteAtExit : SettingsJob::Kind::Write;
  job.path = path_;
  job.lastGood = base_;
  job.changes = pending_;
  // Here the pause is the caller's: the session ends, or a test asked.
  for (int attempt = 0; attempt < 20; ++attempt) {
    sent_ = pending_.size();
    SettingsJobResult result = worker_->RunHere(job);
    const bool busy = result.write.outcome == SettingsWrite::Busy;
    ApplyWrite(result, false);
    if (!busy) return;
    Sleep(100);
  }
}

void SettingsSession::SaveNow() {
  WriteHere(false);
  // A reload or write asked for while the job in hand ran, which WriteHere
  // finished here, is not left waiting for a job that may never come.
  NextJob();
}

void SettingsSession::Unload() {
  // What is pending is written first; Load(L"") then stops the watch and timers and leaves the
  // session working in memory only.
  WriteHere(true);
  Load(L"");
}

std::wstring SettingsSession::File() const { return path_; }

bool SettingsSession::EnsureFile() {
  if (MemoryOnly() || loading_) return false;
  // The file already exists, so there is nothing to make.
  if (GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  // A change that changes nothing, to have the whole settings written.
  Change(change::SetTemplates{Current().templates});
  // Writes on this thread, so the check below sees the result.
  SaveNow();
  return GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Each of these free functions reaches the loaded form's session and does nothing, or returns an
// empty or default value, when no form is loaded.
void LoadColourMemory() {
  if (FormLoaded()) Form().session.StartLoading(Form().window.Handle());
}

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
  // The result is computed against the settings before the change. Added and Named both record an
  // AddFavourite with an empty name.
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
  // An absent colour records no change, so no write is scheduled.
  if (!IsFavourite(CurrentSettings(), colour)) return JoinTexts({code, " 不在收藏中"});
  ChangeSettings(change::RemoveFavourite{colour});
  return JoinTexts({"已从收藏中移除 ", code});
}

MergeCounts KeepAsFavourites(const std::vector<Favourite>& colours) {
  return FormLoaded() ? Form().session.KeepAsFavourites(colours) : MergeCounts{};
}

Text ClearColourHistory() {
  // An empty history records no change and so schedules no write.
  if (CurrentSettings().history.empty()) return "历史已是空的";
  ChangeSettings(change::ClearHistory{});
  return "已清除历史";
}

}  // namespace quorvel
