#include "window/form.h"

#include <cstdlib>

#include "window/controls/gdi_cache.h"
#include "window/events.h"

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

#define QUORVEL_CONTROL(name) name(Named(definition, #name))

MainForm::MainForm(const WindowDefinition& definition)
    : definition(definition),
      window(definition),
      QUORVEL_CONTROL(标签15), QUORVEL_CONTROL(标签11), QUORVEL_CONTROL(按钮2),
      QUORVEL_CONTROL(选择框1), QUORVEL_CONTROL(标签19), QUORVEL_CONTROL(编辑框3),
      QUORVEL_CONTROL(编辑框2), QUORVEL_CONTROL(按钮1), QUORVEL_CONTROL(编辑框1),
      QUORVEL_CONTROL(颜色选择器2), QUORVEL_CONTROL(标签17), QUORVEL_CONTROL(标签18),
      QUORVEL_CONTROL(时钟1), QUORVEL_CONTROL(标签6), QUORVEL_CONTROL(滑块条2),
      QUORVEL_CONTROL(标签8), QUORVEL_CONTROL(标签16), QUORVEL_CONTROL(标签14),
      QUORVEL_CONTROL(标签13), QUORVEL_CONTROL(标签12), QUORVEL_CONTROL(标签10),
      QUORVEL_CONTROL(滑块条1), QUORVEL_CONTROL(标签9), QUORVEL_CONTROL(标签7),
      QUORVEL_CONTROL(标签5), QUORVEL_CONTROL(标签4), QUORVEL_CONTROL(标签3),
      QUORVEL_CONTROL(标签2), QUORVEL_CONTROL(标签1) {
  Control* all[] = {&标签15, &标签11, &按钮2, &选择框1, &标签19, &编辑框3, &编辑框2, &按钮1,
                    &编辑框1, &颜色选择器2, &标签17, &标签18, &时钟1, &标签6, &滑块条2,
                    &标签8, &标签16, &标签14, &标签13, &标签12, &标签10, &滑块条1, &标签9,
                    &标签7, &标签5, &标签4, &标签3, &标签2, &标签1};
  if (std::size(all) != definition.controls.size()) std::abort();
  for (Control* control : all) {
    controls[static_cast<std::size_t>(&control->Definition() - definition.controls.data())] = control;
  }
}

#undef QUORVEL_CONTROL

bool LoadMainWindow() {
  g_form = std::make_unique<MainForm>(MainWindowDefinition());
  MainForm& form = *g_form;
  SetLoading(true);
  if (!form.window.Create()) {
    SetLoading(false);
    g_form.reset();
    return false;
  }
  HWND parent = form.window.Handle();
  // Made in reverse list order, then stacked in list order: the first is on top.
  for (std::size_t i = form.controls.size(); i-- > 0;) {
    form.controls[i]->Create(parent, kFirstControlId + static_cast<int>(i));
    // A control that cannot be made fails the window as a whole.
    if (form.controls[i]->Handle() == nullptr) {
      DestroyWindow(parent);
      SetLoading(false);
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
  for (Control* control : form.controls) {
    if (control->Definition().visible) ShowWindow(control->Handle(), SW_SHOWNA);
  }
  SetLoading(false);
  RaiseEvent(form.definition.created);
  return true;
}

void UnloadMainWindow() {
  if (!g_form) return;
  if (IsWindow(g_form->window.Handle())) DestroyWindow(g_form->window.Handle());
  g_form.reset();
  ReleaseGdiCache();
}

MainForm& Form() { return *g_form; }
bool FormLoaded() { return g_form != nullptr; }

Control* ControlById(int id) {
  if (!g_form) return nullptr;
  const int index = id - kFirstControlId;
  if (index < 0 || index >= static_cast<int>(g_form->controls.size())) return nullptr;
  return g_form->controls[static_cast<std::size_t>(index)];
}

}  // namespace quorvel
