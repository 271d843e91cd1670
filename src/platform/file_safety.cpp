#include "platform/file_safety.h"

#include <algorithm>

namespace quorvel {
namespace {

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (Valid()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  bool Close() {
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

bool WriteAll(FileSystem& files, HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
    DWORD written = 0;
    if (!files.WriteBytes(file, bytes.data(), chunk, written)) return false;
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

// Another name of the same file elsewhere, or a link to it: replacing the
// name would cut the file off from them.
bool MustWriteInPlace(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return true;
  FileHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr));
  BY_HANDLE_FILE_INFORMATION information{};
  return file.Valid() && GetFileInformationByHandle(file.Get(), &information) &&
         information.nNumberOfLinks > 1;
}

bool WriteFrom(FileSystem& files, HANDLE file, std::string_view bytes) {
  LARGE_INTEGER start{};
  return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && WriteAll(files, file, bytes) &&
         SetEndOfFile(file) && FlushFileBuffers(file);
}

bool WriteInPlace(const std::wstring& path, std::string_view bytes, FileSystem& files) {
  const std::wstring backup = path + L".bak";
  if (!CopyFileW(path.c_str(), backup.c_str(), FALSE)) return false;
  FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file.Valid()) return false;
  if (WriteFrom(files, file.Get(), bytes)) return file.Close();
  // Stopped partway: the old bytes go back, and they fit where they were.
  const DWORD error = GetLastError();
  const WholeFile old = ReadWholeFile(backup, SIZE_MAX);
  if (old.kind == WholeFile::Kind::Read) WriteFrom(files, file.Get(), old.text);
  SetLastError(error);
  return false;
}

bool WriteAndReplace(const std::wstring& path, std::string_view bytes, FileSystem& files) {
  CreateDirectoryW(FolderOf(path).c_str(), nullptr);  // the %APPDATA% folder on first use
  const std::wstring temporary = path + L".tmp" + std::to_wstring(GetCurrentProcessId());
  FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  const bool written = WriteAll(files, file.Get(), bytes) && FlushFileBuffers(file.Get());
  if (file.Close() && written &&
      MoveFileExW(temporary.c_str(), path.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  DWORD error = GetLastError();
  DeleteFileW(temporary.c_str());
  // Written whole, but the target would not be replaced: it is open elsewhere
  // (Wine refuses to replace any open file, Windows one opened without delete
  // sharing). Held for a moment, not refused: said as busy, so that the write
  // is tried again. A read-only target is refused for good.
  if (written && error == ERROR_ACCESS_DENIED) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
      error = ERROR_SHARING_VIOLATION;
    }
  }
  SetLastError(error);
  return false;
}

}  // namespace

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

std::wstring FileNameOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

WholeFile ReadWholeFile(const std::wstring& path, std::size_t limit) {
  WholeFile read;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    read.error = GetLastError();
    const bool gone = read.error == ERROR_FILE_NOT_FOUND || read.error == ERROR_PATH_NOT_FOUND;
    read.kind = gone ? WholeFile::Kind::Missing : WholeFile::Kind::Unreadable;
    return read;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    read.kind = WholeFile::Kind::Directory;
    return read;
  }
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  LARGE_INTEGER size{};
  if (!file.Valid() || !GetFileSizeEx(file.Get(), &size)) {
    read.error = GetLastError();
    read.kind =
        read.error == ERROR_FILE_NOT_FOUND ? WholeFile::Kind::Missing : WholeFile::Kind::Unreadable;
    return read;
  }
  if (static_cast<unsigned long long>(size.QuadPart) > limit) {
    read.kind = WholeFile::Kind::TooLarge;
    return read;
  }
  read.text.resize(static_cast<std::size_t>(size.QuadPart));
  std::size_t got = 0;
  while (got < read.text.size()) {
    DWORD chunk = 0;
    if (!ReadFile(file.Get(), read.text.data() + got, static_cast<DWORD>(read.text.size() - got),
                  &chunk, nullptr)) {
      read.error = GetLastError();
      read.kind = WholeFile::Kind::Unreadable;
      read.text.clear();
      return read;
    }
    if (chunk == 0) break;  // shorter than it said: what is there is the file
    got += chunk;
  }
  read.text.resize(got);
  read.kind = WholeFile::Kind::Read;
  return read;
}

bool FileSystem::WriteBytes(HANDLE file, const char* bytes, DWORD count, DWORD& written) {
  return WriteFile(file, bytes, count, &written, nullptr) != FALSE;
}

FileSystem& RealFileSystem() {
  static FileSystem real;
  return real;
}

bool WriteFileSafely(const std::wstring& path, std::string_view bytes, FileSystem& files) {
  return MustWriteInPlace(path) ? WriteInPlace(path, bytes, files)
                                : WriteAndReplace(path, bytes, files);
}

void RemoveLeftoverTemporaries(const std::wstring& path) {
  const std::wstring folder = FolderOf(path);
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((path + L".tmp*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    const std::wstring tail = name.substr(std::min(name.size(), FileNameOf(path).size() + 4));
    const bool numbered =
        !tail.empty() && tail.find_first_not_of(L"0123456789") == std::wstring::npos;
    if (numbered && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      DeleteFileW((folder + L"\\" + name).c_str());
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

std::wstring KeepFileAside(const std::wstring& path) {
  for (int number = 1; number <= 100; ++number) {
    const std::wstring aside =
        path + L".bad" + (number == 1 ? L"" : L"." + std::to_wstring(number));
    if (MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) return aside;
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return {};
  }
  return {};
}

bool FolderIsWritable(const std::wstring& folder) {
  const std::wstring probe =
      folder + L"\\quorvel-probe" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
  HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

}  // namespace quorvel
