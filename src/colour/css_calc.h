// calc() and its kin inside a colour's channels: + - * /, brackets, numbers,
// percentages, angles, the constants e and pi and the channel keywords of a
// relative colour, and the functions min(), max() and clamp().
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quorvel {

// The keywords of a relative colour's channels, each with the origin's
// value: "r" 12, "g" 34, "b" 56, "alpha" 1.
struct ChannelKeywords {
  std::array<std::string_view, 4> names{};
  std::array<double, 4> values{};
  bool Find(std::string_view name, double& value) const;
};

// How one channel reads a value: what 100% stands for (0 where percentages
// are not allowed) and whether angles are (in degrees).
struct ChannelScale {
  double percentOf = 0.0;
  bool angle = false;
};

// The value of a math function given its name and what lies inside its
// brackets; false when it is not one or does not hold a valid expression.
// Not a number gives 0; an infinity stays for the channel to clamp.
bool EvaluateMath(std::string_view name, std::string_view inside, const ChannelKeywords* keywords,
                  ChannelScale scale, double& value);

bool IsMathFunction(std::string_view name);

}  // namespace quorvel
