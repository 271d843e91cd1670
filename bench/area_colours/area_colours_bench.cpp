// What the colours of an area cost: the mean and the dominant colours of a
// full-HD screen and of a 12-megapixel photo, medians over a few runs, in
// process. Prints "name median_ms min_ms cpu_median_ms distinct colours" rows
// for scripts/bench.sh; the processor time beside the wall time, since on a
// shared machine the wall time counts the waits for a processor too.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

#include "colour/colour_histogram.h"
#include "colour/dominant_colours.h"

namespace {

using Clock = std::chrono::steady_clock;
using quorvel::AreaColours;
using quorvel::ColoursOfArea;
using quorvel::DominantOptions;
using quorvel::PixelArea;

constexpr int kRuns = 9;

volatile std::uint64_t sink = 0;

std::uint32_t Rgb(int red, int green, int blue) {
  return static_cast<std::uint32_t>(std::clamp(red, 0, 255) << 16 | std::clamp(green, 0, 255) << 8 |
                                    std::clamp(blue, 0, 255));
}

// What a screen shows: a photo-like gradient with sensor noise on the left,
// a page's flat paper and a few flat panels, and a noisy banner, so that the
// distinct colours run to hundreds of thousands as in a real capture.
std::vector<std::uint32_t> RealisticPicture(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  std::uint32_t state = 2463534242u;
  const auto noise = [&state](int spread) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<int>(state % static_cast<std::uint32_t>(2 * spread + 1)) - spread;
  };
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      std::uint32_t& pixel = pixels[static_cast<std::size_t>(row) * width + column];
      if (column < width * 2 / 5) {
        pixel = Rgb(40 + column * 200 / width + noise(6), 90 + row * 120 / height + noise(6),
                    200 - row * 150 / height + noise(6));
      } else if (row < height / 8) {
        pixel = Rgb(30 + noise(3), 60 + column * 40 / width + noise(3), 110 + noise(3));
      } else if (column > width * 4 / 5 && row > height / 2) {
        pixel = (column / 40 + row / 40) % 2 ? Rgb(232, 138, 46) : Rgb(42, 161, 152);
      } else {
        pixel = Rgb(250, 250, 248);
      }
    }
  }
  return pixels;
}

void Row(const char* name, const PixelArea& area, const DominantOptions& options) {
  std::vector<double> ms;
  std::vector<double> cpu;
  std::size_t colours = 0;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    const AreaColours result = ColoursOfArea(area, options);
    cpu.push_back(1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    colours = result.dominant.size();
    sink = sink + result.counted;
  }
  std::sort(ms.begin(), ms.end());
  std::sort(cpu.begin(), cpu.end());
  std::printf("%-44s %9.1f %9.1f %9.1f %9zu %9zu\n", name, ms[ms.size() / 2], ms.front(),
              cpu[cpu.size() / 2], quorvel::DistinctColours(area).size(), colours);
}

}  // namespace

int main() {
  std::printf("%-44s %9s %9s %9s %9s %9s\n", "figure", "median_ms", "min_ms", "cpu_ms", "distinct",
              "colours");
  const std::vector<std::uint32_t> screen = RealisticPicture(1920, 1080);
  const PixelArea screenArea{screen, 1920, 1080, 0};
  Row("1920x1080, 6 colours", screenArea, {});
  Row("1920x1080, 16 colours, no background/greys", screenArea, {16, true, true});
  const std::vector<std::uint32_t> photo = RealisticPicture(4000, 3000);
  Row("4000x3000 (12 MP), 6 colours", {photo, 4000, 3000, 0}, {});
  return 0;
}
