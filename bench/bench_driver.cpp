// Out-of-process figures: CPU while sampling at 60/s, start-up to the first
// visible window, memory 2 s after start, and a long sampling run watching
// GDI objects, USER objects and private bytes. Prints "key value" lines.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

LONGLONG Now() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

double Seconds(LONGLONG ticks) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::wstring Wide(const char* text) {
  std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), static_cast<int>(wide.size()));
  wide.resize(wide.size() - 1);
  return wide;
}

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Sleeps while keeping the driver's own windows answering.
void Wait(DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;) {
    Pump();
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
  }
}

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

class Child {
 public:
  // Starts the program; started_ is the counter just before CreateProcess.
  explicit Child(const std::wstring& path) {
    STARTUPINFOW startup{sizeof startup};
    std::wstring commandLine = L"\"" + path + L"\"";
    started_ = Now();
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process_)) {
      std::fprintf(stderr, "cannot start %ls\n", path.c_str());
      std::exit(2);
    }
  }
  ~Child() {
    if (window_ != nullptr) PostMessageW(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) {
      TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Seconds from the start to the first visible top-level window, or -1.
  double WaitVisible(DWORD timeoutMilliseconds = 20000) {
    const ULONGLONG end = GetTickCount64() + timeoutMilliseconds;
    while ((window_ = VisibleWindowOf(process_.dwProcessId)) == nullptr) {
      if (GetTickCount64() >= end) return -1;
      Sleep(1);
    }
    return Seconds(Now() - started_);
  }
  // Seconds from the start until the centre of the window's client area shows
  // the first paint, that is anything but the black of the bare X desktop
  // behind it; or -1.
  double WaitPainted(DWORD timeoutMilliseconds = 20000) {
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
  HWND Window() const { return window_; }
  HANDLE Process() const { return process_.hProcess; }
  double SinceStart() const { return Seconds(Now() - started_); }

  // Seconds of CPU the process has used, kernel and user.
  double CpuSeconds() const {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(process_.hProcess, &created, &exited, &kernel, &user);
    auto value = [](FILETIME t) {
      return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    return (value(kernel) + value(user)) / 1e7;
  }
  PROCESS_MEMORY_COUNTERS_EX Memory() const {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(process_.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    return counters;
  }

 private:
  PROCESS_INFORMATION process_{};
  LONGLONG started_ = 0;
  HWND window_ = nullptr;
};

// Seconds of CPU of a Linux process (Wine's server) from /proc, or -1.
double UnixCpuSeconds(int unixPid) {
  if (unixPid <= 0) return -1;
  char path[64];
  std::snprintf(path, sizeof path, "Z:\\proc\\%d\\stat", unixPid);
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) return -1;
  char line[1024] = {};
  std::fgets(line, sizeof line, file);
  std::fclose(file);
  const char* after = std::strrchr(line, ')');
  if (after == nullptr) return -1;
  unsigned long long utime = 0, stime = 0;
  // Fields after the name: state is 3rd; utime and stime are the 14th and 15th.
  if (std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime,
                  &stime) != 2)
    return -1;
  return static_cast<double>(utime + stime) / 100.0;
}


// Where GetGuiResources is not implemented (Wine answers 0), the objects are
// counted another way: GDI objects from the live entries of the process's
// shared GDI handle table, found through its PEB; USER objects as the windows
// the process owns, its main kind of USER object.
struct GdiHandleEntry {
  ULONGLONG object;
  ULONG owner;
  USHORT unique;
  UCHAR type;
  UCHAR flags;
  ULONGLONG userPointer;
};
static_assert(sizeof(GdiHandleEntry) == 24);
constexpr std::size_t kGdiHandleCount = 0x10000;
constexpr std::size_t kPebGdiTableOffset = 0xF8;

long CountGdiObjects(HANDLE process) {
  PROCESS_BASIC_INFORMATION basic{};
  if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0)
    return -1;
  ULONGLONG table = 0;
  SIZE_T read = 0;
  if (!ReadProcessMemory(process, static_cast<char*>(static_cast<void*>(basic.PebBaseAddress)) + kPebGdiTableOffset,
                         &table, sizeof table, &read) ||
      table == 0)
    return -1;
  static std::vector<GdiHandleEntry> entries(kGdiHandleCount);
  if (!ReadProcessMemory(process, reinterpret_cast<void*>(table), entries.data(),
                         entries.size() * sizeof(GdiHandleEntry), &read))
    return -1;
  long live = 0;
  for (std::size_t i = 0; i < read / sizeof(GdiHandleEntry); ++i) {
    // Stock objects are the system's, not the process's.
    const bool stock = (entries[i].unique & 0x80) != 0;
    if (entries[i].type != 0 && !stock) ++live;
  }
  return live;
}

struct WindowCount {
  DWORD processId;
  long count;
};

BOOL CALLBACK CountChild(HWND, LPARAM data) {
  ++reinterpret_cast<WindowCount*>(data)->count;
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM data) {
  auto* counting = reinterpret_cast<WindowCount*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != counting->processId) return TRUE;
  ++counting->count;
  EnumChildWindows(window, CountChild, data);
  return TRUE;
}

