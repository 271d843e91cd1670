#include "window/startup.h"

#include <windows.h>
#include <commctrl.h>

#include "platform/fatal_message.h"
#include "platform/window_functions.h"
#include "window/form.h"
#include "window/load.h"
#include "window/message_loop.h"
#include "window/settings_session/settings_session.h"
#include "window/settings_session/settings_watch.h"
#include "window/startup_phases.h"

namespace quorvel {

int RunQuorvel() {
  QUORVEL_STARTUP_PHASE("static initialisers to entry");
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  QUORVEL_STARTUP_PHASE("InitCommonControlsEx");

  if (!LoadMainWindow()) {
    ShowFatalMessage("窗口创建失败，程序无法启动。");
    return -1;
  }
  HWND window = Form().window.Handle();
  Form().window.SetQuitOnDestroy(true);
  if (IsWindow(window)) ShowWindow(window, SW_SHOW);
  QUORVEL_STARTUP_PHASE("ShowWindow");
  // After the window shows: the file is small, but a start never waits on a disk.
  LoadColourMemory();
  if (IsWindow(window)) ConnectColourMemory(window);
  QUORVEL_STARTUP_PHASE("settings file");
  const int exitCode = RunMessageLoop();
  UnloadColourMemory();
  UnloadMainWindow();
  ReleaseWindowFunctionLibraries();
  return exitCode;
}

}  // namespace quorvel
