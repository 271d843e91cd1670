// What the program asks of the system that tests stand in for, given once at
// start-up and kept by the main form. A null member means the system's own.
#pragma once

#include <windows.h>

#include <string_view>

namespace quorvel {

// Takes the text of the one message the program shows (why it cannot start)
// instead of a message box that would wait for a click.
using FatalMessageSink = void (*)(std::string_view text);
// GetProcAddress, to see a function missing from every library.
using ProcedureFinder = FARPROC(WINAPI*)(HMODULE, LPCSTR);
// ShellExecuteA, to see what the home page button hands on.
using ShellOpener = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

struct SystemSeams {
  FatalMessageSink fatalMessage = nullptr;
  ProcedureFinder findProcedure = nullptr;
  ShellOpener openShell = nullptr;
};

}  // namespace quorvel
