// The loaded main window: the window object and its 29 controls by name.
#pragma once

#include <array>
#include <memory>

#include "window/controls/button.h"
#include "window/controls/check_box.h"
#include "window/controls/color_picker.h"
#include "window/controls/edit_box.h"
#include "window/controls/label.h"
#include "window/controls/main_window.h"
#include "window/controls/slider_bar.h"
#include "window/controls/timer.h"
#include "window/definition/control_list.h"
#include "window/loupe/loupe.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {

struct MainForm {
  explicit MainForm(const WindowDefinition& definition);

  const WindowDefinition& definition;
  MainWindow window;
#define QUORVEL_CONTROL_MEMBER(kind, name) kind name;
  QUORVEL_CONTROLS(QUORVEL_CONTROL_MEMBER)
#undef QUORVEL_CONTROL_MEMBER

  // The controls in list order (first on top), as the definition has them.
  std::array<Control*, kControlCount> controls{};

  // What sampling keeps: the screen read's DIB section, and the loupe that
  // shows the same read.
  ScreenReader screen;
  Loupe loupe;
  // The settings and the colours remembered, with their file.
  SettingsSession session;
  // A sample has been taken: the readouts' X and Y are a place on the screen.
  bool sampled = false;

  // Makes the window and its controls, hidden, stacked and shown as the
  // definition says; no control event goes anywhere yet. False, with nothing
  // left behind, when any of them cannot be made.
  bool MakeWindows();
};

// The loaded form; only valid between LoadMainWindow and UnloadMainWindow
// (window/load.h).
MainForm& Form();
bool FormLoaded();

// The form object alone, for the loader: made (replacing any) and deleted with
// its windows and the GDI objects they used.
MainForm& NewForm();
void DeleteForm();

}  // namespace quorvel
