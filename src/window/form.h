// The loaded main window: the window object and its 29 controls by name.
#pragma once

#include <array>
#include <memory>

#include "platform/system_seams.h"
#include "platform/window_functions.h"
#include "window/area_palette/area_palette.h"
#include "window/clipboard/colour_copy.h"
#include "window/clipboard/notice.h"
#include "window/controls/button.h"
#include "window/controls/check_box.h"
#include "window/controls/color_picker.h"
#include "window/controls/edit_box.h"
#include "window/controls/label.h"
#include "window/controls/main_window.h"
#include "window/controls/slider_bar.h"
#include "window/controls/timer.h"
#include "window/controls/window_scale.h"
#include "window/definition/control_list.h"
#include "window/handlers/sampling.h"
#include "window/keys/keys_kept.h"
#include "window/loupe/loupe.h"
#include "window/palette_window/palette_window.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {

struct MainForm {
  MainForm(const WindowDefinition& definition, const SystemSeams& seams);

  const WindowDefinition& definition;
  // What tests stand in for, and the window functions looked up by name.
  SystemSeams seams;
  WindowFunctions functions;
  // The window's DPI and the fonts and brushes made for it: made before the
  // window and the controls, which use it, and deleted after them.
  WindowScale scale;
  MainWindow window;
#define QUORVEL_CONTROL_MEMBER(kind, name) kind name;
  QUORVEL_CONTROLS(QUORVEL_CONTROL_MEMBER)
#undef QUORVEL_CONTROL_MEMBER

  // The controls in list order (first on top), as the definition has them.
  std::array<Control*, kControlCount> controls{};

  // What sampling keeps: the screen read's DIB section, and the loupe that
  // shows the same read.
  ScreenReader screen;
  Loupe loupe{functions};
  // The short message beside the pointer.
  Notice notice;
  PendingCopy pendingCopy;
  KeysKept keys;
  // The settings and the colours remembered, with their file.
  SettingsSession session;
  // The palette window, made when it first opens; it goes before the session
  // it listens to.
  PaletteWindow paletteWindow;
  // The still, the overlay and the result window of an area's colours.
  AreaPalette areaPalette;
  // A sample has been taken: the readouts' X and Y are a place on the screen.
  bool sampled = false;
  // The readouts show a colour the user entered (typed, pasted, chosen), not
  // the screen's at their X and Y.
  bool entered = false;
  // Where the pointer last rested outside, shown when it comes onto our windows.
  RestedSample rested;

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
MainForm& NewForm(const SystemSeams& seams = {});
void DeleteForm();

}  // namespace quorvel
