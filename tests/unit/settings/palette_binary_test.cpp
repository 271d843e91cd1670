// The binary formats against byte layouts written out by hand from their
// published descriptions, and against files broken in every way a length or a
// count can be.
#include <gtest/gtest.h>

#include "settings/palette_aco.h"
#include "settings/palette_ase.h"
#include "settings/palette_bytes.h"
#include "settings/palette_formats.h"
#include "utf8_text.h"

namespace quorvel {

void PrintTo(const Favourite& colour, std::ostream* out);

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

const std::string kAseHeader = Bytes({'A', 'S', 'E', 'F', 0, 1, 0, 0});

TEST(AseLayout, WrittenByteForByte) {
  EXPECT_EQ(WriteAse({{PackRgb(255, 0, 0), "R"}}, "P"),
            kAseHeader + Bytes({0,   0, 0,   3,   0xC0, 0x01, 0,    0,    0,    6, 0, 2, 0,
                                'P', 0, 0,   0,   1,    0,    0,    0,    0x18, 0, 2, 0, 'R',
                                0,   0, 'R', 'G', 'B',  ' ',  0x3F, 0x80, 0,    0, 0, 0, 0,
                                0,   0, 0,   0,   0,    0,    2,    0xC0, 0x02, 0, 0, 0, 0}));
}

TEST(AseLayout, OtherModelsAreConvertedAndCounted) {
  const std::string file =
      kAseHeader +
      Bytes({0, 0, 0, 4,
             // "g" Gray 0.5: no group, so the palette has no name
             0, 1, 0, 0, 0, 0x10, 0, 2, 0, 'g', 0, 0, 'G', 'r', 'a', 'y', 0x3F, 0, 0, 0, 0, 2,
             // "c" CMYK 0 1 1 0: red ink on white
             0, 1, 0, 0, 0, 0x1C, 0, 2, 0, 'c', 0, 0, 'C', 'M', 'Y', 'K', 0, 0, 0, 0, 0x3F, 0x80, 0,
             0, 0x3F, 0x80, 0, 0, 0, 0, 0, 0, 0, 0,
             // "l" LAB 0.5 0 0: L* 50, a neutral grey
             0, 1, 0, 0, 0, 0x18, 0, 2, 0, 'l', 0, 0, 'L', 'A', 'B', ' ', 0x3F, 0, 0, 0, 0, 0, 0, 0,
             0, 0, 0, 0, 0, 0,
             // an unnamed RGB entry: name length 0
             0, 1, 0, 0, 0, 0x14, 0, 0, 'R', 'G', 'B', ' ', 0x3F, 0x80, 0, 0, 0x3F, 0x80, 0, 0,
             0x3F, 0x80, 0, 0, 0, 0});
  const FormatRead read = ReadAse(file);
  ASSERT_EQ(read.error, PaletteFileError::kNone);
  ASSERT_EQ(read.palettes.size(), 1u);
  EXPECT_EQ(read.palettes[0].name, "");
  EXPECT_EQ(read.palettes[0].colours,
            (std::vector<Favourite>{
                {0x808080, "g"}, {PackRgb(255, 0, 0), "c"}, {0x777777, "l"}, {0xFFFFFF, ""}}));
  EXPECT_EQ(read.converted, 3u);
}

TEST(AseLayout, GroupsBecomePalettesAndUnknownBlocksAreSkipped) {
  const std::string entry = Bytes(
      {0, 1, 0, 0, 0, 0x14, 0, 0, 'R', 'G', 'B', ' ', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
  const std::string file =
      kAseHeader + Bytes({0, 0, 0, 7, 0xC0, 0x01, 0, 0, 0, 6, 0, 2, 0, 'A', 0, 0}) + entry +
      Bytes({0xC0, 0x02, 0, 0, 0, 0}) +
      Bytes({0x12, 0x34, 0, 0, 0, 3, 9, 9, 9}) +  // a later version's
      Bytes({0xC0, 0x01, 0, 0, 0, 6, 0, 2, 0, 'B', 0, 0}) + entry + Bytes({0xC0, 0x02, 0, 0, 0, 0});
  const PaletteImport in = ImportPaletteFile(file, "two.ase");
  ASSERT_EQ(in.error, PaletteFileError::kNone);
  ASSERT_EQ(in.palettes.size(), 2u);
  EXPECT_EQ(in.palettes[0].name, "A");
  EXPECT_EQ(in.palettes[1].name, "B");
  EXPECT_EQ(in.palettes[1].colours, (std::vector<Favourite>{{0, ""}}));
}

// Version 1 then version 2, each colour as the space and four words; the
// name's length counts its NUL.
TEST(AcoLayout, WrittenByteForByte) {
  EXPECT_EQ(WriteAco({{0x38220C, "na"}, {0xFFFFFF, ""}}),
            Bytes({0, 1,   0,    2,                                   //
                   0, 0,   0x0C, 0x0C, 0x22, 0x22, 0x38, 0x38, 0, 0,  //
                   0, 0,   0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0,  //
                   0, 2,   0,    2,                                   //
                   0, 0,   0x0C, 0x0C, 0x22, 0x22, 0x38, 0x38, 0, 0,  //
                   0, 0,   0,    3,    0,    'n',  0,    'a',  0, 0,  //
                   0, 0,   0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0,  //
                   0, 0,   0,    8,    0,    '#',  0,    'F',  0, 'F',
                   0, 'F', 0,    'F',  0,    'F',  0,    'F',  0, 0}));
}

TEST(AcoLayout, EitherVersionAndEverySpace) {
  // Version 1 alone: HSB red, CMYK cyan (0 is full ink), Lab white, grey
  // 10000 (all black ink), wide CMYK with 100% magenta, an RGB word between
  // two 8-bit steps.
  const std::string v1 = Bytes({0, 1, 0,    6,                                         //
                                0, 1, 0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0,    0,     //
                                0, 2, 0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  //
                                0, 7, 0x27, 0x10, 0,    0,    0,    0,    0,    0,     //
                                0, 8, 0x27, 0x10, 0,    0,    0,    0,    0,    0,     //
                                0, 9, 0,    0,    0x27, 0x10, 0,    0,    0,    0,     //
                                0, 0, 0x01, 0x00, 0x01, 0x81, 0,    0,    0,    0});
  const FormatRead read = ReadAco(v1);
  ASSERT_EQ(read.error, PaletteFileError::kNone);
  EXPECT_EQ(read.palettes.at(0).colours,
            (std::vector<Favourite>{{PackRgb(255, 0, 0), ""},
                                    {PackRgb(0, 255, 255), ""},
                                    {0xFFFFFF, ""},
                                    {0x000000, ""},
                                    {PackRgb(255, 0, 255), ""},
                                    {PackRgb(1, 1, 0), ""}}));  // 256 / 257 and 385 / 257
  EXPECT_EQ(read.converted, 5u);
  // Version 2 alone, with a name outside the basic plane.
  const FormatRead named = ReadAco(
      Bytes({0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0xD8, 0x3C, 0xDF, 0xA8, 0, 0}));
  ASSERT_EQ(named.error, PaletteFileError::kNone);
  EXPECT_EQ(named.palettes.at(0).colours, (std::vector<Favourite>{{0, Utf8(u8"\U0001F3A8")}}));
}

TEST(HostileFiles, FailWholeWithTheirReason) {
  const std::string aseGroup = Bytes({0xC0, 0x01, 0, 0, 0, 6, 0, 2, 0, 'A', 0, 0});
  const std::string rgbEntry = Bytes(
      {0, 1, 0, 0, 0, 0x14, 0, 0, 'R', 'G', 'B', ' ', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
  const std::string good = kAseHeader + Bytes({0, 0, 0, 2}) + aseGroup + rgbEntry;
  const std::string aco = WriteAco({{1, "x"}});
  const std::string deep = "{\"a\": " + std::string(100, '[');
  const struct {
    const char* what;
    std::string bytes;
    PaletteFileError error;
  } cases[] = {
      {"empty", "", PaletteFileError::kEmpty},
      {"white space", " \n\t\r\n", PaletteFileError::kEmpty},
      {"too large", std::string(kPaletteFileSizeLimit + 1, ';'), PaletteFileError::kTooLarge},
      {"nothing known", "hello, world\n", PaletteFileError::kUnknownFormat},
      {"UTF-16 text", "\xFF\xFEG\0I\0M\0P\0", PaletteFileError::kNotUtf8},
      {"ASE header cut", std::string("ASEF\0\1", 6), PaletteFileError::kTruncated},
      {"ASE count near 2^32", kAseHeader + Bytes({0xFF, 0xFF, 0xFF, 0xFF}) + aseGroup,
       PaletteFileError::kTruncated},
      {"ASE last block cut", good.substr(0, good.size() - 3), PaletteFileError::kTruncated},
      {"ASE block length past the end",
       kAseHeader + Bytes({0, 0, 0, 1, 0, 1, 0xFF, 0xFF, 0xFF, 0xF0, 0, 0}),
       PaletteFileError::kTruncated},
      {"ASE name longer than its block",
       kAseHeader + Bytes({0, 0, 0, 1, 0xC0, 0x01, 0, 0, 0, 4, 0x7F, 0xFF, 0, 0}),
       PaletteFileError::kBadLength},
      {"ASE channels past their block",
       kAseHeader + Bytes({0, 0, 0, 1, 0, 1, 0, 0, 0, 10, 0, 0, 'R', 'G', 'B', ' ', 0, 0, 0, 0}),
       PaletteFileError::kBadLength},
      {"ASE name without its NUL",
       kAseHeader + Bytes({0, 0, 0, 1, 0xC0, 0x01, 0, 0, 0, 4, 0, 1, 0, 'A'}),
       PaletteFileError::kBadName},
      {"ASE unpaired low surrogate",
       kAseHeader + Bytes({0, 0, 0, 1, 0xC0, 0x01, 0, 0, 0, 6, 0, 2, 0xDC, 0, 0, 0}),
       PaletteFileError::kBadName},
      {"ASE NaN channel",
       kAseHeader + Bytes({0,   0,    0,    1, 0, 1, 0, 0, 0, 0x14, 0, 0, 'R', 'G', 'B',
                           ' ', 0x7F, 0xC0, 0, 0, 0, 0, 0, 0, 0,    0, 0, 0,   0,   2}),
       PaletteFileError::kBadNumber},
      {"ASE infinite channel",
       kAseHeader + Bytes({0,   0, 0, 1, 0, 1,    0,    0, 0, 0x14, 0, 0, 'R', 'G', 'B',
                           ' ', 0, 0, 0, 0, 0xFF, 0x80, 0, 0, 0,    0, 0, 0,   0,   2}),
       PaletteFileError::kBadNumber},
      {"ASE unknown model",
       kAseHeader + Bytes({0,   0, 0, 1, 0, 1, 0, 0, 0, 0x14, 0, 0, 'H', 'S', 'V',
                           ' ', 0, 0, 0, 0, 0, 0, 0, 0, 0,    0, 0, 0,   0,   2}),
       PaletteFileError::kBadColourSpace},
      {"ASE groups without colours", kAseHeader + Bytes({0, 0, 0, 1}) + aseGroup,
       PaletteFileError::kNoColours},
      {"ACO count past the end", Bytes({0, 1, 0xFF, 0xFF, 0, 0, 0, 0}),
       PaletteFileError::kTruncated},
      {"ACO name length near 2^32",
       Bytes({0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}),
       PaletteFileError::kTruncated},
      {"ACO version 2 cut after a good version 1", aco.substr(0, aco.size() - 1),
       PaletteFileError::kTruncated},
      {"ACO unpaired high surrogate",
       Bytes({0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0xD8, 0x3C, 0, 0}),
       PaletteFileError::kBadName},
      {"ACO unknown space", Bytes({0, 1, 0, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}),
       PaletteFileError::kBadColourSpace},
      {"tokens nested too deep", deep, PaletteFileError::kTooDeep},
      {"tokens object too deep", std::string(40, '{'), PaletteFileError::kTooDeep},
      {"tokens not JSON", "{\"a\": ", PaletteFileError::kBadJson},
      {"tokens not an object", "{} []", PaletteFileError::kBadJson},
      {"tokens without colours", R"({"a": {"$type": "dimension", "$value": "4px"}})",
       PaletteFileError::kNoColours},
      {"a style sheet without colours", ":root { --gap: 4px; }", PaletteFileError::kUnknownFormat},
  };
  for (const auto& c : cases) {
    const PaletteImport in = ImportPaletteFile(c.bytes, "f");
    EXPECT_EQ(in.error, c.error) << c.what;
    if (c.error != PaletteFileError::kNone) {
      EXPECT_TRUE(in.palettes.empty()) << c.what;
      EXPECT_STRNE(PaletteFileErrorText(c.error), "") << c.what;
    }
  }
}

// Both formats count names in code units, so an odd byte count can only come
// from a caller; it is refused like an unpaired surrogate.
TEST(HostileFiles, Utf16OfOddLengthOrUnpairedIsNoText) {
  EXPECT_FALSE(Utf8OfUtf16Be(std::string("\0A\0", 3)));
  EXPECT_FALSE(Utf8OfUtf16Be(Bytes({0xD8, 0x3C, 0, 'A'})));
  EXPECT_EQ(Utf8OfUtf16Be(Bytes({0xD8, 0x3C, 0xDF, 0xA8, 0x6D, 0xF1})), Utf8(u8"\U0001F3A8深"));
}

// A count near 2^32 over a file of a few bytes ends at once, and a file of
// many empty groups costs no memory per group.
TEST(HostileFiles, ManyEmptyGroupsAndOneColour) {
  std::string file = kAseHeader + Bytes({0, 0x08, 0, 1});
  for (int i = 0; i < 0x80000; ++i) file += Bytes({0xC0, 0x01, 0, 0, 0, 2, 0, 0});
  file += Bytes(
      {0, 1, 0, 0, 0, 0x14, 0, 0, 'R', 'G', 'B', ' ', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
  const PaletteImport in = ImportPaletteFile(file, "f.ase");
  ASSERT_EQ(in.error, PaletteFileError::kNone);
  EXPECT_EQ(in.palettes.size(), 1u);
}

TEST(HostileFiles, PalettesPastTheLimitAreCounted) {
  std::string blocks;
  for (int i = 0; i < 70; ++i) {
    blocks += Bytes({0xC0, 0x01, 0, 0, 0, 6, 0, 2, 0, 'A', 0, 0});
    blocks += Bytes(
        {0, 1, 0, 0, 0, 0x14, 0, 0, 'R', 'G', 'B', ' ', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
  }
  const PaletteImport in = ImportPaletteFile(kAseHeader + Bytes({0, 0, 0, 140}) + blocks, "f");
  ASSERT_EQ(in.error, PaletteFileError::kNone);
  EXPECT_EQ(in.palettes.size(), kPalettesLimit);
  EXPECT_EQ(in.palettesLeftOut, 70 - kPalettesLimit);
}

}  // namespace
}  // namespace quorvel
