#include "platform/window_services.h"

#include <string>

#include "platform/on_demand_library.h"
#include "platform/screen_source.h"

namespace quorvel {
POINT PointerPosition() { return Desktop().Pointer(); }

void GiveFocus(HWND window) { SetFocus(window); }

void OpenUrl(std::string_view address, ShellOpener open) {
  // A browser window of that title, where one is open, owns the request: the
  // page then opens in front of it rather than behind. The title is the one
  // the program has always looked for; no other browser is asked for.
  HWND owner = FindWindowExA(nullptr, nullptr, nullptr, "Microsoft Internet Explorer");
  const std::string file(address);
  if (open == nullptr) open = OnDemandFunction<ShellOpener>("Shell32.dll", "ShellExecuteA");
  if (open != nullptr) open(owner, "open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace quorvel
