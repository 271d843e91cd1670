#include "window/sample_side.h"

#include "colour/square_average.h"

namespace quorvel {
namespace {

// Touched only on the interface thread.
std::int32_t g_sampleSide = 1;

}  // namespace

std::int32_t SampleSide() { return g_sampleSide; }

void SetSampleSide(std::int32_t side) {
  if (IsSampleSide(side)) g_sampleSide = side;
}

}  // namespace quorvel
