// GetWindowLongA, SetWindowLongA and SetLayeredWindowAttributes, looked up by
// name at their first call so that the program starts on systems that lack the
// layered-window function until it is actually needed.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>

#include "platform/system_seams.h"

namespace quorvel {

// Owns what the lookups keep: the functions found and the libraries that
// hold them, given back when it goes. A function found nowhere is named in
// the fatal message and the process ends. The created handler calls all
// three before any other thread exists, so later calls only read.
class WindowFunctions {
 public:
  explicit WindowFunctions(const SystemSeams& seams = {});
  ~WindowFunctions();
  WindowFunctions(const WindowFunctions&) = delete;
  WindowFunctions& operator=(const WindowFunctions&) = delete;

  LONG WindowLongA(HWND window, int index);
  LONG SetWindowLongValueA(HWND window, int index, LONG value);
  BOOL SetLayeredAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags);

 private:
  using GetLongFn = LONG(WINAPI*)(HWND, int);
  using SetLongFn = LONG(WINAPI*)(HWND, int, LONG);
  using SetLayeredFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

  FARPROC Lookup(const char* name);
  template <typename Function>
  Function Resolve(Function& slot, const char* name);

  ProcedureFinder findProcedure_;
  FatalMessageSink fatalMessage_;
  GetLongFn getLong_ = nullptr;
  SetLongFn setLong_ = nullptr;
  SetLayeredFn setLayered_ = nullptr;
  // Libraries that answered a lookup; each stays loaded while this lives.
  std::array<HMODULE, 3> kept_{};
  std::size_t keptCount_ = 0;
};

}  // namespace quorvel
