// Functions looked up by name at their first call: those of libraries that
// only a user's request needs (the shell for the home page, the colour
// dialog), so that start-up and the resident set do not pay for them, and
// those newer than the oldest Windows the program starts on.
#pragma once

#include <windows.h>

namespace quorvel {

// The named function of the library, loaded once and kept until the process
// ends; null when either is missing.
template <typename Function>
Function OnDemandFunction(const char* library, const char* name) {
  HMODULE module = GetModuleHandleA(library);
  if (module == nullptr) module = LoadLibraryA(library);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace quorvel
