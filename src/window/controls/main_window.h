// The window kind: the one main window, made from its definition.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "window/definition/window_definition.h"

namespace quorvel {

class Control;
class WindowScale;

class MainWindow {
 public:
  // The scale is the form's, which outlives the window.
  MainWindow(const WindowDefinition& definition, WindowScale& scale)
      : definition_(definition), scale_(scale) {}
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Makes the window hidden, centred, with exactly its defined outer size.
  bool Create();
  HWND Handle() const { return handle_; }
  const WindowDefinition& Definition() const { return definition_; }

  // Property 29: 1 keeps the window above ordinary windows. Applied on every write.
  void SetAlwaysOnTop(std::int32_t onTop);
  std::int32_t AlwaysOnTop() const { return alwaysOnTop_; }

  // The controls in list order; a child's id is firstId plus its list position.
  void SetChildren(std::span<Control* const> children, int firstId);
  // The child control of a native window, or null.
  Control* ChildFromHandle(HWND child) const;
  // Offered every message first (the features beside its definition: menu, keys, clipboard,
  // settings); true when it handled one.
  using FeatureMessages = bool (*)(HWND, UINT, WPARAM, LPARAM, LRESULT&);
  void SetFeatureMessages(FeatureMessages router) { featureMessages_ = router; }
  // Set once a message loop runs: closing the window then ends it.
  void SetQuitOnDestroy(bool quit) { quitOnDestroy_ = quit; }

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Takes the focus itself rather than passing it on, so that the window's
  // own keys (Ctrl+V) reach it; it keeps it until a control is focused.
  void KeepFocus();

 private:
  // On deactivation: remember which control had the focus.
  void RememberFocus();
  // When the window itself gets the focus: hand it to the remembered control,
  // else to the first control that Tab can reach, else keep it.
  void PassFocusOn();

  const WindowDefinition& definition_;
  WindowScale& scale_;
  HWND handle_ = nullptr;
  std::int32_t alwaysOnTop_ = 0;
  std::span<Control* const> children_;
  int firstChildId_ = 0;
  bool quitOnDestroy_ = false;
  FeatureMessages featureMessages_ = nullptr;
  // The control that had the focus when the window was last deactivated, or
  // the window itself when it kept the focus.
  HWND rememberedFocus_ = nullptr;
};

}  // namespace quorvel
