// The settings file as the user meets it while the program runs: what went
// wrong with it said in the notice, the file opened in the user's editor for
// the templates and the other choices, and a change saved there taken at once.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "colour/colour.h"

namespace quorvel {

class FolderWatch;

// Tests stand in for the editor: true when it was started.
using EditorStarter = bool (*)(const std::wstring& file);

// Part of the settings session: the watch of the file's folder, the settle
// timer after a change there, and the editor.
class SettingsWatch {
 public:
  SettingsWatch();
  ~SettingsWatch();
  SettingsWatch(const SettingsWatch&) = delete;
  SettingsWatch& operator=(const SettingsWatch&) = delete;

  // Watches the folder of the file (none for the empty path); each change
  // there posts kSettingsFolderChanged to the window.
  void Start(const std::wstring& file, HWND window);
  void Stop();
  // A change seen: the file is read again a moment later, when an editor's
  // burst of writes is over.
  void Changed();
  void SetEditorStarter(EditorStarter starter) { editor_ = starter; }
  // The editor given, else the shell's "edit", its "open", else Notepad.
  bool StartEditor(const std::wstring& file) const;

  // Due from the settle timer.
  void Settled();

 private:
  void KillSettleTimer();

  std::unique_ptr<FolderWatch> folder_;
  UINT_PTR settleTimer_ = 0;
  EditorStarter editor_ = nullptr;
};

// Once the window shows and the settings are loaded: what the loading had to
// say goes into the notice (and what later writes say, as it happens), and
// the file's folder is watched.
void ConnectColourMemory(HWND window);
// Before the window goes: the watch ends and the notice is no longer used.
void DisconnectColourMemory();

// kSettingsFolderChanged: the file is read again a moment later; what
// changed is taken.
void OnSettingsFolderChanged();

// "自定义格式…": the settings file (made first if it is not there yet) in the
// user's editor. Gives what to say when that could not be done, else the
// empty text.
Text EditSettingsFile();

void SetEditorStarterForTesting(EditorStarter starter);

}  // namespace quorvel
