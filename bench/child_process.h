// The program under test as a child process of the benchmark driver: started
// with the clock running, watched until its window shows and paints, asked
// for its CPU and memory, and closed at the end.
#pragma once

#include <windows.h>
#include <psapi.h>

#include <string>

namespace bench {

class Child {
 public:
  // Starts the program; the clock starts just before CreateProcess. Exits the
  // driver when the program cannot be started.
  explicit Child(const std::wstring& path);
  // Closes the main window, and ends the process if it does not end itself.
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Seconds from the start to the first visible top-level window, or -1.
  double WaitVisible(DWORD timeoutMilliseconds = 20000);
  // Seconds from the start until the centre of the window's client area shows
  // the first paint, that is anything but the black of the bare X desktop
  // behind it; or -1.
  double WaitPainted(DWORD timeoutMilliseconds = 20000);
  HWND Window() const { return window_; }
  HANDLE Process() const { return process_.hProcess; }
  // The performance counter just before CreateProcess.
  LONGLONG Started() const { return started_; }
  double SinceStart() const;

  // Seconds of CPU the process has used, kernel and user.
  double CpuSeconds() const;
  PROCESS_MEMORY_COUNTERS_EX Memory() const;
  // Private bytes in KB: PrivateUsage, or the committed private regions where
  // the counters leave it empty (Wine does for other processes).
  double PrivateKb() const;

 private:
  PROCESS_INFORMATION process_{};
  LONGLONG started_ = 0;
  HWND window_ = nullptr;
};

// The file name of a path, as ASCII (the benchmark's programs have ASCII names).
std::string BaseName(const std::wstring& path);

}  // namespace bench
