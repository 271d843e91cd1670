// Out-of-process figures: CPU while sampling at 60/s, start-up to the first
// visible window, memory 2 s after start, and a long sampling run watching
// GDI objects, USER objects and private bytes. Prints "key value" lines.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "measure/message_pump.h"
#include "measure/object_counts.h"
#include "measure/statistics.h"
#include "pointer_patches.h"
#include "unix_proc.h"
#include "window/class_names.h"

namespace {

using bench::BaseName;
using bench::ChangingPatch;
using bench::Child;
using quorvel::measure::Median;
using quorvel::measure::Now;
using quorvel::measure::Seconds;

std::wstring Wide(const char* text) {
  std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), static_cast<int>(wide.size()));
  wide.resize(wide.size() - 1);
  return wide;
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
      const int unixPid = bench::UnixPidOf(BaseName(which == 0 ? program : floor).c_str());
      auto cpu = [&] { return unixPid > 0 ? bench::UnixCpuSeconds(unixPid) : child.CpuSeconds(); };
      const double cpu0 = cpu(), server0 = bench::UnixCpuSeconds(serverPid);
      const LONGLONG t0 = Now();
      if (moving) {
        ChangingPatch::Wander(static_cast<DWORD>(seconds) * 1000);
      } else {
        Sleep(static_cast<DWORD>(seconds) * 1000);
      }
      const double cpu1 = cpu(), server1 = bench::UnixCpuSeconds(serverPid);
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
  const int programPid = bench::UnixPidOf(BaseName(program).c_str());
  const int barePid = bench::UnixPidOf(BaseName(bare).c_str());
  unsigned long long p0 = 0, pw0 = 0, b0 = 0, bw0 = 0, p1 = 0, pw1 = 0, b1 = 0, bw1 = 0;
  if (!bench::UnixTicksAndWakeups(programPid, p0, pw0) ||
      !bench::UnixTicksAndWakeups(barePid, b0, bw0)) {
    std::puts("error no /proc figures");
    return;
  }
  Sleep(static_cast<DWORD>(seconds) * 1000);
  bench::UnixTicksAndWakeups(programPid, p1, pw1);
  bench::UnixTicksAndWakeups(barePid, b1, bw1);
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
      (isProgram ? programWs : bareWs)
          .push_back(static_cast<double>(child.Memory().WorkingSetSize) / 1024);
      (isProgram ? programPrivate : barePrivate).push_back(child.PrivateKb());
    }
  }
  std::printf("memory_ws_program_kb %.0f\nmemory_ws_bare_kb %.0f\n", Median(programWs),
              Median(bareWs));
  std::printf("memory_private_program_kb %.0f\nmemory_private_bare_kb %.0f\n",
              Median(programPrivate), Median(barePrivate));
}

// One start-up's steps as the phases build marks them, then the window found
// visible and the first paint seen from here: each step's milliseconds from
// the one before, like steps summed (the controls of one kind), in order.
using Phases = std::vector<std::pair<std::string, double>>;

Phases StartOnce(const std::wstring& program, const std::wstring& marksFile) {
  DeleteFileW(marksFile.c_str());
  LONGLONG started = 0;
  double visible = -1, painted = -1;
  {
    Child child(program);
    started = child.Started();
    visible = child.WaitVisible();
    painted = child.WaitPainted();
    Sleep(300);
  }
  std::vector<std::pair<std::string, double>> marks;  // name, ms since the start
  if (FILE* file = _wfopen(marksFile.c_str(), L"r")) {
    char line[256];
    while (std::fgets(line, sizeof line, file) != nullptr) {
      long long counter = 0;
      int used = 0;
      if (std::sscanf(line, "%lld %n", &counter, &used) != 1) continue;
      std::string name = line + used;
      name.resize(std::strcspn(name.c_str(), "\r\n"));
      marks.emplace_back(name, Seconds(counter - started) * 1000);
    }
    std::fclose(file);
  }
  Phases phases;
  double before = 0;
  for (const auto& [name, at] : marks) {
    auto same =
        std::find_if(phases.begin(), phases.end(), [&](const auto& p) { return p.first == name; });
    if (same == phases.end()) {
      phases.emplace_back(name, at - before);
    } else {
      same->second += at - before;
    }
    before = at;
  }
  // These two overlap the last steps: the window shows during ShowWindow.
  phases.emplace_back("visible, from the start (seen by the driver)", visible * 1000);
  phases.emplace_back("first paint, from the start (seen by the driver)", painted * 1000);
  return phases;
}

