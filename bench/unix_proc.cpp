#include "unix_proc.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace bench {
namespace {

// User and system clock ticks from a stat file of /proc; false when unreadable.
bool StatTicks(const char* path, unsigned long long& ticks) {
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) return false;
  char line[1024] = {};
  std::fgets(line, sizeof line, file);
  std::fclose(file);
  const char* after = std::strrchr(line, ')');
  if (after == nullptr) return false;
  unsigned long long utime = 0, stime = 0;
  // Fields after the name: state is 3rd; utime and stime are the 14th and 15th.
  if (std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime,
                  &stime) != 2)
    return false;
  ticks = utime + stime;
  return true;
}

// Voluntary and involuntary context switches from a status file of /proc.
unsigned long long StatusSwitches(const char* path) {
  unsigned long long switches = 0;
  if (FILE* file = std::fopen(path, "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, file) != nullptr) {
      unsigned long long n = 0;
      if (std::sscanf(line, "voluntary_ctxt_switches: %llu", &n) == 1 ||
          std::sscanf(line, "nonvoluntary_ctxt_switches: %llu", &n) == 1)
        switches += n;
    }
    std::fclose(file);
  }
  return switches;
}

std::string ReadAll(const char* path) {
  std::string text;
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

}  // namespace

double UnixCpuSeconds(int unixPid) {
  if (unixPid <= 0) return -1;
  char path[64];
  std::snprintf(path, sizeof path, "Z:\\proc\\%d\\stat", unixPid);
  unsigned long long ticks = 0;
  return StatTicks(path, ticks) ? static_cast<double>(ticks) / 100.0 : -1;
}

bool UnixTicksAndWakeups(int unixPid, unsigned long long& ticks, unsigned long long& wakeups) {
  ticks = 0;
  wakeups = 0;
  char pattern[64];
  std::snprintf(pattern, sizeof pattern, "Z:\\proc\\%d\\task\\*", unixPid);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool any = false;
  do {
    const int tid = atoi(found.cFileName);
    if (tid <= 0) continue;
    char path[96];
    std::snprintf(path, sizeof path, "Z:\\proc\\%d\\task\\%d\\stat", unixPid, tid);
    unsigned long long threadTicks = 0;
    if (StatTicks(path, threadTicks)) {
      ticks += threadTicks;
      any = true;
    }
    std::snprintf(path, sizeof path, "Z:\\proc\\%d\\task\\%d\\status", unixPid, tid);
    wakeups += StatusSwitches(path);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return any;
}

int UnixPidOf(const char* executable) {
  char prefix[MAX_PATH] = {};
  if (GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH) == 0) return 0;
  const std::string wanted = std::string("WINEPREFIX=") + prefix;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA("Z:\\proc\\*", &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int result = 0;
  do {
    const int pid = atoi(found.cFileName);
    if (pid <= 0) continue;
    char path[64];
    std::snprintf(path, sizeof path, "Z:\\proc\\%d\\comm", pid);
    std::string name = ReadAll(path);
    name.resize(std::strcspn(name.c_str(), "\n"));
    if (name != executable) continue;
    std::snprintf(path, sizeof path, "Z:\\proc\\%d\\environ", pid);
    const std::string environment = ReadAll(path);
    for (std::size_t at = 0; at < environment.size();
         at += std::strlen(environment.c_str() + at) + 1) {
      if (wanted == environment.c_str() + at) result = pid;
    }
  } while (result == 0 && FindNextFileA(search, &found));
  FindClose(search);
  return result;
}

}  // namespace bench
