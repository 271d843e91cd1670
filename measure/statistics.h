// A clock and a median for figures taken by the tests and the benchmarks.
#pragma once

#include <windows.h>

#include <vector>

namespace quorvel::measure {

// The performance counter now, in its own ticks.
inline LONGLONG Now() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

// A span of performance-counter ticks in seconds.
double Seconds(LONGLONG ticks);

// The middle value, or the mean of the two middle values; 0 for none.
double Median(std::vector<double> values);

}  // namespace quorvel::measure
