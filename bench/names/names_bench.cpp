// What a colour's name costs: the first lookup (which builds the tree), then
// the nearest name per query, median, 99th percentile and most over many
// colours, and the rest of a name and the simulations beside it. With
// --all-colours, also how far every one of the 16,777,216 colours lies from
// its nearest listed name (median, 95th percentile, most, as ΔE = OKLab
// distance × 100, to the hundredth). Prints "figure value..." rows for
// scripts/bench.sh.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "colour/colour_description.h"
#include "colour/colour_name_table.h"
#include "colour/colour_names.h"
#include "colour/colour_vision.h"

namespace {

using Clock = std::chrono::steady_clock;
using quorvel::ColorValue;

constexpr std::int32_t kRounds = 200000;

// Where the results go, so that the work cannot be optimized away.
volatile std::size_t sink = 0;

// A spread of colours, so that no branch or cache favours one.
ColorValue ColourOf(std::int32_t round) {
  return static_cast<ColorValue>((static_cast<std::uint32_t>(round) * 2654435761u) & 0xFFFFFFu);
}

template <typename Work>
double Timed(Work& work, ColorValue colour) {
  const auto start = Clock::now();
  sink = sink + work(colour);
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Median and 99th percentile over many colours, each timed once; then the
// most any colour takes at its best of three, since on a shared machine the
// most of single timings is the scheduler's, not the query's.
template <typename Work>
void Row(const char* name, Work work) {
  std::vector<double> once;
  once.reserve(kRounds);
  double slowest = 0.0;
  for (std::int32_t round = 0; round < kRounds; ++round) {
    const ColorValue colour = ColourOf(round);
    once.push_back(Timed(work, colour));
    const double best = std::min({once.back(), Timed(work, colour), Timed(work, colour)});
    slowest = std::max(slowest, best);
  }
  std::sort(once.begin(), once.end());
  std::printf("%-36s %9.2f %9.2f %9.2f\n", name, once[once.size() / 2],
              once[once.size() * 99 / 100], slowest);
}

void AllColours() {
  // ΔE in hundredths: a histogram keeps 16.7 M distances out of memory.
  std::vector<std::uint64_t> histogram(20001, 0);
  double most = 0.0;
  for (std::uint32_t c = 0; c <= 0xFFFFFFu; ++c) {
    const double deltaE =
        quorvel::NearestListedName(
            static_cast<ColorValue>(((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16)))
            .distance *
        100.0;
    most = std::max(most, deltaE);
    ++histogram[std::min<std::size_t>(static_cast<std::size_t>(deltaE * 100.0 + 0.5), 20000)];
  }
  const auto quantile = [&](double q) {
    const auto wanted = static_cast<std::uint64_t>(q * 16777216.0);
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < histogram.size(); ++i) {
      seen += histogram[i];
      if (seen > wanted) return static_cast<double>(i) / 100.0;
    }
    return most;
  };
  std::printf("%-36s %9.2f %9.2f %9.2f\n", "deltaE over all colours: p50 p95 max", quantile(0.5),
              quantile(0.95), most);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quorvel;
  const auto start = Clock::now();
  sink = sink + NearestListedName(0x38220C).index;
  std::printf("%-36s %9.1f  (%zu names)\n", "first lookup, building the tree (us)",
              std::chrono::duration<double, std::micro>(Clock::now() - start).count(),
              ColourNameCount());
  std::printf("%-36s %9s %9s %9s\n", "figure", "median_us", "p99_us", "max_us");
  Row("nearest name", [](ColorValue c) { return NearestListedName(c).index; });
  Row("name, description and line", [](ColorValue c) {
    const ColourName name = NameOf(c);
    return FormatNameLine(name).size() + name.description.size();
  });
  Row("description alone", [](ColorValue c) { return DescribeColour(c).size(); });
  Row("the four simulations", [](ColorValue c) {
    return static_cast<std::size_t>(
        SimulateVision(c, Vision::kProtan) ^ SimulateVision(c, Vision::kDeutan) ^
        SimulateVision(c, Vision::kTritan) ^ SimulateVision(c, Vision::kAchroma));
  });
  if (argc > 1 && std::strcmp(argv[1], "--all-colours") == 0) AllColours();
  return 0;
}
