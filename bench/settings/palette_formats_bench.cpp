// What a palette of 1,024 named colours costs in each file format, written
// and read back in-process, built as the program builds it (-Os). Prints
// "name median_ms p90_ms cpu_median_ms" rows for scripts/bench.sh; the target
// is 20 ms for each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "settings/palette_formats.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace quorvel;

volatile std::size_t sink = 0;

double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

template <typename Work>
void Row(const std::string& name, int runs, Work work) {
  std::vector<double> wall, cpu;
  for (int run = -1; run < runs; ++run) {
    const double cpuStart = CpuMs();
    const auto start = Clock::now();
    sink = sink + work();
    const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (run >= 0) {
      wall.push_back(took);
      cpu.push_back(CpuMs() - cpuStart);
    }
  }
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  std::printf("%-44s %9.3f %9.3f %9.3f\n", name.c_str(), wall[wall.size() / 2],
              wall[wall.size() * 9 / 10], cpu[cpu.size() / 2]);
}

// Names as people give them: words, CJK, a few alike, so identifiers clash.
std::vector<Favourite> NamedPalette() {
  static const char* const kWords[] = {
      "Navy", "Brand Primary", "\xE6\xB7\xB1\xE6\xB5\xB7\xE8\x93\x9D", "Mint / 500", "Accent"};
  std::vector<Favourite> colours;
  for (int i = 0; i < 1024; ++i) {
    colours.push_back({static_cast<ColorValue>((i * 2654435761u) & 0xFFFFFF),
                       std::string(kWords[i % 5]) + " " + std::to_string(i / 5)});
  }
  return colours;
}

}  // namespace

int main() {
  const std::vector<Favourite> colours = NamedPalette();
  std::printf("# a palette of 1,024 named colours, exported and imported in-process, 51 runs\n");
  for (const PaletteFileFormatInfo& info : PaletteFileFormats()) {
    for (ThemeNotation notation : {ThemeNotation::kHex, ThemeNotation::kOklch}) {
      if (notation == ThemeNotation::kOklch && info.format != PaletteFileFormat::kTailwind)
        continue;
      std::string name = std::string(info.extensions).substr(2);
      name = name.substr(0, name.find(';'));
      if (info.format == PaletteFileFormat::kTailwind) {
        name = notation == ThemeNotation::kOklch ? "tailwind_oklch" : "tailwind_hex";
      }
      const std::string bytes = ExportPaletteFile(info.format, colours, "bench", {notation}).bytes;
      Row("export_1024_" + name, 51, [&] {
        return ExportPaletteFile(info.format, colours, "bench", {notation}).bytes.size();
      });
      Row("import_1024_" + name, 51,
          [&] { return ImportPaletteFile(bytes, "bench").palettes.at(0).colours.size(); });
    }
  }
  return 0;
}
