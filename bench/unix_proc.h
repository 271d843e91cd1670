// Figures of Linux processes read from /proc through Wine's Z: drive: Wine
// gives no process times of another process, and the server is no Windows
// process at all.
#pragma once

namespace bench {

// Seconds of CPU (user and system) of a Linux process, or -1.
double UnixCpuSeconds(int unixPid);

// Clock ticks of CPU and wake-ups (context switches) of all the threads of a
// Linux process; false when none can be read.
bool UnixTicksAndWakeups(int unixPid, unsigned long long& ticks, unsigned long long& wakeups);

// The Linux process behind a program of our Wine prefix, found by its name
// and prefix, or 0 when not under Wine.
int UnixPidOf(const char* executable);

}  // namespace bench
