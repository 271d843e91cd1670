// The window classes the program registers, shared with the test drivers that
// look for its windows from outside, and the one way they are registered.
#pragma once

#include <windows.h>

#include <array>

namespace quorvel {

inline constexpr wchar_t kMainWindowClass[] = L"QuorvelMain";
inline constexpr wchar_t kLabelClass[] = L"QuorvelLabel";
inline constexpr wchar_t kTimerClass[] = L"QuorvelTimer";
inline constexpr wchar_t kColorPickerClass[] = L"QuorvelColorPicker";
inline constexpr wchar_t kPalettePopupClass[] = L"QuorvelPalettePopup";
inline constexpr wchar_t kLoupeClass[] = L"QuorvelLoupe";
inline constexpr wchar_t kNoticeClass[] = L"QuorvelNotice";
inline constexpr wchar_t kPaletteWindowClass[] = L"QuorvelPaletteWindow";
inline constexpr wchar_t kSwatchGridClass[] = L"QuorvelSwatchGrid";
inline constexpr wchar_t kDetailsPaneClass[] = L"QuorvelDetailsPane";
inline constexpr wchar_t kAreaOverlayClass[] = L"QuorvelAreaOverlay";
inline constexpr wchar_t kAreaResultClass[] = L"QuorvelAreaResult";

// The program's own top-level windows: a window whose root owner is one of
// these (a dialog owned by the main window too) is one of the program's.
inline constexpr std::array<const wchar_t*, 5> kTopLevelClasses{
    kMainWindowClass, kPalettePopupClass, kLoupeClass, kNoticeClass, kPaletteWindowClass};

// Registers a class of ours once, for this module; true when it is there.
// Style: CS_ flags; the arrow cursor for windows the pointer can meet.
bool RegisterOwnClass(const wchar_t* className, WNDPROC procedure, bool arrowCursor,
                      UINT style = 0);

}  // namespace quorvel
