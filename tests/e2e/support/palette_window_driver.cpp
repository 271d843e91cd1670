#include "support/palette_window_driver.h"

#include <commctrl.h>

#include <fstream>
#include <iterator>

#include "settings/settings_json.h"
#include "support/desktop.h"
#include "support/host_paths.h"
#include "support/user_input.h"

namespace quorvel::e2e {
namespace {

constexpr wchar_t kPaletteClass[] = L"QuorvelPaletteWindow";
// "调色板…" follows the favourites in the menu (the default seven notations shown).
constexpr int kPaletteItem = 12;

}  // namespace

HWND PaletteWindowDriver::Window() const {
  HWND window = FindWindowW(kPaletteClass, nullptr);
  return window != nullptr && GetWindowThreadProcessId(window, nullptr) == app_.ThreadId()
             ? window
             : nullptr;
}

bool PaletteWindowDriver::Shown() const {
  HWND window = Window();
  return window != nullptr && IsWindowVisible(window);
}

HWND PaletteWindowDriver::Part(int id) const { return GetDlgItem(Window(), id); }

RECT PaletteWindowDriver::ScreenRectOf(int id) const {
  RECT rect{};
  GetWindowRect(Part(id), &rect);
  return rect;
}

bool PaletteWindowDriver::OpenByMenu() const {
  RightClickAt(app_.CentreOf("标签17"));
  if (!WaitUntil([&] { return app_.OpenMenu() != nullptr; })) return false;
  PumpFor(150);
  for (int i = 0; i < kPaletteItem; ++i) PressKey(VK_DOWN);
  PressKey(VK_RETURN);
  if (!WaitUntil([&] { return Shown() && GetForegroundWindow() == Window(); })) return false;
  PumpFor(200);
  return true;
}

RECT PaletteWindowDriver::RowRect(int row) const {
  // LVM_GETITEMRECT answers into the program's own memory, read back from there.
  RECT rect{LVIR_LABEL, 0, 0, 0};
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                               app_.ProcessId());
  if (process == nullptr) return {};
  void* remote =
      VirtualAllocEx(process, nullptr, sizeof rect, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  SIZE_T moved = 0;
  if (remote != nullptr && WriteProcessMemory(process, remote, &rect, sizeof rect, &moved) &&
      SendMessageW(Part(kPaletteLists), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(remote)) != 0 &&
      ReadProcessMemory(process, remote, &rect, sizeof rect, &moved)) {
    MapWindowPoints(Part(kPaletteLists), nullptr, reinterpret_cast<POINT*>(&rect), 2);
  } else {
    rect = {};
  }
  if (remote != nullptr) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return rect;
}

std::wstring PaletteWindowDriver::Header() const {
  wchar_t text[256] = {};
  SendMessageW(Part(kPaletteHeader), WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  return text;
}

std::wstring PaletteWindowDriver::HeaderOf(const wchar_t* name, std::size_t count,
                                           std::size_t limit) {
  return std::wstring(name) + L"    " + std::to_wstring(count) + L" / " + std::to_wstring(limit);
}

HWND PaletteWindowDriver::Dialog() const {
  HWND dialog = FindWindowW(L"#32770", nullptr);
  return dialog != nullptr && IsWindowVisible(dialog) &&
                 GetWindowThreadProcessId(dialog, nullptr) == app_.ThreadId()
             ? dialog
             : nullptr;
}

std::string SettingsFileBytes() {
  std::ifstream file(Utf8FromWide(SettingsFilePath()).c_str(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

Settings WrittenSettings() { return ParseSettings(SettingsFileBytes()).settings; }

POINT CentreOf(const RECT& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace quorvel::e2e
