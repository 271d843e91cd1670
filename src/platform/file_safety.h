// Whole small files read and written so that nothing is ever half there: a
// write goes to a temporary file beside the target, is flushed and moved
// over it; a target with other hard links, or a link itself, is written in
// place after a ".bak" copy so that the link survives, and a write in place
// that stops partway (a full disk) puts the old bytes back from that copy.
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

// The file operation a write goes through, so that a test can give one that
// stops partway as a disk that fills up does.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // As WriteFile: false, with the last error set, when not all could be written.
  virtual bool WriteBytes(HANDLE file, const char* bytes, DWORD count, DWORD& written);
};
FileSystem& RealFileSystem();

// False when the folder, the disk or the file refuses, with the last error
// set; the target is then as it was. A target held open elsewhere gives
// ERROR_SHARING_VIOLATION: worth another try.
bool WriteFileSafely(const std::wstring& path, std::string_view bytes,
                     FileSystem& files = RealFileSystem());

// The temporary files a write that was killed left beside the path
// ("<name>.tmp<number>") removed. Only under the lock that writes take.
void RemoveLeftoverTemporaries(const std::wstring& path);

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
