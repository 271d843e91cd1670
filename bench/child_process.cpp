#include "child_process.h"

#include <cstdio>
#include <cstdlib>

#include "measure/statistics.h"

namespace bench {
namespace {

using quorvel::measure::Now;
using quorvel::measure::Seconds;

struct Search {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId && IsWindowVisible(window) && GetParent(window) == nullptr) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND VisibleWindowOf(DWORD processId) {
  Search search{processId, nullptr};
  EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Committed private memory, region by region.
double PrivateCommittedKb(HANDLE process) {
  ULONGLONG total = 0;
  MEMORY_BASIC_INFORMATION region;
  for (char* at = nullptr; VirtualQueryEx(process, at, &region, sizeof region) == sizeof region;
       at = static_cast<char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    if (region.RegionSize == 0) break;
  }
  return static_cast<double>(total) / 1024;
}

}  // namespace

Child::Child(const std::wstring& path) {
  STARTUPINFOW startup{sizeof startup};
  std::wstring commandLine = L"\"" + path + L"\"";
  started_ = Now();
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process_)) {
    std::fprintf(stderr, "cannot start %ls\n", path.c_str());
    std::exit(2);
  }
}

Child::~Child() {
  if (window_ != nullptr) PostMessageW(window_, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

double Child::WaitVisible(DWORD timeoutMilliseconds) {
  const ULONGLONG end = GetTickCount64() + timeoutMilliseconds;
  while ((window_ = VisibleWindowOf(process_.dwProcessId)) == nullptr) {
    if (GetTickCount64() >= end) return -1;
    Sleep(1);
  }
  return Seconds(Now() - started_);
}

double Child::WaitPainted(DWORD timeoutMilliseconds) {
  if (window_ == nullptr && WaitVisible(timeoutMilliseconds) < 0) return -1;
  RECT client;
  GetClientRect(window_, &client);
  POINT centre{client.right / 2, client.bottom / 2};
  ClientToScreen(window_, &centre);
  const ULONGLONG end = GetTickCount64() + timeoutMilliseconds;
  HDC screen = GetDC(nullptr);
  double seconds = -1;
  for (;;) {
    if (GetPixel(screen, centre.x, centre.y) != RGB(0, 0, 0)) {
      seconds = Seconds(Now() - started_);
      break;
    }
    if (GetTickCount64() >= end) break;
    Sleep(1);
  }
  ReleaseDC(nullptr, screen);
  return seconds;
}

double Child::SinceStart() const { return Seconds(Now() - started_); }

double Child::CpuSeconds() const {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(process_.hProcess, &created, &exited, &kernel, &user);
  auto value = [](FILETIME t) {
    return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  };
  return (value(kernel) + value(user)) / 1e7;
}

PROCESS_MEMORY_COUNTERS_EX Child::Memory() const {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(process_.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                       sizeof counters);
  return counters;
}

double Child::PrivateKb() const {
  const PROCESS_MEMORY_COUNTERS_EX memory = Memory();
  return memory.PrivateUsage != 0 ? static_cast<double>(memory.PrivateUsage) / 1024
                                  : PrivateCommittedKb(process_.hProcess);
}

std::string BaseName(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  std::string name;
  for (wchar_t c : path.substr(slash == std::wstring::npos ? 0 : slash + 1))
    name += static_cast<char>(c);
  return name;
}

}  // namespace bench
