// The settings file as the user meets it while the program runs: what went
// wrong with it said in the notice, the file opened in the user's editor for
// the templates and the other choices, and a change saved there taken at once.
#pragma once

#include <windows.h>

#include <string>

#include "colour/colour.h"
#include "window/controls/control.h"

namespace quorvel {

// Once the window shows and the settings are loaded: what the loading had to
// say goes into the notice (and what later writes say, as it happens), and
// the file's folder is watched.
void ConnectColourMemory(HWND window);
// Before the window goes: the watch ends and the notice is no longer used.
void DisconnectColourMemory();

// kSettingsFolderChanged: the file is read again a moment later, when an
// editor's burst of writes is over; what changed is taken.
void OnSettingsFolderChanged();

// "自定义格式…": the settings file (made first if it is not there yet) in the
// user's editor: the shell's "edit" on it, else its "open", else Notepad.
// Gives what to say when that could not be done, else the empty text.
Text EditSettingsFile();

// Tests stand in for the editor: true when it was started.
using EditorStarter = bool (*)(const std::wstring& file);
void SetEditorStarterForTesting(EditorStarter starter);

}  // namespace quorvel
