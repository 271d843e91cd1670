#include "window/load.h"

#include "window/form.h"
#include "window/handlers/handlers.h"
#include "window/loupe/loupe_switch.h"
#include "window/message_routing.h"
#include "window/startup_phases.h"

namespace quorvel {

bool LoadMainWindow(const SystemSeams& seams, FeatureStart features) {
  MainForm& form = NewForm(seams);
  // Before the window exists: its creation registers the global keys.
  form.window.SetFeatureMessages(&RouteMainWindowMessage);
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
  if (features == FeatureStart::WithTheWindow) StartFeatures(form.window.Handle());
  return true;
}

void UnloadMainWindow() {
  if (!FormLoaded()) return;
  TurnLoupeOff();
  DeleteForm();
}

}  // namespace quorvel
