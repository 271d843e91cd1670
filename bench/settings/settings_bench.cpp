// What the settings file costs at its largest: reading and writing a file of
// 96,000 unknown keys at the size limit, replaying the journal onto it, and
// importing a palette at its own limit. Prints "name median_ms p90_ms
// cpu_median_ms" rows for scripts/bench.sh, and "#" lines saying what was
// measured; every row is linear in its input, so a square would show as
// seconds here.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "settings/palette_files.h"
#include "settings/settings_journal.h"
#include "settings/settings_json.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace quorvel;

// Where the results go, so that the work cannot be optimized away.
volatile std::size_t sink = 0;

// This thread's CPU time: on a machine shared with other builds, the figure
// that shows the code's cost when the wall clock shows the machine's load.
double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs the work `runs` times after one run to warm up; `prepare` makes each
// run's input outside the time. Prints the wall clock's median and 90th
// percentile, then the median of the CPU time.
template <typename Prepare, typename Work>
void Row(const char* name, int runs, Prepare prepare, Work work) {
  std::vector<double> wall, cpu;
  for (int run = -1; run < runs; ++run) {
    auto input = prepare();
    const double cpuStart = CpuMs();
    const auto start = Clock::now();
    sink = sink + work(input);
    const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double cpuTook = CpuMs() - cpuStart;
    if (run >= 0) {
      wall.push_back(took);
      cpu.push_back(cpuTook);
    }
  }
  std::vector<double> sorted = wall;
  std::sort(sorted.begin(), sorted.end());
  std::printf("%-44s %9.2f %9.2f %9.2f\n", name, Median(wall), sorted[sorted.size() * 9 / 10],
              Median(cpu));
}

std::string Base36(std::size_t n) {
  std::string text;
  do {
    text.insert(text.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36]);
    n /= 36;
  } while (n > 0);
  return text;
}

// A file of the known keys and `keys` unknown ones, padded with one more to
// `size` bytes.
std::string WideFile(std::size_t keys, std::size_t size) {
  std::string text =
      R"({"format":1,"history":["#0C2238","#FFFFFF"],"favourites":[{"colour":"#0C2238","name":"navy"}],"sample_size":3)";
  for (std::size_t i = 0; i < keys; ++i) {
    text += ",\"" + Base36(i) + "\":" + std::to_string(i % 10);
  }
  text += ",\"pad\":\"\"}";
  if (text.size() < size) text.insert(text.size() - 2, size - text.size(), 'p');
  return text;
}

// 458,889 distinct colours of small channels, one "R G B" line each, padded
// with a comment to 4 MiB: the palette limit, with as many colours as fit.
std::string LargePalette() {
  constexpr std::size_t kColours = 458889, kSize = 4u << 20;
  std::string text = "GIMP Palette\nName: large\nColumns: 16\n";
  std::size_t made = 0;
  for (int r = 0; r < 256 && made < kColours; ++r) {
    for (int g = 0; g < 78 && made < kColours; ++g) {
      for (int b = 0; b < 78 && made < kColours; ++b, ++made) {
        text += std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + "\n";
      }
    }
  }
  if (text.size() < kSize) text += "#" + std::string(kSize - text.size() - 2, '-') + "\n";
  return text;
}

}  // namespace

int main() {
  // 96,000 keys in just under the limit: the compact text fits, the pretty one
  // does not, so a write makes both.
  const std::string wide = WideFile(96000, kSettingsSizeLimit - 256);
  const ParsedSettings parsed = ParseSettings(wide);
  std::printf("# settings_wide_file_bytes %zu keys %zu bad %d\n", wide.size(),
              parsed.settings.unknown.size(), parsed.bad);
  const FormattedSettings formatted = FormatSettings(parsed.settings);
  std::printf("# settings_wide_written_bytes %zu too_large %d\n", formatted.text.size(),
              formatted.tooLarge);
  const std::string medium = WideFile(45000, 485 * 1000);

  const auto none = [] { return 0; };
  Row("settings_parse_96000_keys_1MiB", 15, none,
      [&](int) { return ParseSettings(wide).settings.unknown.size(); });
  Row("settings_format_96000_keys_1MiB", 15, none,
      [&](int) { return FormatSettings(parsed.settings).text.size(); });
  Row("settings_parse_45000_keys_485KB", 15, none,
      [&](int) { return ParseSettings(medium).settings.unknown.size(); });

  // A write as the store makes it: the file read again, this process's
  // changes replayed on top, the text made.
  const auto journal = [&] {
    SettingsJournal memory;
    memory.Reset(parsed.settings);
    for (ColorValue c = 0; c < 40; ++c) memory.Make(change::RememberCopied{c * 0x010203});
    for (ColorValue c = 0; c < 100; ++c) memory.Make(change::AddFavourite{{c * 0x030201, "n"}});
    memory.Make(change::RemoveFavourite{0x38220C});
    memory.Make(change::SetSampleSize{5});
    return std::make_pair(std::move(memory), parsed.settings);
  };
  Row("settings_rebase_96000_keys_142_changes", 15, journal, [](auto& input) {
    input.first.Rebase(std::move(input.second));
    return input.first.Current().favourites.size();
  });
  Row("settings_write_cycle_96000_keys", 15, journal, [&](auto& input) {
    input.first.Rebase(ParseSettings(wide).settings);
    return FormatSettings(input.first.Current()).text.size();
  });

  const std::string palette = LargePalette();
  const PaletteRead read = ReadGimpPalette(palette);
  std::printf("# palette_bytes %zu colours %zu bad_lines %zu\n", palette.size(),
              read.colours.size(), read.badLines);
  Row("palette_read_458889_colours_4MiB", 9, none,
      [&](int) { return ReadGimpPalette(palette).colours.size(); });
  const auto withFavourites = [&] {
    SettingsJournal memory;
    Settings some;
    for (ColorValue c = 0; c < 10; ++c) some.favourites.push_back({c * 0x111111, ""});
    memory.Reset(some);
    return memory;
  };
  Row("palette_read_and_merge_458889_colours_4MiB", 9, withFavourites,
      [&](SettingsJournal& memory) {
        const MergeCounts counts = MergeFavourites(memory, ReadGimpPalette(palette).colours);
        return counts.added + counts.alreadyThere + counts.overLimit;
      });
  return 0;
}
