// Counts of a process's GDI and USER objects, for leak checks and the soak.
// Wine answers GetGuiResources with 0, so each count has a stand-in there.
#pragma once

#include <windows.h>

namespace quorvel::measure {

// The process's own live entries of the shared GDI handle table that its PEB
// points to (stock objects are the system's and not counted); -1 when the
// table cannot be read.
long GdiHandleTableCount(HANDLE process);
// GetGuiResources' GDI count, or the handle table's where that answers 0.
long GdiObjectCount(HANDLE process);

// Windows, top-level and child, of a process or of one thread: the main
// kind of USER object a program makes.
long WindowCountOfProcess(DWORD processId);
long WindowCountOfThread(DWORD threadId);

}  // namespace quorvel::measure
