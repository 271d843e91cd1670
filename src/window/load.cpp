#include "window/load.h"

#include "window/extras/extras.h"
#include "window/form.h"
#include "window/handlers/handlers.h"
#include "window/loupe/loupe_switch.h"
#include "window/startup_phases.h"

namespace quorvel {

bool LoadMainWindow() {
  MainForm& form = NewForm();
  // Before the window exists: its creation registers the global keys.
  form.window.SetExtraMessages(&HandleExtraMessage);
  if (!form.MakeWindows()) {
    DeleteForm();
    return false;
  }
  // Events go out only once everything is made: nothing a control reports
  // while loading reaches a handler.
  for (Control* control : form.controls) {
    control->SetEvent0(BoundHandler(control->Definition().event0));
  }
  QUORVEL_STARTUP_PHASE("binding events");
  if (Handler created = BoundHandler(form.definition.created)) created();
  QUORVEL_STARTUP_PHASE("created handler: the rest");
  return true;
}

void UnloadMainWindow() {
  if (!FormLoaded()) return;
  TurnLoupeOff();
  DeleteForm();
}

}  // namespace quorvel
