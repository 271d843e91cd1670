// What every control kind shares: its definition, the window's scale, its
// native window and the callback that its event 0 goes out through.
#pragma once

#include <windows.h>

#include "window/definition/window_definition.h"

namespace quorvel {

class WindowScale;

// What a control's event runs; the form gives each control its bound handler.
using EventCallback = void (*)();

class Control {
 public:
  // The scale is the form's, which outlives the control.
  Control(const ControlDefinition& definition, WindowScale& scale)
      : definition_(definition), scale_(scale) {}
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
  // A tab stop that is shown and enabled.
  bool CanTakeFocus() const;
  // Until this is given, the control's event goes nowhere (as while loading).
  void SetEvent0(EventCallback callback) { event0_ = callback; }

 protected:
  void RaiseEvent0() const;
  DWORD ChildStyle() const;
  // createParam is what BoundWindowProcedure binds the window to, for kinds of our own class.
  HWND CreateChild(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                   HWND parent, int id, void* createParam = nullptr);

  const ControlDefinition& definition_;
  WindowScale& scale_;
  HWND handle_ = nullptr;

 private:
  EventCallback event0_ = nullptr;
};

COLORREF ToColorRef(ColorValue colour);

// Sent to the main window when a pop-up of a control opens over it (wParam
// TRUE) and when it has closed (FALSE), as menus send WM_ENTERMENULOOP and
// WM_EXITMENULOOP: the main window keeps the loupe out of its way.
inline constexpr UINT kPopupOpenMessage = WM_APP + 1;
// Posted to the main window when the settings file's folder has changed.
inline constexpr UINT kSettingsFolderChanged = WM_APP + 2;
// Sent to the main window when the loupe has been turned on or off.
inline constexpr UINT kLoupeSwitchedMessage = WM_APP + 3;

}  // namespace quorvel
