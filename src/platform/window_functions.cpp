#include "platform/window_functions.h"

#include <array>
#include <string>

#include "platform/fatal_message.h"

namespace quorvel {
namespace {

// Every system the manifest admits has all three in User32.dll; the search
// order over six libraries and the message on a miss are the program's
// documented start-up contract, kept as they are.
constexpr std::array kLibraries{"Kernel32.dll", "Gdi32.dll", "User32.dll",
                                "Advapi32.dll", "Mpr.dll",   "Shell32.dll"};

// Libraries that answered a lookup; each stays loaded until the process ends.
std::array<HMODULE, 3> g_kept{};
std::size_t g_keptCount = 0;

ProcedureFinder g_findProcedure = &::GetProcAddress;

[[noreturn]] void FailMissing(const char* name) {
  ShowFatalMessage(std::string("找不到系统函数 ") + name + "，程序无法运行。");
  ExitProcess(static_cast<UINT>(-1));
}

FARPROC Lookup(const char* name) {
  for (const char* library : kLibraries) {
    HMODULE module = LoadLibraryA(library);
    if (module == nullptr) continue;
    if (FARPROC address = g_findProcedure(module, name)) {
      if (g_keptCount < g_kept.size()) g_kept[g_keptCount++] = module;
      return address;
    }
    FreeLibrary(module);
  }
  FailMissing(name);
}

template <typename Function>
Function Resolve(Function& slot, const char* name) {
  if (slot == nullptr) slot = reinterpret_cast<Function>(reinterpret_cast<void*>(Lookup(name)));
  return slot;
}

using GetLongFn = LONG(WINAPI*)(HWND, int);
using SetLongFn = LONG(WINAPI*)(HWND, int, LONG);
using SetLayeredFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
GetLongFn g_getLong = nullptr;
SetLongFn g_setLong = nullptr;
SetLayeredFn g_setLayered = nullptr;

}  // namespace

LONG WindowLongA(HWND window, int index) {
  return Resolve(g_getLong, "GetWindowLongA")(window, index);
}

LONG SetWindowLongValueA(HWND window, int index, LONG value) {
  return Resolve(g_setLong, "SetWindowLongA")(window, index, value);
}

BOOL SetLayeredAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags) {
  return Resolve(g_setLayered, "SetLayeredWindowAttributes")(window, key, alpha, flags);
}

void SetProcedureFinderForTesting(ProcedureFinder finder) {
  g_findProcedure = finder != nullptr ? finder : &::GetProcAddress;
}

void ReleaseWindowFunctionLibraries() {
  for (std::size_t i = 0; i < g_keptCount; ++i) FreeLibrary(g_kept[i]);
  g_keptCount = 0;
  g_getLong = nullptr;
  g_setLong = nullptr;
  g_setLayered = nullptr;
}

}  // namespace quorvel
