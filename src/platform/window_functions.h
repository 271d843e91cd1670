// GetWindowLongA, SetWindowLongA and SetLayeredWindowAttributes, looked up by
// name at their first call so that the program starts on systems that lack the
// layered-window function until it is actually needed.
#pragma once

#include <windows.h>

namespace quorvel {

LONG WindowLongA(HWND window, int index);
LONG SetWindowLongValueA(HWND window, int index, LONG value);
BOOL SetLayeredAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags);

// Tests stand in for GetProcAddress to see a function missing from every library.
using ProcedureFinder = FARPROC(WINAPI*)(HMODULE, LPCSTR);
void SetProcedureFinderForTesting(ProcedureFinder finder);

// Gives back the libraries that the lookups kept loaded; called once, at exit.
void ReleaseWindowFunctionLibraries();

}  // namespace quorvel
