// What opening the menu with every notation shown costs in formatting, and
// what pasting and the contrast line cost: medians over many colours, in
// process. Prints "name median_us p90_us" rows for scripts/bench.sh.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "colour/colour_parse.h"
#include "colour/colour_template.h"
#include "colour/contrast.h"
#include "colour/notation_table.h"
#include "colour/pasted_colours.h"

namespace {

using Clock = std::chrono::steady_clock;
using quorvel::ColorValue;

constexpr std::int32_t kRounds = 20000;

// Where the results go, so that the work cannot be optimized away.
volatile std::size_t sink = 0;

// A spread of colours, so that no branch or cache favours one.
ColorValue ColourOf(std::int32_t round) {
  return static_cast<ColorValue>((static_cast<std::uint32_t>(round) * 2654435761u) & 0xFFFFFFu);
}

template <typename Work>
void Row(const char* name, Work work) {
  std::vector<double> us;
  us.reserve(kRounds);
  for (std::int32_t round = 0; round < kRounds; ++round) {
    const auto start = Clock::now();
    sink = sink + work(ColourOf(round));
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(us.begin(), us.end());
  std::printf("%-40s %9.2f %9.2f\n", name, us[us.size() / 2], us[us.size() * 9 / 10]);
}

}  // namespace

int main() {
  using namespace quorvel;
  std::printf("%-40s %9s %9s\n", "figure", "median_us", "p90_us");
  Row("format every notation of one colour", [](ColorValue c) {
    std::size_t bytes = 0;
    for (const Notation& n : AllNotations()) bytes += n.format(Pick{c, 250, 70}).size();
    return bytes;
  });
  Row("format today's seven", [](ColorValue c) {
    std::size_t bytes = 0;
    for (std::string_view key : DefaultShownNotations()) {
      bytes += FindNotation(key)->format(Pick{c, 250, 70}).size();
    }
    return bytes;
  });
  const ColourTemplate compiled = CompileTemplate("Color.FromArgb(%R, %G, %B) %{oklch} %r.3");
  Row("expand a template with oklch", [&](ColorValue c) {
    return ExpandTemplate(compiled, Pick{c, 0, 0}).size();
  });
  Row("contrast line", [](ColorValue c) { return ContrastLine(c, 0xFFFFFF).size(); });
  const Text oklch = FindNotation("css-oklch")->format(Pick{0x38220C, 0, 0});
  Row("parse oklch()",
      [&](ColorValue) { return static_cast<std::size_t>(ParseColour(oklch).colour); });
  Row("parse a gamut-mapped colour",
      [](ColorValue) { return static_cast<std::size_t>(ParseColour("oklch(70% 0.4 30)").colour); });
  // One text of each kind a user pastes (target: each <= 20 us).
  const std::string huge = "rgb(1" + std::string(400, '0') + "e-1 0 0)";
  const struct {
    const char* name;
    std::string text;
  } pasted[] = {
      {"paste hex without #", "0c2238"},
      {"paste a declaration", "background-color: rgb(12 34 56) !important;"},
      {"paste a JSON pair", "\"brand\": \"#0c2238\","},
      {"paste three declarations", "--a: #0c2238;\n--b: #ffffff;\n--c: red;"},
      {"paste color(rec2020)", "color(rec2020 0.2 0.3 0.4)"},
      {"paste color(prophoto-rgb)", "color(prophoto-rgb 0.2 0.3 0.4)"},
      {"paste a relative colour", "oklch(from #0c2238 calc(l + 0.1) c h)"},
      {"paste a nested relative colour", "rgb(from oklch(from #0c2238 l c h) r g b)"},
      {"paste color-mix()", "color-mix(in oklch, #0c2238 40%, white)"},
      {"paste calc()", "rgb(calc(10 + 2) calc(68 / 2) calc((50 + 6) * 1))"},
      {"paste a 400-digit number", huge},
      {"paste currentcolor", "color: currentcolor;"},
  };
  for (const auto& p : pasted) {
    Row(p.name, [&](ColorValue) {
      return static_cast<std::size_t>(ReadPastedColour(p.text, BareNumber::kHex).colour);
    });
  }
  return 0;
}
