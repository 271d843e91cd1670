#include "settings/palette_identifiers.h"

#include <algorithm>
#include <unordered_set>

namespace quorvel {
namespace {

std::string UnnamedIdentifier(ColorValue colour) {
  std::string code = FormatHtmlCode(colour).substr(1);
  for (char& c : code) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return "c-" + code;
}

}  // namespace

std::string IdentifierOf(std::string_view name, ColorValue colour) {
  std::string identifier;
  for (char c : CleanName(name)) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') {
      identifier += c;
    } else if (c >= 'A' && c <= 'Z') {
      identifier += static_cast<char>(c + 32);
    } else if (!identifier.empty() && identifier.back() != '-') {
      identifier += '-';
    }
  }
  while (!identifier.empty() && identifier.back() == '-') identifier.pop_back();
  if (identifier.empty()) return UnnamedIdentifier(colour);
  if (identifier.front() >= '0' && identifier.front() <= '9') identifier.insert(0, "c-");
  return identifier;
}

std::vector<std::string> UniqueIdentifiers(const std::vector<Favourite>& colours) {
  std::vector<std::string> identifiers;
  identifiers.reserve(colours.size());
  std::unordered_set<std::string> used;
  for (const Favourite& colour : colours) {
    const std::string base = IdentifierOf(colour.name, colour.colour);
    std::string identifier = base;
    for (int n = 2; used.contains(identifier); ++n) identifier = base + "-" + std::to_string(n);
    used.insert(identifier);
    identifiers.push_back(std::move(identifier));
  }
  return identifiers;
}

bool IsUnnamedIdentifier(std::string_view identifier, ColorValue colour) {
  const std::string unnamed = UnnamedIdentifier(colour);
  if (identifier.substr(0, unnamed.size()) != unnamed) return false;
  // Or made unique after a name that took it: "c-0c2238-2".
  std::string_view rest = identifier.substr(unnamed.size());
  if (rest.empty()) return true;
  if (rest.size() < 2 || rest.front() != '-') return false;
  rest.remove_prefix(1);
  return std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace quorvel
