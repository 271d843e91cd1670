// A short message beside the pointer for a moment: what a copy put on the
// clipboard, or why nothing was put there. It never takes the activation or
// the focus, stays above other windows, is drawn for the DPI of the monitor
// it stands on and stays inside that monitor's work area. It is one of the
// program's windows, so sampling holds over it as over the main window. A
// click on it sends it away at once.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "colour/colour.h"
#include "platform/scoped_gdi.h"
#include "window/definition/notice_layout.h"

namespace quorvel {

inline constexpr DWORD kNoticeMilliseconds = 1200;

// The notice's window and what it shows, on the interface thread. Its window
// is owned by the main window and goes with it; the font is made again only
// for another DPI.
class Notice {
 public:
  Notice() = default;
  ~Notice();
  Notice(const Notice&) = delete;
  Notice& operator=(const Notice&) = delete;

  void Show(HWND owner, HWND loupeWindow, std::wstring text, std::optional<ColorValue> swatch,
            DWORD milliseconds);
  void Hide();
  // The window while it is shown, else null.
  HWND Window() const;
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  HWND MakeWindow(HWND owner);
  bool PrepareFont(int dpi);
  notice::Size TextExtent(HWND window) const;
  void Paint(HWND window);

  HWND window_ = nullptr;
  OwnedFont font_;
  int fontDpi_ = 0;
  notice::Metrics metrics_{};
  notice::Size size_{};
  std::wstring text_;
  std::optional<ColorValue> swatch_;
};

// Shows the code page 936 text, after a square of the colour when one is
// given, replacing any notice still up; it goes by itself after the time
// given (a longer message is given longer). The window text of the notice is the text, so that it
// can be read back. Does nothing while the main window is not loaded.
void ShowNotice(std::string_view text, std::optional<ColorValue> swatch = std::nullopt,
                DWORD milliseconds = kNoticeMilliseconds);
// The same for a text that names files or lists, which may hold characters
// code page 936 has not.
void ShowNotice(const std::wstring& text, std::optional<ColorValue> swatch = std::nullopt,
                DWORD milliseconds = kNoticeMilliseconds);
void HideNotice();

// The notice's window while it is shown, else null.
HWND NoticeWindow();

}  // namespace quorvel
