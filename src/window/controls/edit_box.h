// EditBox: the system's single-line EDIT control, limited in code page 936 bytes.
#pragma once

#include <string>

#include "window/controls/control.h"

namespace quorvel {

class EditBox final : public Control {
 public:
  using Control::Control;
  void Create(HWND parent, int id) override;
  HBRUSH ControlColours(HDC dc) override;

  // Property 8: what the user typed, as code page 936 bytes.
  std::string Text() const;

 private:
  // The box's text and selection, in UTF-16 units.
  struct Snapshot {
    std::wstring text;
    std::size_t start, end;
  };

  static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR box);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The system edit control's own handling of a message, past our subclass.
  LRESULT System(UINT message, WPARAM wParam, LPARAM lParam) const;
  std::size_t Limit() const;
  Snapshot Take() const;
  // Bytes still free for what replaces the selection.
  std::size_t RoomForReplacement(const Snapshot& box) const;
  // After the control put text in by itself: cut what went in beyond the limit.
  void KeepWithinLimit(const Snapshot& before);
  void PasteWithinLimit();
};

}  // namespace quorvel
