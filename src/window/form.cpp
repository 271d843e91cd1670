#include "window/form.h"

#include <cstdlib>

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

#define QUORVEL_CONTROL_INIT(kind, name) , name(Named(definition, #name), scale)
#define QUORVEL_CONTROL_ADDRESS(kind, name) &name,

MainForm::MainForm(const WindowDefinition& windowDefinition, const SystemSeams& systemSeams)
    : definition(windowDefinition),
      seams(systemSeams),
      functions(systemSeams),
      window(windowDefinition, scale) QUORVEL_CONTROLS(QUORVEL_CONTROL_INIT),
      controls{QUORVEL_CONTROLS(QUORVEL_CONTROL_ADDRESS)} {
  // The list and the definition must agree on the order, not only the names.
  if (definition.controls.size() != kControlCount) std::abort();
  for (std::size_t i = 0; i < kControlCount; ++i) {
    if (&controls[i]->Definition() != &definition.controls[i]) std::abort();
  }
  window.SetChildren(controls, kFirstControlId);
}

#undef QUORVEL_CONTROL_INIT
#undef QUORVEL_CONTROL_ADDRESS

bool MainForm::MakeWindows() {
  QUORVEL_STARTUP_PHASE("form object");
  if (!window.Create()) return false;
  QUORVEL_STARTUP_PHASE("main window: icons, font");
  HWND parent = window.Handle();
  // Made in reverse list order, then stacked in list order: the first is on top.
  for (std::size_t i = controls.size(); i-- > 0;) {
    controls[i]->Create(parent, kFirstControlId + static_cast<int>(i));
    QUORVEL_STARTUP_PHASE("create", static_cast<int>(controls[i]->Definition().kind));
    // A control that cannot be made fails the window as a whole.
    if (controls[i]->Handle() == nullptr) {
      DestroyWindow(parent);
      return false;
    }
  }
  // The window is still hidden, so only the order changes: nothing to
  // redraw, copy or ask. The visible controls were made visible, which under
  // a hidden window shows nothing and activates nothing, and costs no second
  // call per control.
  constexpr UINT kOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW |
                              SWP_NOCOPYBITS | SWP_NOSENDCHANGING | SWP_NOOWNERZORDER;
  HWND above = HWND_TOP;
  for (Control* control : controls) {
    SetWindowPos(control->Handle(), above, 0, 0, 0, 0, kOrderOnly);
    above = control->Handle();
  }
  QUORVEL_STARTUP_PHASE("stacking");
  return true;
}

MainForm& NewForm(const SystemSeams& seams) {
  g_form = std::make_unique<MainForm>(MainWindowDefinition(), seams);
  return *g_form;
}

void DeleteForm() {
  if (g_form && IsWindow(g_form->window.Handle())) DestroyWindow(g_form->window.Handle());
  g_form.reset();
}

MainForm& Form() { return *g_form; }
bool FormLoaded() { return g_form != nullptr; }

}  // namespace quorvel
