// The frame-rate slider's steps: position, timer period and the rate shown.
#pragma once

#include <array>
#include <cstdint>

namespace quorvel {

struct FrameRateStep {
  std::int32_t position;
  std::int32_t period;  // milliseconds: 1000 / rate, cut to a whole number
  const char* text;
};

// In the order the handler tests them: the running steps first, stopped last.
inline constexpr std::array<FrameRateStep, 7> kFrameRateSteps{{
    {2, 100, "10"},
    {3, 50, "20"},
    {4, 33, "30"},
    {5, 25, "40"},
    {6, 20, "50"},
    {7, 16, "60"},
    {1, 0, "0"},
}};

}  // namespace quorvel
