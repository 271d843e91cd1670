// The one message the program ever shows: why it cannot start.
#pragma once

#include <string_view>

namespace quorvel {

// Shows a code page 936 text in an error message box and returns when it is closed.
void ShowFatalMessage(std::string_view text);

// Tests take the text instead, so that no message box waits for a click.
using FatalMessageSink = void (*)(std::string_view text);
void SetFatalMessageSinkForTesting(FatalMessageSink sink);

}  // namespace quorvel
