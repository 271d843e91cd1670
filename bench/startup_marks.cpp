// The start-up marks of a phases build: each notes the performance counter;
// at exit they go to the file that QUORVEL_STARTUP_PHASES_FILE names, one
// "name counter" line each, for the benchmark driver to read.
#include <windows.h>

#include <array>
#include <cstdio>
#include <string>

#include "window/definition/window_definition.h"
#include "window/startup_phases.h"

namespace quorvel {
namespace {

struct Mark {
  const char* name;
  int detail;
  LONGLONG counter;
};

const char* KindName(int kind) {
  constexpr std::array kNames{"window",    "label",     "edit box", "button",
                              "check box", "track bar", "swatch",   "timer"};
  return kind >= 0 && kind < static_cast<int>(kNames.size())
             ? kNames[static_cast<std::size_t>(kind)]
             : "?";
}

class Marks {
 public:
  Marks() { Add("process start to static initialisers", -1); }
  void Add(const char* name, int detail) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    if (count_ < marks_.size()) marks_[count_++] = {name, detail, now.QuadPart};
  }
  ~Marks() {
    char path[MAX_PATH] = {};
    if (GetEnvironmentVariableA("QUORVEL_STARTUP_PHASES_FILE", path, MAX_PATH) == 0) return;
    FILE* file = std::fopen(path, "w");
    if (file == nullptr) return;
    for (std::size_t i = 0; i < count_; ++i) {
      std::string name = marks_[i].name;
      if (marks_[i].detail >= 0) name = name + ": " + KindName(marks_[i].detail);
      std::fprintf(file, "%lld %s\n", marks_[i].counter, name.c_str());
    }
    std::fclose(file);
  }

 private:
  std::array<Mark, 256> marks_{};
  std::size_t count_ = 0;
};

// Made before every other static object, so that its first mark tells the
// loader's time from the static initialisers'.
Marks g_marks __attribute__((init_priority(101)));

}  // namespace

void StartupPhase(const char* name, int detail) { g_marks.Add(name, detail); }

}  // namespace quorvel
