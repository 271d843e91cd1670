// Marks between the steps of start-up, for the start-up benchmark's phase
// table. They compile to nothing unless the window library is built for that
// benchmark (QUORVEL_STARTUP_PHASES): the program itself times nothing.
#pragma once

#ifdef QUORVEL_STARTUP_PHASES
namespace quorvel {
// Notes that the named step has just ended; detail tells like steps apart
// (a control's kind), or is -1.
void StartupPhase(const char* name, int detail = -1);
}  // namespace quorvel
#define QUORVEL_STARTUP_PHASE(...) ::quorvel::StartupPhase(__VA_ARGS__)
#else
#define QUORVEL_STARTUP_PHASE(...) static_cast<void>(0)
#endif