// Where start-up goes, step by step, in the program and in the plain window
// of the same make-up, both built with marks; alternating, median of the runs.
void MeasurePhases(const std::wstring& program, const std::wstring& plain, int runs) {
  wchar_t directory[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, directory);
  const std::wstring marksFile = std::wstring(directory) + L"quorvel-startup-phases.txt";
  SetEnvironmentVariableW(L"QUORVEL_STARTUP_PHASES_FILE", marksFile.c_str());
  std::vector<std::string> order;
  std::vector<std::vector<double>> programTimes, plainTimes;
  auto add = [&](const Phases& phases, bool isProgram) {
    for (const auto& [name, ms] : phases) {
      auto found = std::find(order.begin(), order.end(), name);
      if (found == order.end()) {
        order.push_back(name);
        programTimes.emplace_back();
        plainTimes.emplace_back();
        found = order.end() - 1;
      }
      const auto index = static_cast<std::size_t>(found - order.begin());
      (isProgram ? programTimes : plainTimes)[index].push_back(ms);
    }
  };
  for (int run = 0; run < runs; ++run) {
    for (int i = 0; i < 2; ++i) {
      const bool isProgram = (i == 0) == (run % 2 == 0);
      add(StartOnce(isProgram ? program : plain, marksFile), isProgram);
    }
  }
  DeleteFileW(marksFile.c_str());
  std::printf("%-44s %9s %9s\n", "phase (ms, from the step before)", "quorvel", "plain");
  double programTotal = 0, plainTotal = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i].find("from the start") != std::string::npos &&
        (programTotal > 0 || plainTotal > 0)) {
      std::printf("%-44s %9.2f %9.2f\n", "sum of the steps' medians", programTotal, plainTotal);
      programTotal = plainTotal = 0;
    }
    auto cell = [](const std::vector<double>& times, double& total) {
      if (times.empty()) return std::string("-");
      const double median = Median(times);
      total += median;
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", median);
      return std::string(text);
    };
    const std::string a = cell(programTimes[i], programTotal);
    const std::string b = cell(plainTimes[i], plainTotal);
    std::printf("%-44s %9s %9s\n", order[i].c_str(), a.c_str(), b.c_str());
  }
}

// How the soak counts, and a check that the GDI count follows objects made
// and deleted in the driver itself.
void DescribeCounting() {
  HANDLE self = GetCurrentProcess();
  const bool native = GetGuiResources(self, GR_GDIOBJECTS) != 0;
  std::printf("soak_counting %s\n",
              native ? "GetGuiResources" : "gdi-handle-table+windows+committed-private");
  if (native) return;
  const long before = quorvel::measure::GdiHandleTableCount(self);
  HBRUSH brushes[10];
  for (HBRUSH& brush : brushes) brush = CreateSolidBrush(RGB(1, 2, 3));
  const long with = quorvel::measure::GdiHandleTableCount(self);
  for (HBRUSH brush : brushes) DeleteObject(brush);
  std::printf("soak_gdi_selfcheck %ld %ld %ld\n", before, with,
              quorvel::measure::GdiHandleTableCount(self));
}

// A Win+Alt chord, pressed as a user would.
void PressWinAltKey(WORD key) {
  const WORD keys[] = {VK_LWIN, VK_MENU, key};
  INPUT input[6] = {};
  for (int i = 0; i < 3; ++i) {
    input[i].type = input[5 - i].type = INPUT_KEYBOARD;
    input[i].ki.wVk = input[5 - i].ki.wVk = keys[i];
    input[5 - i].ki.dwFlags = KEYEVENTF_KEYUP;
  }
  SendInput(6, input, sizeof(INPUT));
}

