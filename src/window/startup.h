#pragma once

#include "platform/system_seams.h"

namespace quorvel {

// The program's whole life: load the window, show it, run the loop. Returns
// the exit code: 0 after a close, -1 when the window cannot be made.
int RunQuorvel(const SystemSeams& seams = {});

}  // namespace quorvel
