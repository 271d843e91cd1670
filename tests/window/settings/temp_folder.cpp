/*
 * Gives each test a fresh directory under the system temporary folder and deletes it, with
 * everything in it, when the object goes away. The free functions write, read and probe files
 * inside that directory through the Win32 file API.
 */
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

// Removes the tree depth first: it deletes the files, recurses into the subdirectories, and
// removes the directory last, once it is empty. When the path is missing, the search finds nothing
// and the final RemoveDirectoryW simply fails.
void RemoveTree(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      // The entries for the directory itself and its parent must be skipped, or the recursion
      // would never end.
      if (name == L"." || name == L"..") continue;
      const std::wstring child = path + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        // Clears the read-only attribute first, because DeleteFileW refuses a read-only file.
        SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(path.c_str());
}

}  // namespace

TempFolder::TempFolder() {
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  // The process id keeps concurrent test processes apart, and the counter keeps folders within one
  // process apart. For example, the second folder in process 4120 is "quorvel-test-4120-2".
  // GetTempPathW returns the path with a trailing backslash, so no separator is added.
  static int count = 0;
  path_ = std::wstring(base) + L"quorvel-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
          std::to_wstring(++count);
  // Clears anything left at this path by an earlier process that had the same id.
  RemoveTree(path_);
  CreateDirectoryW(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() { RemoveTree(path_); }

void WriteBytes(const std::wstring& path, std::string_view bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  // CREATE_ALWAYS has already truncated or created the file, so an empty write still leaves an
  // empty file.
  if (!bytes.empty())
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::string ReadBytes(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  // A missing file reads the same as an empty one.
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

bool Exists(const std::wstring& path) {
  // True for directories as well as for files.
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace quorvel::testing
