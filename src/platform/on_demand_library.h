// Functions of libraries that only a user's request needs (the shell for the
// home page, the colour dialog), loaded at their first call so that start-up
// and the resident set do not pay for them.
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
