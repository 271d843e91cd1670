#include "measure/object_counts.h"

#include <winternl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvel::measure {
namespace {

// One entry of the shared GDI handle table.
struct GdiHandleEntry {
  std::uint64_t object;
  std::uint32_t owner;
  std::uint16_t unique;
  std::uint8_t type;
  std::uint8_t flags;
  std::uint64_t userPointer;
};
static_assert(sizeof(GdiHandleEntry) == 24);
constexpr std::size_t kGdiTableEntries = 0x10000;
constexpr std::size_t kPebGdiTableOffset = 0xF8;
constexpr std::uint16_t kStockObject = 0x80;

struct WindowCount {
  DWORD processId;
  long count;
};

BOOL CALLBACK CountOne(HWND, LPARAM data) {
  ++reinterpret_cast<WindowCount*>(data)->count;
  return TRUE;
}

BOOL CALLBACK CountWithChildren(HWND window, LPARAM data) {
  CountOne(window, data);
  EnumChildWindows(window, &CountOne, data);
  return TRUE;
}

BOOL CALLBACK CountOwnTopLevel(HWND window, LPARAM data) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == reinterpret_cast<WindowCount*>(data)->processId) CountWithChildren(window, data);
  return TRUE;
}

}  // namespace

long GdiHandleTableCount(HANDLE process) {
  PROCESS_BASIC_INFORMATION basic{};
  if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) !=
      0)
    return -1;
  std::uint64_t table = 0;
  SIZE_T read = 0;
  if (!ReadProcessMemory(process,
                         reinterpret_cast<const char*>(basic.PebBaseAddress) + kPebGdiTableOffset,
                         &table, sizeof table, &read) ||
      table == 0)
    return -1;
  std::vector<GdiHandleEntry> entries(kGdiTableEntries);
  if (!ReadProcessMemory(process, reinterpret_cast<const void*>(table), entries.data(),
                         entries.size() * sizeof(GdiHandleEntry), &read))
    return -1;
  long live = 0;
  for (std::size_t i = 0; i < read / sizeof(GdiHandleEntry); ++i) {
    if (entries[i].type != 0 && (entries[i].unique & kStockObject) == 0) ++live;
  }
  return live;
}

long GdiObjectCount(HANDLE process) {
  if (const DWORD count = GetGuiResources(process, GR_GDIOBJECTS)) return static_cast<long>(count);
  return GdiHandleTableCount(process);
}

long WindowCountOfProcess(DWORD processId) {
  WindowCount counting{processId, 0};
  EnumWindows(&CountOwnTopLevel, reinterpret_cast<LPARAM>(&counting));
  return counting.count;
}

long WindowCountOfThread(DWORD threadId) {
  WindowCount counting{0, 0};
  EnumThreadWindows(threadId, &CountWithChildren, reinterpret_cast<LPARAM>(&counting));
  return counting.count;
}

}  // namespace quorvel::measure
