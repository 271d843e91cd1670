#include "window/startup.h"

#include <windows.h>
#include <commctrl.h>

#include "platform/fatal_message.h"
#include "platform/window_functions.h"
#include "window/form.h"
#include "window/message_loop.h"

namespace quorvel {

int RunQuorvel() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  if (!LoadMainWindow()) {
    ShowFatalMessage("窗口创建失败，程序无法启动。");
    return -1;
  }
  HWND window = Form().window.Handle();
  Form().window.SetQuitOnDestroy(true);
  if (IsWindow(window)) ShowWindow(window, SW_SHOW);
  const int exitCode = RunMessageLoop();
  UnloadMainWindow();
  ReleaseWindowFunctionLibraries();
  return exitCode;
}

}  // namespace quorvel
