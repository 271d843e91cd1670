// The window classes the program registers, shared with the test drivers that
// look for its windows from outside.
#pragma once

namespace quorvel {

inline constexpr wchar_t kMainWindowClass[] = L"QuorvelMain";
inline constexpr wchar_t kLabelClass[] = L"QuorvelLabel";
inline constexpr wchar_t kTimerClass[] = L"QuorvelTimer";
inline constexpr wchar_t kColorPickerClass[] = L"QuorvelColorPicker";
inline constexpr wchar_t kPalettePopupClass[] = L"QuorvelPalettePopup";
inline constexpr wchar_t kLoupeClass[] = L"QuorvelLoupe";
inline constexpr wchar_t kNoticeClass[] = L"QuorvelNotice";

}  // namespace quorvel
