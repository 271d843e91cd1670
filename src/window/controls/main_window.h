// The window kind: the one main window, made from its definition.
#pragma once

#include <windows.h>

#include <cstdint>

#include "window/definition/window_definition.h"

namespace quorvel {

class MainWindow {
 public:
  explicit MainWindow(const WindowDefinition& definition) : definition_(definition) {}
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Makes the window hidden, centred, with exactly its defined outer size.
  bool Create();
  HWND Handle() const { return handle_; }
  const WindowDefinition& Definition() const { return definition_; }

  // Property 29: 1 keeps the window above ordinary windows. Applied on every write.
  void SetAlwaysOnTop(std::int32_t onTop);
  std::int32_t AlwaysOnTop() const { return alwaysOnTop_; }

  // The control that had the focus when the window was last deactivated.
  HWND rememberedFocus = nullptr;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  const WindowDefinition& definition_;
  HWND handle_ = nullptr;
  std::int32_t alwaysOnTop_ = 0;
};

}  // namespace quorvel
