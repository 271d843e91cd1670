#include "colour/pasted_text.h"

namespace quorvel {
namespace {

bool IsLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
bool IsTrail(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }

// The ASCII form of a full-width double-byte character, or 0 for none.
char FoldedForm(unsigned char lead, unsigned char trail) {
  if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) return static_cast<char>(trail - 0x80);
  if (lead == 0xA1 && trail == 0xA1) return ' ';
  if (lead == 0xA1 && trail == 0xAB) return '~';
  if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) return '*';
  return 0;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Where "//" may begin a comment: not inside a word or a URL ("http://").
bool StartsItem(const std::string& text, std::size_t at) {
  if (at == 0) return true;
  const char before = text[at - 1];
  return before == ' ' || before == '\t' || before == '\n' || before == '\r' || before == ';' ||
         before == ',' || before == '{' || before == '}';
}

}  // namespace

std::string_view ScannedText::Original(std::string_view original, std::string_view part) const {
  const auto start = static_cast<std::size_t>(part.data() - text.data());
  const std::uint32_t from = origin[start];
  return original.substr(from, origin[start + part.size()] - from);
}

ScannedText ScanPastedText(std::string_view text) {
  ScannedText scanned;
  scanned.text.reserve(text.size());
  scanned.origin.reserve(text.size() + 1);
  const auto put = [&](char c, std::size_t from) {
    scanned.text.push_back(c);
    scanned.origin.push_back(static_cast<std::uint32_t>(from));
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto trail = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (!IsLead(lead) || !IsTrail(trail)) {
      put(lead < 0x80 ? Lower(text[i]) : text[i], i);
      ++i;
      continue;
    }
    if (const char folded = FoldedForm(lead, trail)) {
      put(Lower(folded), i);
    } else {
      put(text[i], i);
      put(trail < 0x80 ? static_cast<char>(0x80) : text[i + 1], i + 1);
    }
    i += 2;
  }
  scanned.origin.push_back(static_cast<std::uint32_t>(text.size()));
  return scanned;
}

void BlankComments(std::string& text) {
  char quote = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      quote = 0;  // a quote is not left open past its line
    } else if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::size_t close = text.find("*/", i + 2);
      const std::size_t end = close == std::string::npos ? text.size() : close + 2;
      for (; i < end; ++i) {
        if (text[i] != '\n') text[i] = ' ';
      }
      continue;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/' && StartsItem(text, i)) {
      for (; i < text.size() && text[i] != '\n'; ++i) text[i] = ' ';
      continue;
    }
    ++i;
  }
}

}  // namespace quorvel