long CountWindows(DWORD processId) {
  WindowCount counting{processId, 0};
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&counting));
  return counting.count;
}

// Committed private memory, region by region, where the counters leave
// PrivateUsage empty (Wine does for other processes).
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


// The Linux process behind a program of our Wine prefix, found by its name
// and prefix in /proc (through Wine's Z: drive), or 0 when not under Wine.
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
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) continue;
    char name[64] = {};
    std::fgets(name, sizeof name, file);
    std::fclose(file);
    name[std::strcspn(name, "\n")] = 0;
    if (std::strcmp(name, executable) != 0) continue;
    std::snprintf(path, sizeof path, "Z:\\proc\\%d\\environ", pid);
    file = std::fopen(path, "rb");
    if (file == nullptr) continue;
    std::string environment;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) environment.append(buffer, n);
    std::fclose(file);
    for (std::size_t at = 0; at < environment.size(); at += std::strlen(environment.c_str() + at) + 1) {
      if (wanted == environment.c_str() + at) result = pid;
    }
  } while (result == 0 && FindNextFileA(search, &found));
  FindClose(search);
  return result;
}

const char* BaseName(const std::wstring& path) {
  static std::string name;
  const std::size_t slash = path.find_last_of(L"\\/");
  name.clear();
  for (wchar_t c : path.substr(slash == std::wstring::npos ? 0 : slash + 1)) name += static_cast<char>(c);
  return name.c_str();
}

BOOL CALLBACK CollectChildren(HWND window, LPARAM data) {
  reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  return TRUE;
}

// Moves the program's frame-rate slider to its end as the track bar reports
// a user's End key: the thumb goes to the end, then the parent hears of it.
bool SetFastestRate(HWND main) {
  std::vector<HWND> children;
  EnumChildWindows(main, CollectChildren, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) {
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    if (lstrcmpiW(className, TRACKBAR_CLASSW) != 0) continue;
    if (SendMessageW(child, TBM_GETRANGEMAX, 0, 0) != 7) continue;
    SendMessageW(child, TBM_SETPOS, TRUE, 7);
    SendMessageW(main, WM_HSCROLL, MAKEWPARAM(TB_BOTTOM, 0), reinterpret_cast<LPARAM>(child));
    SendMessageW(main, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(child));
    // The rate label now reads 60.
    for (HWND label : children) {
      wchar_t text[16] = {};
      GetWindowTextW(label, text, 16);
      if (lstrcmpW(text, L"60") == 0) return true;
    }
    return false;
  }
  return false;
}

