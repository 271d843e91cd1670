// Opacity through the layered attributes, and keeping the window on top.
#include "colour/colour.h"
#include "platform/window_functions.h"
#include "window/form.h"
#include "window/handlers/handlers.h"

namespace quorvel {

void 滑块条2_位置被改变() {
  MainForm& form = Form();
  HWND window = form.window.Handle();
  form.标签6.SetCaption(IntegerText(form.滑块条2.Position()));
  form.滑块条2.SetSelectionLength(form.滑块条2.Position());
  WindowFunctions& functions = form.functions;
  functions.SetWindowLongValueA(window, GWL_EXSTYLE,
                                functions.WindowLongA(window, GWL_EXSTYLE) | WS_EX_LAYERED);
  functions.SetLayeredAttributes(window, static_cast<COLORREF>(PackRgb(252, 2, 251)),
                                 static_cast<BYTE>(form.滑块条2.Position()),
                                 LWA_COLORKEY | LWA_ALPHA);
}

void 选择框1_被单击() {
  MainForm& form = Form();
  form.window.SetAlwaysOnTop(form.选择框1.Checked() == 1 ? 1 : 0);
}

}  // namespace quorvel
