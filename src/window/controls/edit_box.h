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
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Bytes the box would hold if its selection were replaced by insert.
  std::size_t BytesAfterReplacing(std::wstring_view insert) const;
  void PasteWithinLimit();

  WNDPROC systemProcedure_ = nullptr;
};

}  // namespace quorvel