// A topmost patch for a moving pointer to cross: every pixel has its own
// colour, and the whole pattern shifts every 50 ms, so every sample differs.
class ChangingPatch {
 public:
  static constexpr RECT kPlace{40, 40, 340, 240};
  static constexpr int kWidth = kPlace.right - kPlace.left, kHeight = kPlace.bottom - kPlace.top;
  ChangingPatch() {
    WNDCLASSEXW windowClass{sizeof windowClass};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"BenchChangingPatch";
    RegisterClassExW(&windowClass);
    window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                              L"BenchChangingPatch", L"", WS_POPUP, kPlace.left, kPlace.top,
                              kPlace.right - kPlace.left, kPlace.bottom - kPlace.top, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    SetTimer(window_, 1, 50, nullptr);
  }
  ~ChangingPatch() { DestroyWindow(window_); }
  ChangingPatch(const ChangingPatch&) = delete;
  ChangingPatch& operator=(const ChangingPatch&) = delete;

  // Moves the pointer across the patch, a new place every 10 ms, for the given time.
  static void Wander(DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
      SetCursorPos(kPlace.left + 10 + static_cast<int>((now / 7) % 280),
                   kPlace.top + 10 + static_cast<int>((now / 11) % 180));
      Wait(10);
    }
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    static unsigned shift = 0;
    static std::vector<DWORD> pixels(kWidth * kHeight);
    switch (message) {
      case WM_TIMER:
        ++shift;
        InvalidateRect(window, nullptr, FALSE);
        return 0;
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT: {
        for (int y = 0; y < kHeight; ++y)
          for (int x = 0; x < kWidth; ++x)
            pixels[y * kWidth + x] = static_cast<DWORD>((((x + shift * 3) & 0xFF) << 16) |
                                                        (((y + shift * 5) & 0xFF) << 8) | ((x + y + shift) & 0xFF));
        BITMAPINFO info{};
        info.bmiHeader = {sizeof info.bmiHeader, kWidth, -kHeight, 1, 32, BI_RGB};
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        SetDIBitsToDevice(dc, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, pixels.data(), &info, DIB_RGB_COLORS);
        EndPaint(window, &paint);
        return 0;
      }
      default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
  }

  HWND window_ = nullptr;
};

// CPU per wall second of a program sampling at 60/s, alternating program and
// floor; with moving, the pointer wanders over a changing patch meanwhile.
void MeasureCpu(const std::wstring& program, const std::wstring& floor, int rounds, int seconds,
                int serverPid, bool moving) {
  std::unique_ptr<ChangingPatch> patch;
  if (moving) patch = std::make_unique<ChangingPatch>();
  std::vector<double> programCpu, floorCpu, programServer, floorServer;
  for (int round = 0; round < rounds; ++round) {
    for (int which = 0; which < 2; ++which) {
      Child child(which == 0 ? program : floor);
      if (child.WaitVisible() < 0) {
        std::puts("error no window");
        return;
      }
      if (which == 0 && !SetFastestRate(child.Window())) std::puts("warning rate not set to 60");
      SetCursorPos(60, 60);
      if (moving) {
        ChangingPatch::Wander(1000);
      } else {
        Sleep(1000);
      }
      // Wine gives no process times of another process; Linux does.
      const int unixPid = UnixPidOf(BaseName(which == 0 ? program : floor));
      auto cpu = [&] { return unixPid > 0 ? UnixCpuSeconds(unixPid) : child.CpuSeconds(); };
      const double cpu0 = cpu(), server0 = UnixCpuSeconds(serverPid);
      const LONGLONG t0 = Now();
      if (moving) {
        ChangingPatch::Wander(static_cast<DWORD>(seconds) * 1000);
      } else {
        Sleep(static_cast<DWORD>(seconds) * 1000);
      }
      const double cpu1 = cpu(), server1 = UnixCpuSeconds(serverPid);
      const double wall = Seconds(Now() - t0);
      (which == 0 ? programCpu : floorCpu).push_back((cpu1 - cpu0) / wall * 100);
      if (server0 >= 0)
        (which == 0 ? programServer : floorServer).push_back((server1 - server0) / wall * 100);
    }
  }
  const char* key = moving ? "cpu_moving" : "cpu";
  std::printf("%s_program_pct %.2f\n%s_floor_pct %.2f\n", key, Median(programCpu), key,
              Median(floorCpu));
  if (!programServer.empty())
    std::printf("%s_server_program_pct %.2f\n%s_server_floor_pct %.2f\n", key,
                Median(programServer), key, Median(floorServer));
}

