#include "platform/fatal_message.h"

#include <windows.h>

#include "platform/text_conversion.h"

namespace quorvel {

void ShowFatalMessage(std::string_view text, FatalMessageSink sink) {
  if (sink != nullptr) {
    sink(text);
    return;
  }
  MessageBoxW(nullptr, WideFromGbk(text).c_str(), WideFromGbk("Quorvel").c_str(),
              MB_OK | MB_ICONERROR);
}

}  // namespace quorvel
