// Label: a window of our own class that paints its caption centred on one line.
#pragma once

#include <string>
#include <string_view>

#include "window/controls/control.h"

namespace quorvel {

class Label final : public Control {
 public:
  using Control::Control;
  void Create(HWND parent, int id) override;

  // Property 8, the caption: stored, made the window text, repainted; an
  // unchanged caption costs nothing.
  void SetCaption(std::string_view caption);
  std::string Caption() const { return caption_; }

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Paint();
  void Draw(HDC dc);

  std::string caption_;
  std::wstring shown_;
};

}  // namespace quorvel