// Clock ticks of CPU and wake-ups (context switches) of all the threads of a
// Linux process, from /proc; false when it cannot be read.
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
    if (FILE* file = std::fopen(path, "r")) {
      char line[1024] = {};
      std::fgets(line, sizeof line, file);
      std::fclose(file);
      unsigned long long utime = 0, stime = 0;
      if (const char* after = std::strrchr(line, ')');
          after != nullptr && std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu",
                                          &utime, &stime) == 2) {
        ticks += utime + stime;
        any = true;
      }
    }
    std::snprintf(path, sizeof path, "Z:\\proc\\%d\\task\\%d\\status", unixPid, tid);
    if (FILE* file = std::fopen(path, "r")) {
      char line[256];
      while (std::fgets(line, sizeof line, file) != nullptr) {
        unsigned long long n = 0;
        if (std::sscanf(line, "voluntary_ctxt_switches: %llu", &n) == 1 ||
            std::sscanf(line, "nonvoluntary_ctxt_switches: %llu", &n) == 1)
          wakeups += n;
      }
      std::fclose(file);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return any;
}

// The program left stopped, beside a bare window, both over the same seconds:
// CPU clock ticks and wake-ups of every thread of each.
void MeasureStopped(const std::wstring& program, const std::wstring& bare, int seconds) {
  Child programChild(program);
  Child bareChild(bare);
  if (programChild.WaitVisible() < 0 || bareChild.WaitVisible() < 0) {
    std::puts("error no window");
    return;
  }
  Sleep(2000);  // start-up settles
  const int programPid = UnixPidOf(BaseName(program));
  const int barePid = UnixPidOf(BaseName(bare));
  unsigned long long p0 = 0, pw0 = 0, b0 = 0, bw0 = 0, p1 = 0, pw1 = 0, b1 = 0, bw1 = 0;
  if (!UnixTicksAndWakeups(programPid, p0, pw0) || !UnixTicksAndWakeups(barePid, b0, bw0)) {
    std::puts("error no /proc figures");
    return;
  }
  Sleep(static_cast<DWORD>(seconds) * 1000);
  UnixTicksAndWakeups(programPid, p1, pw1);
  UnixTicksAndWakeups(barePid, b1, bw1);
  std::printf("stopped_seconds %d\nstopped_program_ticks %llu\nstopped_bare_ticks %llu\n", seconds,
              p1 - p0, b1 - b0);
  std::printf("stopped_program_wakeups %llu\nstopped_bare_wakeups %llu\n", pw1 - pw0, bw1 - bw0);
}

void MeasureStartup(const std::wstring& program, const std::wstring& bare, int runs) {
  std::vector<double> programTimes, bareTimes, programPaints, barePaints;
  for (int run = 0; run < runs; ++run) {
    // Alternate which one goes first, so neither always follows the other.
    for (int i = 0; i < 2; ++i) {
      const bool isProgram = (i == 0) == (run % 2 == 0);
      Child child(isProgram ? program : bare);
      const double seconds = child.WaitVisible();
      const double painted = child.WaitPainted();
      (isProgram ? programTimes : bareTimes).push_back(seconds * 1000);
      (isProgram ? programPaints : barePaints).push_back(painted * 1000);
      Sleep(300);
    }
  }
  std::printf("startup_program_ms %.1f\nstartup_bare_ms %.1f\n", Median(programTimes),
              Median(bareTimes));
  std::printf("paint_program_ms %.1f\npaint_bare_ms %.1f\n", Median(programPaints),
              Median(barePaints));
}