// Presses the program's loupe key (Win+Alt+Z) as a user would and says
// whether the loupe's window of that program came up.
bool TurnLoupeOnWithItsKey(HWND main) {
  DWORD program = 0;
  GetWindowThreadProcessId(main, &program);
  for (int attempt = 0; attempt < 2; ++attempt) {
    PressWinAltKey('Z');
    for (int wait = 0; wait < 40; ++wait) {
      quorvel::measure::PumpFor(50);
      for (HWND w = FindWindowExW(nullptr, nullptr, quorvel::kLoupeClass, nullptr); w != nullptr;
           w = FindWindowExW(nullptr, w, quorvel::kLoupeClass, nullptr)) {
        // The loupe has a thread of its own: any window of the program's process.
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        if (process == program && IsWindowVisible(w)) return true;
      }
    }
  }
  return false;
}

// Milliseconds the window takes to answer a sent message, or the timeout.
double AnswerMs(HWND window, UINT timeout = 5000) {
  const LONGLONG t0 = Now();
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeout, &result);
  return Seconds(Now() - t0) * 1000;
}

// Copies under the pointer (Win+Alt+C), then asks the window every 5 ms for
// the given seconds: the longest wait for an answer.
double LongestAnswerAfterACopy(HWND window, double seconds) {
  PressWinAltKey('C');
  double longest = 0;
  const LONGLONG t0 = Now();
  while (Seconds(Now() - t0) < seconds) {
    longest = std::max(longest, AnswerMs(window));
    Sleep(5);
  }
  return longest;
}

// A settings file the program reads at start and writes after a copy: from
// the start to a window that answers, against a copy with no file; and how
// long the window takes to answer while a write of that file runs.
void MeasureSettingsFile(const std::wstring& program, const std::wstring& none, int runs) {
  std::vector<double> withFile, withoutFile, longest;
  for (int run = 0; run < runs; ++run) {
    for (int i = 0; i < 2; ++i) {
      const bool isProgram = (i == 0) == (run % 2 == 0);
      Child child(isProgram ? program : none);
      if (child.WaitVisible() < 0) {
        std::puts("error no window");
        return;
      }
      AnswerMs(child.Window(), 20000);
      (isProgram ? withFile : withoutFile).push_back(child.SinceStart() * 1000);
      if (isProgram) {
        // Loaded, then a copy: the write comes a second later.
        for (int wait = 0;
             wait < 400 && GetPropW(child.Window(), L"Quorvel.SettingsLoaded") == nullptr; ++wait) {
          Sleep(10);
        }
        SetCursorPos(60, 60);
        longest.push_back(LongestAnswerAfterACopy(child.Window(), 3.0));
      }
      Sleep(300);
    }
  }
  std::printf("settings_answer_file_ms %.1f\nsettings_answer_none_ms %.1f\n", Median(withFile),
              Median(withoutFile));
  std::printf("settings_write_longest_answer_ms %.1f\n",
              *std::max_element(longest.begin(), longest.end()));
}

// Sampling at 60/s while another program holds the settings file open
// without sharing for five seconds, and a colour is copied meanwhile: how
// many ticks the window's readouts show against the 300 due. The pointer
// moves every 5 ms so that each tick has a new X to show.
void MeasureHeldFile(const std::wstring& program, const std::wstring& file) {
  Child child(program);
  if (child.WaitVisible() < 0 || !SetFastestRate(child.Window())) {
    std::puts("error program not sampling at 60/s");
    return;
  }
  Sleep(1000);
  std::vector<HWND> children;
  EnumChildWindows(child.Window(), CollectChildren, reinterpret_cast<LPARAM>(&children));
  // The readout of X: the label that shows the pointer's X.
  SetCursorPos(437, 300);
  Sleep(300);
  HWND readoutX = nullptr;
  for (HWND label : children) {
    wchar_t text[16] = {};
    GetWindowTextW(label, text, 16);
    if (std::wstring(text) == L"437") readoutX = label;
  }
  if (readoutX == nullptr) {
    std::puts("error no readout of X");
    return;
  }
  HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (held == INVALID_HANDLE_VALUE) std::puts("warning settings file not held");
  PressWinAltKey('C');
  int ticks = 0;
  std::wstring last;
  const LONGLONG t0 = Now();
  for (int x = 0; Seconds(Now() - t0) < 5.0; ++x) {
    SetCursorPos(100 + x % 600, 300);
    wchar_t text[16] = {};
    GetWindowTextW(readoutX, text, 16);
    if (last != text) {
      last = text;
      ++ticks;
    }
    Sleep(1);
  }
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  std::printf("held_file_ticks_shown %d\nheld_file_ticks_due %d\n", ticks, 300);
}

