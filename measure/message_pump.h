// Keeping a thread's windows answering while a test or a benchmark waits.
#pragma once

#include <windows.h>

namespace quorvel::measure {

// How one message is handed on: the program's own loop has its keys first.
using Dispatch = void (*)(const MSG&);
void TranslateAndDispatch(const MSG& message);

// Dispatches whatever is pending now; a quit message is dropped, since the
// waiting thread is not ending.
void DrainMessages(Dispatch dispatch = &TranslateAndDispatch);
// Dispatches this thread's messages as they come, for the given time.
void PumpFor(DWORD milliseconds, Dispatch dispatch = &TranslateAndDispatch);

}  // namespace quorvel::measure
