// Whole small files read and written so that nothing is ever half there: a
// write goes to a temporary file beside the target, is flushed and moved
// over it; a target with other hard links, or a link itself, is written in
// place after a ".bak" copy so that the link survives.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

struct WholeFile {
  enum class Kind {
    Read,        // the bytes are in text
    Missing,     // no file, or no folder
    Directory,   // a folder stands where the file should be
    TooLarge,    // larger than the limit given
    Unreadable,  // there, but it could not be read (locked, denied)
  };
  Kind kind = Kind::Missing;
  std::string text;
  DWORD error = 0;
};
WholeFile ReadWholeFile(const std::wstring& path, std::size_t limit);

// False when the folder, the disk or the file refuses; the target is then as it was.
bool WriteFileSafely(const std::wstring& path, std::string_view bytes);

// Moves a file (or a folder) that cannot be used out of the way as
// "<path>.bad", or "<path>.bad.2", ".bad.3"... when those are taken: no
// earlier one is overwritten. The new path, or empty when it could not move.
std::wstring KeepFileAside(const std::wstring& path);

// True when a new file can be made in the folder.
bool FolderIsWritable(const std::wstring& folder);

// The folder part of a path (without its last backslash).
std::wstring FolderOf(const std::wstring& path);
std::wstring FileNameOf(const std::wstring& path);

}  // namespace quorvel
