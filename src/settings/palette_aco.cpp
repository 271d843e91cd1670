#include "settings/palette_aco.h"

#include <algorithm>

#include "settings/palette_bytes.h"

namespace quorvel {
namespace {

enum : std::uint16_t { kRgb = 0, kHsb = 1, kCmyk = 2, kLab = 7, kGrey = 8, kWideCmyk = 9 };
constexpr std::size_t kColourBytes = 10;  // the space and four words

void PutColour(std::string& out, ColorValue colour) {
  PutU16(out, kRgb);
  for (int shift : {0, 8, 16})
    PutU16(out, static_cast<std::uint16_t>(((colour >> shift) & 0xFF) * 257));
  PutU16(out, 0);
}

int Round16To8(std::uint16_t value) { return (value + 128) / 257; }

PaletteFileError ColourOf(std::uint16_t space, const std::uint16_t (&w)[4], ColorValue& colour) {
  const auto unit = [](std::uint16_t v) { return v / 65535.0; };
  switch (space) {
    case kRgb: colour = PackRgb(Round16To8(w[0]), Round16To8(w[1]), Round16To8(w[2])); break;
    case kHsb:
      colour =
          ColourOfSrgb(HsvToSrgb({w[0] / 65536.0 * 360.0, unit(w[1]) * 100, unit(w[2]) * 100}));
      break;
    case kCmyk:
      colour = ColourOfCmyk(1 - unit(w[0]), 1 - unit(w[1]), 1 - unit(w[2]), 1 - unit(w[3]));
      break;
    case kLab:
      colour = ColourOfLabD50({std::min(w[0], std::uint16_t{10000}) / 100.0,
                               static_cast<std::int16_t>(w[1]) / 100.0,
                               static_cast<std::int16_t>(w[2]) / 100.0});
      break;
    case kGrey: {
      const double white = 1.0 - std::min(w[0], std::uint16_t{10000}) / 10000.0;
      colour = ColourOfSrgb({white, white, white});
      break;
    }
    case kWideCmyk:
      colour = ColourOfCmyk(w[0] / 10000.0, w[1] / 10000.0, w[2] / 10000.0, w[3] / 10000.0);
      break;
    default: return PaletteFileError::kBadColourSpace;
  }
  return PaletteFileError::kNone;
}

// One section; `names` for version 2.
FormatRead ReadSection(ByteReader& file, bool names) {
  const std::size_t count = file.U16();
  if (file.Failed() || count > file.Left() / (kColourBytes + (names ? 4 : 0))) {
    return Failure(PaletteFileError::kTruncated);
  }
  FormatRead read;
  read.palettes.emplace_back();
  std::vector<Favourite>& colours = read.palettes.back().colours;
  colours.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint16_t space = file.U16();
    std::uint16_t w[4];
    for (std::uint16_t& word : w) word = file.U16();
    Favourite colour;
    if (names) {
      const std::uint32_t units = file.U32();
      if (file.Failed() || units > file.Left() / 2) return Failure(PaletteFileError::kTruncated);
      const std::string_view bytes = file.Take(std::size_t{units} * 2);
      if (file.Failed()) return Failure(PaletteFileError::kTruncated);
      if (units > 0) {
        if (bytes.substr(bytes.size() - 2) != std::string_view("\0\0", 2)) {
          return Failure(PaletteFileError::kBadName);
        }
        const auto utf8 = Utf8OfUtf16Be(bytes.substr(0, bytes.size() - 2));
        if (!utf8) return Failure(PaletteFileError::kBadName);
        colour.name = *utf8;
      }
    }
    if (file.Failed()) return Failure(PaletteFileError::kTruncated);
    if (const auto error = ColourOf(space, w, colour.colour); error != PaletteFileError::kNone) {
      return Failure(error);
    }
    if (space != kRgb) ++read.converted;
    if (ColourFromHtml(colour.name) == colour.colour) colour.name.clear();
    colours.push_back(std::move(colour));
  }
  return read;
}

}  // namespace

std::string WriteAco(const std::vector<Favourite>& colours) {
  const std::size_t count = std::min<std::size_t>(colours.size(), 0xFFFF);
  std::string out;
  PutU16(out, 1);
  PutU16(out, static_cast<std::uint16_t>(count));
  for (std::size_t i = 0; i < count; ++i) PutColour(out, colours[i].colour);
  PutU16(out, 2);
  PutU16(out, static_cast<std::uint16_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    PutColour(out, colours[i].colour);
    const std::string name = CleanName(colours[i].name);
    const std::string units = Utf16BeOf(name.empty() ? FormatHtmlCode(colours[i].colour) : name);
    PutU32(out, static_cast<std::uint32_t>(units.size() / 2 + 1));
    out += units;
    PutU16(out, 0);
  }
  return out;
}

FormatRead ReadAco(std::string_view bytes) {
  ByteReader file(bytes);
  const std::uint16_t version = file.U16();
  if (file.Failed() || (version != 1 && version != 2)) {
    return Failure(PaletteFileError::kUnknownFormat);
  }
  FormatRead first = ReadSection(file, version == 2);
  if (first.error != PaletteFileError::kNone || version == 2 || file.Left() == 0) return first;
  // A version 1 section may be followed by the same colours with names.
  if (file.U16() != 2) return first;
  FormatRead second = ReadSection(file, true);
  return second;
}

}  // namespace quorvel
