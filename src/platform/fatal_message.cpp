#include "platform/fatal_message.h"

#include <windows.h>

#include "platform/text_conversion.h"

namespace quorvel {
namespace {
FatalMessageSink g_sink = nullptr;
}

void ShowFatalMessage(std::string_view text) {
  if (g_sink != nullptr) {
    g_sink(text);
    return;
  }
  MessageBoxW(nullptr, WideFromGbk(text).c_str(), WideFromGbk("Quorvel").c_str(),
              MB_OK | MB_ICONERROR);
}

void SetFatalMessageSinkForTesting(FatalMessageSink sink) { g_sink = sink; }

}  // namespace quorvel
