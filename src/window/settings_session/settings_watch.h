// The settings file as the user meets it while the program runs: the file's
// folder watched so that a change saved in an editor is taken at once, and
// the file opened in the user's editor for the templates and other choices.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "colour/colour.h"

namespace quorvel {

class FolderWatch;

// Tests stand in for the editor: true when it was started.
using EditorStarter = bool (*)(const std::wstring& file);

// Part of the settings session: the watch of the file's folder, and the editor.
class SettingsWatch {
 public:
  SettingsWatch();
  ~SettingsWatch();
  SettingsWatch(const SettingsWatch&) = delete;
  SettingsWatch& operator=(const SettingsWatch&) = delete;

  // Watches the folder of the file: each change there posts the message to
  // the window. A folder that is not there yet (an installed copy's first
  // start), or is deleted and made again, is watched from when it is there.
  void Start(const std::wstring& file, HWND window, UINT message);
  void Stop();
  // After a write that may have made the folder: watched from now on.
  void Follow();
  bool Watching() const;

  void SetEditorStarter(EditorStarter starter) { editor_ = starter; }
  // The editor given, else the shell's "edit", its "open", else Notepad.
  bool StartEditor(const std::wstring& file) const;

 private:
  std::unique_ptr<FolderWatch> folder_;
  std::wstring file_;
  HWND window_ = nullptr;
  UINT message_ = 0;
  EditorStarter editor_ = nullptr;
};

// Once the window shows: what the loading had to say goes into the notice
// (and what later writes say, as it happens), and the file's folder is watched.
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
