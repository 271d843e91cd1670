#include "platform/window_functions.h"

#include <string>

#include "platform/fatal_message.h"

namespace quorvel {
namespace {

// Every system the manifest admits has all three in User32.dll; the search
// order over six libraries and the message on a miss are the program's
// documented start-up contract, kept as they are.
constexpr std::array kLibraries{"Kernel32.dll", "Gdi32.dll", "User32.dll",
                                "Advapi32.dll", "Mpr.dll",   "Shell32.dll"};

}  // namespace

WindowFunctions::WindowFunctions(const SystemSeams& seams)
    : findProcedure_(seams.findProcedure != nullptr ? seams.findProcedure : &::GetProcAddress),
      fatalMessage_(seams.fatalMessage) {}

WindowFunctions::~WindowFunctions() {
  for (std::size_t i = 0; i < keptCount_; ++i) FreeLibrary(kept_[i]);
}

FARPROC WindowFunctions::Lookup(const char* name) {
  for (const char* library : kLibraries) {
    HMODULE module = LoadLibraryA(library);
    if (module == nullptr) continue;
    if (FARPROC address = findProcedure_(module, name)) {
      if (keptCount_ < kept_.size()) {
        kept_[keptCount_++] = module;
      } else {
        FreeLibrary(module);  // one reference of it is kept already
      }
      return address;
    }
    FreeLibrary(module);
  }
  ShowFatalMessage(std::string("找不到系统函数 ") + name + "，程序无法运行。", fatalMessage_);
  ExitProcess(static_cast<UINT>(-1));
}

template <typename Function>
Function WindowFunctions::Resolve(Function& slot, const char* name) {
  if (slot == nullptr) slot = reinterpret_cast<Function>(reinterpret_cast<void*>(Lookup(name)));
  return slot;
}

LONG WindowFunctions::WindowLongA(HWND window, int index) {
  return Resolve(getLong_, "GetWindowLongA")(window, index);
}

LONG WindowFunctions::SetWindowLongValueA(HWND window, int index, LONG value) {
  return Resolve(setLong_, "SetWindowLongA")(window, index, value);
}

BOOL WindowFunctions::SetLayeredAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags) {
  return Resolve(setLayered_, "SetLayeredWindowAttributes")(window, key, alpha, flags);
}

}  // namespace quorvel
