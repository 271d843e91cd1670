// A pasted text as the pasted-colour reader scans it: full-width forms folded
// to ASCII, ASCII letters lowered, the trail bytes of other double-byte
// characters kept out of ASCII (a trail byte such as '{' or '@' is never read
// as one), and CSS comments blanked. Each byte remembers where it came from,
// so that a name is given back as the user wrote it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct ScannedText {
  std::string text;
  // For each byte of text, and one past its end, the offset in the original.
  std::vector<std::uint32_t> origin;

  // The original bytes behind a part of text (a view into it).
  std::string_view Original(std::string_view original, std::string_view part) const;
};

// Code page 936 text, folded and lowered; comments are left as they are.
ScannedText ScanPastedText(std::string_view text);

// "/* ... */" anywhere, as CSS writes them (one left open runs to the end),
// and "//" to the end of the line where it starts an item, as style sheet
// languages and scripts write them; quotes are respected on their line. The
// bytes become spaces and line ends stay, so lines keep their places.
void BlankComments(std::string& text);

}  // namespace quorvel
