// The side of the square the sample averages: 1 (the pixel under the pointer)
// or 3, 5, 7, 9 (kSampleSizes). One of the settings: read from them, and set
// through them so that the file keeps it.
#pragma once

#include <cstdint>

namespace quorvel {

std::int32_t SampleSide();
// Any side the user cannot choose is ignored.
void SetSampleSide(std::int32_t side);

}  // namespace quorvel