void MeasureMemory(const std::wstring& program, const std::wstring& bare, int runs) {
  std::vector<double> programWs, programPrivate, bareWs, barePrivate;
  for (int run = 0; run < runs; ++run) {
    for (int i = 0; i < 2; ++i) {
      const bool isProgram = (i == 0) == (run % 2 == 0);
      Child child(isProgram ? program : bare);
      child.WaitVisible();
      const double left = 2.0 - child.SinceStart();
      if (left > 0) Sleep(static_cast<DWORD>(left * 1000));
      const PROCESS_MEMORY_COUNTERS_EX memory = child.Memory();
      (isProgram ? programWs : bareWs).push_back(static_cast<double>(memory.WorkingSetSize) / 1024);
      (isProgram ? programPrivate : barePrivate)
          .push_back(memory.PrivateUsage != 0 ? static_cast<double>(memory.PrivateUsage) / 1024
                                              : PrivateCommittedKb(child.Process()));
    }
  }
  std::printf("memory_ws_program_kb %.0f\nmemory_ws_bare_kb %.0f\n", Median(programWs), Median(bareWs));
  std::printf("memory_private_program_kb %.0f\nmemory_private_bare_kb %.0f\n",
              Median(programPrivate), Median(barePrivate));
}

// The driver's patch: a topmost popup whose colour changes on every timer tick.
COLORREF g_patchColour = RGB(0, 0, 0);
LRESULT CALLBACK PatchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER: {
      static unsigned step = 0;
      ++step;
      g_patchColour = RGB((step * 37) & 0xFF, (step * 91) & 0xFF, (step * 13) & 0xFF);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      SetDCBrushColor(dc, g_patchColour);
      FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// How the soak counts, and a check that the GDI count follows objects made
// and deleted in the driver itself.
void DescribeCounting() {
  HANDLE self = GetCurrentProcess();
  const bool native = GetGuiResources(self, GR_GDIOBJECTS) != 0;
  std::printf("soak_counting %s\n", native ? "GetGuiResources"
                                             : "gdi-handle-table+windows+committed-private");
  if (native) return;
  const long before = CountGdiObjects(self);
  HBRUSH brushes[10];
  for (HBRUSH& brush : brushes) brush = CreateSolidBrush(RGB(1, 2, 3));
  const long with = CountGdiObjects(self);
  for (HBRUSH brush : brushes) DeleteObject(brush);
  std::printf("soak_gdi_selfcheck %ld %ld %ld\n", before, with, CountGdiObjects(self));
}

// Presses the program's loupe key (Win+Alt+Z) as a user would and says
// whether the loupe's window of that program came up.
bool TurnLoupeOnWithItsKey(HWND main) {
  const WORD keys[] = {VK_LWIN, VK_MENU, 'Z'};
  INPUT input[6] = {};
  for (int i = 0; i < 3; ++i) {
    input[i].type = input[5 - i].type = INPUT_KEYBOARD;
    input[i].ki.wVk = input[5 - i].ki.wVk = keys[i];
    input[5 - i].ki.dwFlags = KEYEVENTF_KEYUP;
  }
  const DWORD thread = GetWindowThreadProcessId(main, nullptr);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SendInput(6, input, sizeof(INPUT));
    for (int wait = 0; wait < 40; ++wait) {
      Wait(50);
      for (HWND w = FindWindowExW(nullptr, nullptr, L"QuorvelLoupe", nullptr); w != nullptr;
           w = FindWindowExW(nullptr, w, L"QuorvelLoupe", nullptr)) {
        if (GetWindowThreadProcessId(w, nullptr) == thread && IsWindowVisible(w)) return true;
      }
    }
  }
  return false;
}

