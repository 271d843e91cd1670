#include "window/startup.h"

#include <windows.h>
#include <commctrl.h>

#include "platform/fatal_message.h"
#include "window/form.h"
#include "window/load.h"
#include "window/message_loop.h"
#include "window/message_routing.h"
#include "window/settings_session/settings_session.h"
#include "window/settings_session/settings_watch.h"
#include "window/startup_phases.h"

namespace quorvel {

int RunQuorvel(const SystemSeams& seams) {
  QUORVEL_STARTUP_PHASE("static initialisers to entry");
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  QUORVEL_STARTUP_PHASE("InitCommonControlsEx");

  if (!LoadMainWindow(seams, FeatureStart::ByTheCaller)) {
    ShowFatalMessage("窗口创建失败，程序无法启动。", seams.fatalMessage);
    return -1;
  }
  HWND window = Form().window.Handle();
  Form().window.SetQuitOnDestroy(true);
  if (IsWindow(window)) ShowWindow(window, SW_SHOW);
  QUORVEL_STARTUP_PHASE("ShowWindow");
  // Nothing but the window before its first paint: the keys and the settings after.
  if (IsWindow(window)) RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  QUORVEL_STARTUP_PHASE("first paint");
  if (IsWindow(window)) StartFeatures(window);
  // After the window shows: the file is small, but a start never waits on a disk.
  LoadColourMemory();
  if (IsWindow(window)) ConnectColourMemory(window);
  QUORVEL_STARTUP_PHASE("settings file");
  const int exitCode = RunMessageLoop();
  UnloadColourMemory();
  UnloadMainWindow();
  return exitCode;
}

}  // namespace quorvel
