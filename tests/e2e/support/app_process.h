// Starts the real quorvel.exe and looks at it from outside: its main window,
// the children in stacking order, their texts and the track bars' state.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/definition/control_list.h"

namespace quorvel::e2e {

// The controls in stacking order, topmost first, as the window lists them.
using quorvel::kControlNames;

struct TrackBarState {
  int position = 0;
  int low = 0;
  int high = 0;
  int selectionStart = 0;
  int selectionEnd = 0;
};

struct LayeredAttributes {
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
};

// The program in the build tree is a portable copy: its settings file lies
// beside it. Each start begins without one, so that no test sees another's
// colours, except a start that comes back to what an earlier one kept.
enum class SettingsFile { Fresh, Kept };

// The settings file of the program under test.
std::wstring SettingsFilePath();

// The program as an installed copy: copied under %LOCALAPPDATA%\Programs,
// where installers put programs, so that its settings file is
// %APPDATA%\Quorvel\quorvel.json. Gives the copy's path.
std::wstring InstalledCopy();
// The folder an installed copy keeps its settings in.
std::wstring InstalledSettingsFolder();

class QuorvelProcess {
 public:
  // Starts quorvel.exe and waits until its main window is shown; fails the test otherwise.
  explicit QuorvelProcess(SettingsFile settings = SettingsFile::Fresh);
  // The program at another path (an installed copy).
  QuorvelProcess(SettingsFile settings, const std::wstring& executable);
  ~QuorvelProcess();
  QuorvelProcess(const QuorvelProcess&) = delete;
  QuorvelProcess& operator=(const QuorvelProcess&) = delete;

  bool Started() const { return main_ != nullptr; }
  HWND Main() const { return main_; }
  DWORD ThreadId() const { return threadId_; }
  DWORD ProcessId() const { return processId_; }

  // The children in stacking order (GW_CHILD, then GW_HWNDNEXT).
  std::vector<HWND> Children() const;
  // The child of the given definition name.
  HWND Child(std::string_view name) const;
  // Window text as code page 936 bytes; "window" names the main window.
  std::string Text(std::string_view name) const;
  // Waits until the readouts' X, Y and HTML code show the point and the code.
  bool ReadoutsShow(POINT at, const std::string& html) const;
  RECT ScreenRect(std::string_view name) const;
  POINT CentreOf(std::string_view name) const;
  TrackBarState TrackBar(std::string_view name) const;
  // The thumb of a track bar in screen coordinates, read inside the program.
  RECT ThumbRect(std::string_view name) const;
  // BM_GETCHECK of a check box: true when it is checked.
  bool Checked(std::string_view name) const;
  // The window part under a screen point, as the main window answers WM_NCHITTEST.
  LRESULT HitTest(POINT at) const;
  LayeredAttributes Layered() const;
  RECT WindowRect() const;
  bool Topmost() const;
  // The window that has the keyboard focus on the program's thread, or null.
  HWND Focus() const;
  // The definition name of the control with the focus, "window" for the main
  // window itself, or "" for none or a foreign window.
  std::string FocusName() const;

  // The program's copy notice while it is shown, or null; its text (code
  // page 936), or "<no notice>".
  HWND Notice() const;
  std::string NoticeText() const;

  // The program's open pop-up menu, or null; all its open menu windows (the
  // menu and its open submenus), topmost first.
  HWND OpenMenu() const;
  std::vector<HWND> OpenMenus() const;
  // Right-clicks at a point of the window, waits for the menu and chooses its
  // n-th item from the top (from 1; a negative n counts from the bottom, -1
  // being the last) with the arrow keys and Enter. False if no menu opened or
  // it stayed open.
  bool ChooseFromMenu(POINT at, int item) const;

  // Brings the main window to the foreground so that keys reach it.
  bool Activate() const;
  void PostClose() const;
  bool Running() const;
  // Waits for the process to end and gives its exit code, or nullopt on timeout.
  std::optional<DWORD> WaitForExit(DWORD timeoutMilliseconds = 10000);

 private:
  // A window's text through WM_GETTEXT, as code page 936 bytes.
  static std::string TextOf(HWND window);

  PROCESS_INFORMATION process_{};
  HWND main_ = nullptr;
  DWORD threadId_ = 0;
  DWORD processId_ = 0;
};

}  // namespace quorvel::e2e
