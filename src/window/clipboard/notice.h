// A short message beside the pointer for a moment: what a copy put on the
// clipboard, or why nothing was put there. It never takes the activation or
// the focus, stays above other windows, is drawn for the DPI of the monitor
// it stands on and stays inside that monitor's work area. It is one of the
// program's windows, so sampling holds over it as over the main window. A
// click on it sends it away at once.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "colour/colour.h"

namespace quorvel {

inline constexpr DWORD kNoticeMilliseconds = 1200;

// Shows the code page 936 text, after a square of the colour when one is
// given, replacing any notice still up; it goes by itself after the time
// given (a longer message is given longer). The window text of the notice is the text, so that it
// can be read back. Does nothing while the main window is not loaded.
void ShowNotice(std::string_view text, std::optional<ColorValue> swatch = std::nullopt,
                DWORD milliseconds = kNoticeMilliseconds);
void HideNotice();

// The notice's window while it is shown, else null.
HWND NoticeWindow();

}  // namespace quorvel
