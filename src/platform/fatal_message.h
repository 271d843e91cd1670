// The one message the program ever shows: why it cannot start.
#pragma once

#include <string_view>

#include "platform/system_seams.h"

namespace quorvel {

// Shows a code page 936 text in an error message box and returns when it is
// closed; with a sink, the sink takes the text instead.
void ShowFatalMessage(std::string_view text, FatalMessageSink sink = nullptr);

}  // namespace quorvel