void Soak(const std::wstring& program, double minutes, bool loupe) {
  DescribeCounting();
  Child child(program);
  if (child.WaitVisible() < 0 || !SetFastestRate(child.Window())) {
    std::puts("error program not sampling at 60/s");
    return;
  }
  if (loupe) std::printf("soak_loupe %d\n", TurnLoupeOnWithItsKey(child.Window()) ? 1 : 0);
  WNDCLASSEXW windowClass{sizeof windowClass};
  windowClass.lpfnWndProc = PatchProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"BenchSoakPatch";
  RegisterClassExW(&windowClass);
  const RECT place{40, 40, 340, 240};
  HWND patch = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                               L"BenchSoakPatch", L"", WS_POPUP, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  ShowWindow(patch, SW_SHOWNOACTIVATE);
  SetTimer(patch, 1, 50, nullptr);

  const int samples = static_cast<int>(minutes * 6 + 0.5);
  const LONGLONG start = Now();
  long gdiAtMinute = 0, userAtMinute = 0, gdiLast = 0, userLast = 0;
  double privateAtMinute = 0, privateLast = 0;
  for (int sample = 1; sample <= samples; ++sample) {
    // The pointer wanders over the patch while the program samples it.
    while (Seconds(Now() - start) < sample * 10.0) {
      const ULONGLONG t = GetTickCount64();
      SetCursorPos(place.left + 10 + static_cast<int>((t / 7) % 280),
                   place.top + 10 + static_cast<int>((t / 11) % 180));
      Wait(20);
    }
    long gdi = static_cast<long>(GetGuiResources(child.Process(), GR_GDIOBJECTS));
    long user = static_cast<long>(GetGuiResources(child.Process(), GR_USEROBJECTS));
    if (gdi == 0) gdi = CountGdiObjects(child.Process());
    if (user == 0) user = CountWindows(GetProcessId(child.Process()));
    const PROCESS_MEMORY_COUNTERS_EX memory = child.Memory();
    const double privateKb = memory.PrivateUsage != 0 ? static_cast<double>(memory.PrivateUsage) / 1024
                                                      : PrivateCommittedKb(child.Process());
    std::printf("soak_sample %d %ld %ld %.0f\n", sample * 10, gdi, user, privateKb);
    std::fflush(stdout);
    if (sample == 6) {
      gdiAtMinute = gdi;
      userAtMinute = user;
      privateAtMinute = privateKb;
    }
    gdiLast = gdi;
    userLast = user;
    privateLast = privateKb;
  }
  if (samples >= 7) {
    std::printf("soak_gdi_growth %ld\nsoak_user_growth %ld\nsoak_private_growth_pct %.2f\n",
                gdiLast - gdiAtMinute, userLast - userAtMinute,
                (privateLast - privateAtMinute) / privateAtMinute * 100);
  }
  std::printf("soak_still_running %d\n", WaitForSingleObject(child.Process(), 0) == WAIT_TIMEOUT);
  DestroyWindow(patch);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "cpu" && argc >= 6) {
    MeasureCpu(Wide(argv[2]), Wide(argv[3]), atoi(argv[4]), atoi(argv[5]),
               argc > 6 ? atoi(argv[6]) : 0, argc > 7 && std::strcmp(argv[7], "moving") == 0);
  } else if (command == "stopped" && argc >= 5) {
    MeasureStopped(Wide(argv[2]), Wide(argv[3]), atoi(argv[4]));
  } else if (command == "startup" && argc >= 5) {
    MeasureStartup(Wide(argv[2]), Wide(argv[3]), atoi(argv[4]));
  } else if (command == "memory" && argc >= 5) {
    MeasureMemory(Wide(argv[2]), Wide(argv[3]), atoi(argv[4]));
  } else if (command == "soak" && argc >= 4) {
    Soak(Wide(argv[2]), atof(argv[3]), argc > 4 && std::string(argv[4]) == "loupe");
  } else {
    std::fprintf(stderr,
                 "usage: bench_driver cpu PROGRAM FLOOR ROUNDS SECONDS [SERVER_UNIX_PID [moving]]\n"
                 "       bench_driver stopped PROGRAM BARE SECONDS\n"
                 "       bench_driver startup PROGRAM BARE RUNS\n"
                 "       bench_driver memory PROGRAM BARE RUNS\n"
                 "       bench_driver soak PROGRAM MINUTES [loupe]\n");
    return 2;
  }
  return 0;
}
