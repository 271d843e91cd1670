#include "settings/palette_ase.h"

#include <cmath>

#include "settings/palette_bytes.h"

namespace quorvel {
namespace {

constexpr std::string_view kMagic = "ASEF";
constexpr std::uint16_t kGroupStart = 0xC001;
constexpr std::uint16_t kGroupEnd = 0xC002;
constexpr std::uint16_t kColourEntry = 0x0001;
constexpr std::uint16_t kNormalSwatch = 2;
// Type and length, the smallest a block can be: a count larger than the bytes
// left could hold is a lie, found before anything is read.
constexpr std::size_t kBlockHeaderBytes = 6;

std::string NameField(std::string_view utf8) {
  const std::string units = Utf16BeOf(utf8);
  std::string field;
  PutU16(field, static_cast<std::uint16_t>(units.size() / 2 + 1));
  field += units;
  PutU16(field, 0);
  return field;
}

// A name field: its length in code units with the NUL, the units, the NUL.
PaletteFileError ReadName(ByteReader& block, std::string& name) {
  const std::size_t units = block.U16();
  if (block.Failed()) return PaletteFileError::kTruncated;
  if (units == 0) return PaletteFileError::kNone;  // some writers leave a name out so
  const std::string_view bytes = block.Take(units * 2);
  if (block.Failed()) return PaletteFileError::kTruncated;
  if (bytes.substr(bytes.size() - 2) != std::string_view("\0\0", 2)) {
    return PaletteFileError::kBadName;
  }
  const auto utf8 = Utf8OfUtf16Be(bytes.substr(0, bytes.size() - 2));
  if (!utf8) return PaletteFileError::kBadName;
  name = *utf8;
  return PaletteFileError::kNone;
}

PaletteFileError ReadChannels(ByteReader& block, double* channels, int count) {
  for (int i = 0; i < count; ++i) {
    const float value = block.F32();
    if (block.Failed()) return PaletteFileError::kTruncated;
    if (!std::isfinite(value)) return PaletteFileError::kBadNumber;
    channels[i] = value;
  }
  return PaletteFileError::kNone;
}

PaletteFileError ReadColour(ByteReader& block, Favourite& colour, bool& converted) {
  if (const auto error = ReadName(block, colour.name); error != PaletteFileError::kNone) {
    return error;
  }
  const std::string_view model = block.Take(4);
  if (block.Failed()) return PaletteFileError::kTruncated;
  double v[4] = {};
  PaletteFileError error = PaletteFileError::kNone;
  converted = model != "RGB ";
  if (model == "RGB ") {
    error = ReadChannels(block, v, 3);
    colour.colour = ColourOfSrgb({v[0], v[1], v[2]});
  } else if (model == "CMYK") {
    error = ReadChannels(block, v, 4);
    colour.colour = ColourOfCmyk(v[0], v[1], v[2], v[3]);
  } else if (model == "LAB ") {
    error = ReadChannels(block, v, 3);
    colour.colour = ColourOfLabD50({v[0] * 100.0, v[1], v[2]});
  } else if (model == "Gray" || model == "GRAY") {
    error = ReadChannels(block, v, 1);
    colour.colour = ColourOfSrgb({v[0], v[0], v[0]});
  } else {
    return PaletteFileError::kBadColourSpace;
  }
  if (error != PaletteFileError::kNone) return error;
  block.U16();  // global, spot or normal: a screen colour is the same either way
  return block.Failed() ? PaletteFileError::kTruncated : PaletteFileError::kNone;
}

}  // namespace

std::string WriteAse(const std::vector<Favourite>& colours, std::string_view paletteName) {
  std::string out(kMagic);
  PutU16(out, 1);
  PutU16(out, 0);
  PutU32(out, static_cast<std::uint32_t>(colours.size() + 2));
  const auto block = [&out](std::uint16_t type, const std::string& body) {
    PutU16(out, type);
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
  };
  block(kGroupStart, NameField(CleanName(paletteName)));
  for (const Favourite& colour : colours) {
    const std::string name = CleanName(colour.name);
    std::string body = NameField(name.empty() ? FormatHtmlCode(colour.colour) : name);
    body += "RGB ";
    for (int shift : {0, 8, 16}) {
      PutF32(body, static_cast<float>(((colour.colour >> shift) & 0xFF) / 255.0));
    }
    PutU16(body, kNormalSwatch);
    block(kColourEntry, body);
  }
  block(kGroupEnd, "");
  return out;
}

FormatRead ReadAse(std::string_view bytes) {
  ByteReader file(bytes);
  if (file.Take(4) != kMagic) return Failure(PaletteFileError::kUnknownFormat);
  file.U16();  // the version: 1.0 is the only one, and later ones would keep the blocks
  file.U16();
  const std::uint32_t count = file.U32();
  if (file.Failed()) return Failure(PaletteFileError::kTruncated);
  if (count > file.Left() / kBlockHeaderBytes) return Failure(PaletteFileError::kTruncated);

  FormatRead read;
  PaletteFromFile loose;  // colours outside any group
  bool inGroup = false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint16_t type = file.U16();
    const std::uint32_t length = file.U32();
    const std::string_view body = file.Take(length);
    if (file.Failed()) return Failure(PaletteFileError::kTruncated);
    ByteReader block(body);
    if (type == kGroupStart) {
      // An empty group before this one is no palette: its place is taken.
      if (read.palettes.empty() || !read.palettes.back().colours.empty()) {
        read.palettes.emplace_back();
      }
      read.palettes.back().name.clear();
      if (const auto error = ReadName(block, read.palettes.back().name);
          error != PaletteFileError::kNone) {
        return Failure(error == PaletteFileError::kTruncated ? PaletteFileError::kBadLength
                                                             : error);
      }
      inGroup = true;
    } else if (type == kGroupEnd) {
      inGroup = false;
    } else if (type == kColourEntry) {
      Favourite colour;
      bool converted = false;
      if (const auto error = ReadColour(block, colour, converted);
          error != PaletteFileError::kNone) {
        return Failure(error == PaletteFileError::kTruncated ? PaletteFileError::kBadLength
                                                             : error);
      }
      if (converted) ++read.converted;
      if (ColourFromHtml(colour.name) == colour.colour) colour.name.clear();
      (inGroup ? read.palettes.back().colours : loose.colours).push_back(std::move(colour));
    }
    // Any other block (a later version's) is skipped whole by its length.
  }
  if (!read.palettes.empty() && read.palettes.back().colours.empty()) read.palettes.pop_back();
  if (!loose.colours.empty()) read.palettes.push_back(std::move(loose));
  return read;
}

}  // namespace quorvel
