// What every control kind shares: its definition, its native window and the
// raising of its event 0.
#pragma once

#include <windows.h>

#include "window/definition/window_definition.h"

namespace quorvel {

class Control {
 public:
  explicit Control(const ControlDefinition& definition) : definition_(definition) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Makes the native window as a hidden child of parent, with the given id.
  virtual void Create(HWND parent, int id) = 0;
  // Colours for WM_CTLCOLOREDIT / WM_CTLCOLORSTATIC; null when the kind has none.
  virtual HBRUSH ControlColours(HDC) { return nullptr; }
  // A WM_COMMAND notification that the parent received from this control.
  virtual void OnCommand(int /*code*/) {}
  // A WM_HSCROLL / WM_VSCROLL notification from this control.
  virtual void OnScroll(int /*code*/) {}

  HWND Handle() const { return handle_; }
  const ControlDefinition& Definition() const { return definition_; }

 protected:
  void RaiseEvent0() const;
  DWORD ChildStyle() const;
  HWND CreateChild(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                   HWND parent, int id);

  const ControlDefinition& definition_;
  HWND handle_ = nullptr;
};

COLORREF ToColorRef(ColorValue colour);

// Registers a window class of our own once; its procedure is set per window.
void RegisterOwnClass(const wchar_t* className, bool arrowCursor);

}  // namespace quorvel
