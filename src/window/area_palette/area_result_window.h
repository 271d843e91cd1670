// "区域颜色": the colours of the rectangle the user chose, beside it with the
// focus. The mean, then the dominant colours as swatches with their HTML
// code and share in order; how many (2 to 16) and whether the background and
// the near-greys count are chosen here and redo the result at once. Ctrl+C
// or its button copies the lines, Enter or a click copies one colour,
// Ctrl+S keeps them as a palette, Esc closes. It keeps the rectangle's pixels
// (not the desktop's) only while it is open.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "colour/dominant_colours.h"
#include "platform/scoped_gdi.h"

namespace quorvel {

// The window's parts by control id, in the Tab order.
enum AreaResultControl : int {
  kAreaCount = 201,
  kAreaBackground,
  kAreaNearGreys,
  kAreaCopyText,
  kAreaSavePalette,
};

class AreaResultWindow {
 public:
  AreaResultWindow() = default;
  ~AreaResultWindow() { Close(); }
  AreaResultWindow(const AreaResultWindow&) = delete;
  AreaResultWindow& operator=(const AreaResultWindow&) = delete;

  // `rectangle` in desktop coordinates; `pixels` its pixels, rows top-down.
  bool Open(HWND owner, RECT rectangle, std::vector<std::uint32_t> pixels,
            const DominantOptions& options);
  void Close();
  HWND Handle() const { return window_; }
  const AreaColours& Result() const { return result_; }
  // Its keys, from the message loop; true when the message was taken.
  bool TranslateKeys(const MSG& message);

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  int Scaled(int length) const;
  void MakeParts();
  void Recompute();
  void FitToResult();
  void Paint();
  RECT RowRect(std::size_t row) const;
  void Select(std::size_t row);
  void CopySelected();
  void CopyText();
  void SavePalette();
  void OnCommand(int id, int code);

  HWND window_ = nullptr;
  RECT rectangle_{};
  std::vector<std::uint32_t> pixels_;
  DominantOptions options_;
  AreaColours result_;
  std::size_t selected_ = 0;
  int dpi_ = 96;
  OwnedFont font_;
  BackBuffer buffer_;
};

}  // namespace quorvel
