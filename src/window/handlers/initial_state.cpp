// What the user first sees: focus on the window, layered at 251/255, sampling
// stopped on the first step. Written directly, since program writes of a
// slider's position raise no event.
#include "colour/colour.h"
#include "platform/window_functions.h"
#include "platform/window_services.h"
#include "window/form.h"
#include "window/handlers/handlers.h"
#include "window/startup_phases.h"

namespace quorvel {

void 窗口_创建完毕() {
  MainForm& form = Form();
  HWND window = form.window.Handle();
  GiveFocus(window);
  QUORVEL_STARTUP_PHASE("created handler: focus");
  WindowFunctions& functions = form.functions;
  functions.SetWindowLongValueA(window, GWL_EXSTYLE,
                                functions.WindowLongA(window, GWL_EXSTYLE) | WS_EX_LAYERED);
  functions.SetLayeredAttributes(window, static_cast<COLORREF>(PackRgb(252, 2, 251)), 251,
                                 LWA_COLORKEY | LWA_ALPHA);
  QUORVEL_STARTUP_PHASE("created handler: layered");
  form.滑块条1.SetPosition(1);
  form.滑块条1.SetSelectionLength(form.滑块条1.Position());
  form.时钟1.SetPeriod(0);
  form.标签10.SetCaption("0");
  form.滑块条2.SetPosition(251);
  form.滑块条2.SetSelectionLength(form.滑块条2.Position());
  form.标签6.SetCaption(IntegerText(form.滑块条2.Position()));
}

}  // namespace quorvel
