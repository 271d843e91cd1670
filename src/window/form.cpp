#include "window/form.h"

#include <cstdlib>

#include "window/controls/gdi_cache.h"
#include "window/extras/extras.h"
#include "window/extras/loupe.h"
#include "window/handlers/handlers.h"
#include "window/startup_phases.h"

namespace quorvel {
namespace {

constexpr int kFirstControlId = 100;
std::unique_ptr<MainForm> g_form;

const ControlDefinition& Named(const WindowDefinition& window, const char* name) {
  const std::int32_t index = FindControl(window, name);
  if (index < 0) std::abort();  // the form and the definition disagree: a build fault
  return window.controls[static_cast<std::size_t>(index)];
}

}  // namespace

#define QUORVEL_CONTROL_INIT(kind, name) , name(Named(definition, #name))
#define QUORVEL_CONTROL_ADDRESS(kind, name) &name,

MainForm::MainForm(const WindowDefinition& windowDefinition)
    : definition(windowDefinition),
      window(windowDefinition) QUORVEL_CONTROLS(QUORVEL_CONTROL_INIT),
      controls{QUORVEL_CONTROLS(QUORVEL_CONTROL_ADDRESS)} {
  // The list and the definition must agree on the order, not only the names.
  if (definition.controls.size() != kControlCount) std::abort();
  for (std::size_t i = 0; i < kControlCount; ++i) {
    if (&controls[i]->Definition() != &definition.controls[i]) std::abort();
  }
  window.SetChildren(controls, kFirstControlId);
  window.SetExtraMessages(&HandleExtraMessage);
}

#undef QUORVEL_CONTROL_INIT
#undef QUORVEL_CONTROL_ADDRESS

bool LoadMainWindow() {
  g_form = std::make_unique<MainForm>(MainWindowDefinition());
  MainForm& form = *g_form;
  QUORVEL_STARTUP_PHASE("form object");
  if (!form.window.Create()) {
    g_form.reset();
    return false;
  }
  QUORVEL_STARTUP_PHASE("main window: icons, font");
  HWND parent = form.window.Handle();
  // Made in reverse list order, then stacked in list order: the first is on top.
  for (std::size_t i = form.controls.size(); i-- > 0;) {
    form.controls[i]->Create(parent, kFirstControlId + static_cast<int>(i));
    QUORVEL_STARTUP_PHASE("create", static_cast<int>(form.controls[i]->Definition().kind));
    // A control that cannot be made fails the window as a whole.
    if (form.controls[i]->Handle() == nullptr) {
      DestroyWindow(parent);
      g_form.reset();
      ReleaseGdiCache();
      return false;
    }
  }
  HWND above = HWND_TOP;
  for (Control* control : form.controls) {
    SetWindowPos(control->Handle(), above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    above = control->Handle();
  }
  QUORVEL_STARTUP_PHASE("stacking");
  for (Control* control : form.controls) {
    if (control->Definition().visible) ShowWindow(control->Handle(), SW_SHOWNA);
  }
  QUORVEL_STARTUP_PHASE("showing children");
  // Events go out only once everything is made: nothing a control reports
  // while loading reaches a handler.
  for (Control* control : form.controls) control->SetEvent0(BoundHandler(control->Definition().event0));
  QUORVEL_STARTUP_PHASE("binding events");
  if (Handler created = BoundHandler(form.definition.created)) created();
  QUORVEL_STARTUP_PHASE("created handler: the rest");
  return true;
}

void UnloadMainWindow() {
  if (!g_form) return;
  TurnLoupeOff();
  if (IsWindow(g_form->window.Handle())) DestroyWindow(g_form->window.Handle());
  g_form.reset();
  ReleaseGdiCache();
}

MainForm& Form() { return *g_form; }
bool FormLoaded() { return g_form != nullptr; }

}  // namespace quorvel
