// Prints what the program writes for a set of colours, one "RRGGBB key text"
// line each, for the browser check (browser_check.py) to hand to a browser.
//
//   notation_texts STRIDE [KEY...]   every STRIDE-th colour from 0, each key
//                                     (default: every CSS notation)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "colour/notation_table.h"

int main(int argc, char** argv) {
  using namespace quorvel;
  const long stride = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1;
  if (stride < 1) return 2;
  std::vector<const Notation*> chosen;
  for (int i = 2; i < argc; ++i) {
    const Notation* n = FindNotation(argv[i]);
    if (n == nullptr) {
      std::fprintf(stderr, "unknown notation %s\n", argv[i]);
      return 2;
    }
    chosen.push_back(n);
  }
  if (chosen.empty()) {
    for (const Notation& n : AllNotations()) {
      if (n.css) chosen.push_back(&n);
    }
  }
  for (long c = 0; c <= 0xFFFFFF; c += stride) {
    const ColorValue colour =
        PackRgb(static_cast<std::int32_t>(c >> 16), static_cast<std::int32_t>((c >> 8) & 0xFF),
                static_cast<std::int32_t>(c & 0xFF));
    for (const Notation* n : chosen) {
      const Text text = n->format(Pick{colour, 0, 0});
      std::printf("%06lX %.*s %s\n", c, static_cast<int>(n->key.size()), n->key.data(),
                  text.c_str());
    }
  }
  return 0;
}