void Soak(const std::wstring& program, double minutes, bool loupe) {
  DescribeCounting();
  Child child(program);
  if (child.WaitVisible() < 0 || !SetFastestRate(child.Window())) {
    std::puts("error program not sampling at 60/s");
    return;
  }
  if (loupe) std::printf("soak_loupe %d\n", TurnLoupeOnWithItsKey(child.Window()) ? 1 : 0);
  const bench::FlickeringPatch patch;
  const RECT place = bench::FlickeringPatch::kPlace;

  const int samples = static_cast<int>(minutes * 6 + 0.5);
  const LONGLONG start = Now();
  long gdiAtMinute = 0, userAtMinute = 0, gdiLast = 0, userLast = 0;
  double privateAtMinute = 0, privateLast = 0;
  ULONGLONG lastCopy = GetTickCount64();
  int copies = 0;
  for (int sample = 1; sample <= samples; ++sample) {
    // The pointer wanders over the patch while the program samples it, and
    // a colour is copied every second: the history changes all the time.
    while (Seconds(Now() - start) < sample * 10.0) {
      const ULONGLONG t = GetTickCount64();
      SetCursorPos(place.left + 10 + static_cast<int>((t / 7) % 280),
                   place.top + 10 + static_cast<int>((t / 11) % 180));
      if (t - lastCopy >= 1000) {
        PressWinAltKey('C');  // samples under the pointer and copies
        lastCopy = t;
        ++copies;
      }
      quorvel::measure::PumpFor(20);
    }
    const long gdi = quorvel::measure::GdiObjectCount(child.Process());
    long user = static_cast<long>(GetGuiResources(child.Process(), GR_USEROBJECTS));
    if (user == 0) user = quorvel::measure::WindowCountOfProcess(GetProcessId(child.Process()));
    const double privateKb = child.PrivateKb();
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
  std::printf("soak_copies %d\n", copies);
  std::printf("soak_still_running %d\n", WaitForSingleObject(child.Process(), 0) == WAIT_TIMEOUT);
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
  } else if (command == "phases" && argc >= 5) {
    MeasurePhases(Wide(argv[2]), Wide(argv[3]), atoi(argv[4]));
  } else if (command == "settings" && argc >= 5) {
    MeasureSettingsFile(Wide(argv[2]), Wide(argv[3]), atoi(argv[4]));
  } else if (command == "heldfile" && argc >= 4) {
    MeasureHeldFile(Wide(argv[2]), Wide(argv[3]));
  } else if (command == "soak" && argc >= 4) {
    Soak(Wide(argv[2]), atof(argv[3]), argc > 4 && std::string(argv[4]) == "loupe");
  } else {
    std::fprintf(stderr,
                 "usage: bench_driver cpu PROGRAM FLOOR ROUNDS SECONDS [SERVER_UNIX_PID [moving]]\n"
                 "       bench_driver stopped PROGRAM BARE SECONDS\n"
                 "       bench_driver startup PROGRAM BARE RUNS\n"
                 "       bench_driver memory PROGRAM BARE RUNS\n"
                 "       bench_driver phases PROGRAM_WITH_MARKS PLAIN_WITH_MARKS RUNS\n"
                 "       bench_driver soak PROGRAM MINUTES [loupe]\n"
                 "       bench_driver settings PROGRAM_WITH_FILE PROGRAM_WITHOUT RUNS\n"
                 "       bench_driver heldfile PROGRAM SETTINGS_FILE\n");
    return 2;
  }
  return 0;
}
