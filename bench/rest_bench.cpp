// Weighs the rest that brings back "the colour you came from": pointer paths
// of a hand that looks at a colour, then moves onto the window, fed tick by
// tick to RestedSample with each radius and time. A path is a look (the
// pointer still but for a tremor of about a pixel), then a move of the
// minimum-jerk shape hands make, in two strokes: a main one to near the
// window and a corrective one, with a near-stop between them as long as the
// hand takes to correct. Moves are quick, usual or slow (Fitts-like times
// for their length, scaled). For each threshold it prints what the window
// then shows: the colour looked at, a spot of the way (the near-stop taken
// for a look), or nothing rested. Deterministic: a fixed seed.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "window/handlers/sampling.h"

namespace {

using quorvel::RestedSample;
using quorvel::Sample;

constexpr int kTickMs = 16;  // the fastest rate: the rule is timed, so any rate reads the same
constexpr int kTrials = 400;

struct Point {
  double x, y;
};

// Minimum jerk: the share of the way covered at the share t of the time.
double MinimumJerk(double t) { return t * t * t * (10 - 15 * t + 6 * t * t); }

struct Outcome {
  int looked = 0, way = 0, none = 0;
};

enum class Ending { Looked, Way, None };

// One path: a look of `lookMs` at the start, a move of `moveMs` over `length`
// pixels with a near-stop of `pauseMs` between its strokes.
Ending Walk(RestedSample rule, std::mt19937& random, int lookMs, int moveMs, double length,
            int pauseMs) {
  std::normal_distribution<double> tremor(0.0, 0.5);
  std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
  const double heading = angle(random);
  const Point look{2000, 2000};
  const Point window{look.x + length * std::cos(heading), look.y + length * std::sin(heading)};
  const Point corner{look.x + 0.92 * (window.x - look.x), look.y + 0.92 * (window.y - look.y)};
  const double mainMs = 0.7 * moveMs;
  const double correctMs = 0.3 * moveMs;
  ULONGLONG now = 100000;
  const auto feed = [&](Point at) {
    Sample sample;
    sample.at = {static_cast<LONG>(std::lround(at.x + tremor(random))),
                 static_cast<LONG>(std::lround(at.y + tremor(random)))};
    rule.Outside(sample, now);
    now += kTickMs;
  };
  // Coming from elsewhere onto the colour, then looking.
  for (int t = 0; t < 200; t += kTickMs) feed({look.x - 300 + 1.5 * t, look.y});
  for (int t = 0; t < lookMs; t += kTickMs) feed(look);
  for (double t = 0; t < mainMs; t += kTickMs) {
    const double s = MinimumJerk(t / mainMs);
    feed({look.x + s * (corner.x - look.x), look.y + s * (corner.y - look.y)});
  }
  for (int t = 0; t < pauseMs; t += kTickMs) feed(corner);
  for (double t = 0; t < correctMs; t += kTickMs) {
    const double s = MinimumJerk(t / correctMs);
    feed({corner.x + s * (window.x - corner.x), corner.y + s * (window.y - corner.y)});
  }
  const std::optional<Sample> rested = rule.OnEntry();
  if (!rested) return Ending::None;
  const double away = std::hypot(rested->at.x - look.x, rested->at.y - look.y);
  return away <= 4 ? Ending::Looked : Ending::Way;
}

// Fitts-like time of a move of that length, in milliseconds, then scaled.
int MoveMs(double length, double scale) {
  return static_cast<int>(scale * (100 + 150 * std::log2(length / 20 + 1)));
}

Outcome Run(int radius, int time, int lookMs, double speed, int pauseMs) {
  std::mt19937 random(20261213u);
  std::uniform_real_distribution<double> lengths(150, 1200);
  Outcome outcome;
  for (int i = 0; i < kTrials; ++i) {
    const double length = lengths(random);
    switch (Walk(RestedSample(radius, static_cast<ULONGLONG>(time)), random, lookMs,
                 MoveMs(length, speed), length, pauseMs)) {
      case Ending::Looked: ++outcome.looked; break;
      case Ending::Way: ++outcome.way; break;
      case Ending::None: ++outcome.none; break;
    }
  }
  return outcome;
}

double Percent(int count) { return 100.0 * count / kTrials; }

}  // namespace

int main() {
  const int radii[] = {1, 2, 3};
  const int times[] = {100, 150, 200, 250, 300, 400};
  struct Speed {
    const char* name;
    double scale;
  };
  const Speed speeds[] = {{"quick", 0.7}, {"usual", 1.0}, {"slow", 1.8}};
  std::printf("rest rule: radius px, time ms; %d paths a cell, a tick every %d ms\n", kTrials,
              kTickMs);
  std::printf("looked at: share of looks of 300 ms brought back (then 200 ms, 120 ms)\n");
  std::printf("way: share of moves whose near-stop of 80 ms (then 120 ms) was taken for a look\n");
  for (const Speed& speed : speeds) {
    std::printf("\n%s moves\n", speed.name);
    std::printf(
        "radius time | looked 300 | looked 200 | looked 120 | way, stop 80 | way, stop 120\n");
    for (int radius : radii) {
      for (int time : times) {
        const Outcome look300 = Run(radius, time, 300, speed.scale, 0);
        const Outcome look200 = Run(radius, time, 200, speed.scale, 0);
        const Outcome look120 = Run(radius, time, 120, speed.scale, 0);
        const Outcome stop80 = Run(radius, time, 300, speed.scale, 80);
        const Outcome stop120 = Run(radius, time, 300, speed.scale, 120);
        std::printf("%6d %4d | %9.1f%% | %9.1f%% | %9.1f%% | %11.1f%% | %12.1f%%%s\n", radius, time,
                    Percent(look300.looked), Percent(look200.looked), Percent(look120.looked),
                    Percent(stop80.way), Percent(stop120.way),
                    radius == RestedSample::kRadius && time == static_cast<int>(RestedSample::kTime)
                        ? "  <- chosen"
                        : "");
      }
    }
  }
  return 0;
}
