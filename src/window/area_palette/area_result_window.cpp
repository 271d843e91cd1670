#include "window/area_palette/area_result_window.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "colour/colour.h"
#include "platform/dpi_services.h"
#include "platform/text_conversion.h"
#include "settings/settings_model.h"
#include "window/area_palette/save_area_palette.h"
#include "window/class_names.h"
#include "window/clipboard/colour_copy.h"
#include "window/clipboard/notice.h"
#include "window/controls/window_procedure.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {
namespace {

// The layout in 96-DPI units.
constexpr int kMargin = 10;
constexpr int kMeanSide = 36;
constexpr int kOptionsTop = kMargin + kMeanSide + 10;
constexpr int kOptionsHeight = 24;
constexpr int kListTop = kOptionsTop + kOptionsHeight + 10;
constexpr int kRowHeight = 24;
constexpr int kSwatchWidth = 48;
constexpr int kButtonHeight = 26;
constexpr int kClientWidth = 340;
constexpr int kGapFromArea = 12;

struct PartPlace {
  int id;
  const wchar_t* kind;
  const wchar_t* text;
  DWORD style;
  int x, width;  // on the options' row, or the buttons' when a button
};
constexpr PartPlace kParts[] = {
    {kAreaCount, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 60, 56},
    {kAreaBackground, L"BUTTON", L"忽略背景", BS_AUTOCHECKBOX | WS_TABSTOP, 128, 90},
    {kAreaNearGreys, L"BUTTON", L"忽略近灰色", BS_AUTOCHECKBOX | WS_TABSTOP, 222, 110},
    {kAreaCopyText, L"BUTTON", L"复制文本", BS_PUSHBUTTON | WS_TABSTOP, kMargin, 100},
    {kAreaSavePalette, L"BUTTON", L"保存为调色板", BS_PUSHBUTTON | WS_TABSTOP, 118, 120},
};
constexpr int kCountLabelId = 200;

bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

std::wstring Wide(const Text& text) { return WideFromGbk(text); }

}  // namespace

int AreaResultWindow::Scaled(int length) const { return MulDiv(length, dpi_, 96); }

bool AreaResultWindow::Open(HWND owner, RECT rectangle, std::vector<std::uint32_t> pixels,
                            const DominantOptions& options) {
  Close();
  if (!RegisterOwnClass(kAreaResultClass, &BoundWindowProcedure<AreaResultWindow>, true)) {
    return false;
  }
  rectangle_ = rectangle;
  pixels_ = std::move(pixels);
  options_ = options;
  selected_ = 0;
  window_ =
      CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_TOOLWINDOW, kAreaResultClass, L"区域颜色",
                      WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, rectangle.right,
                      rectangle.top, 100, 100, owner, nullptr, GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) {
    pixels_ = {};
    return false;
  }
  dpi_ = static_cast<int>(WindowDpi(window_));
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    font_.reset(CreateFontIndirectW(&metrics.lfMessageFont));
  }
  MakeParts();
  Recompute();
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  SetFocus(window_);
  return true;
}

void AreaResultWindow::Close() {
  if (window_ != nullptr) {
    HWND going = window_;
    window_ = nullptr;
    DestroyWindow(going);
  }
  // Nothing of the screen is kept once the window is gone.
  std::vector<std::uint32_t>().swap(pixels_);
  result_ = {};
  buffer_.Release();
  font_.reset();
}

void AreaResultWindow::MakeParts() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const auto setFont = [this](HWND part) {
    if (part != nullptr && font_) {
      SendMessageW(part, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), 0);
    }
  };
  setFont(CreateWindowExW(0, L"STATIC", L"颜色数", WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE,
                          Scaled(kMargin), Scaled(kOptionsTop), Scaled(48), Scaled(kOptionsHeight),
                          window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCountLabelId)),
                          instance, nullptr));
  for (const PartPlace& part : kParts) {
    const bool onOptions = part.id < kAreaCopyText;
    // The drop-down's height is its list's when open.
    const int height = part.id == kAreaCount ? 320 : onOptions ? kOptionsHeight : kButtonHeight;
    HWND made = CreateWindowExW(
        0, part.kind, part.text, WS_CHILD | WS_VISIBLE | part.style, Scaled(part.x),
        Scaled(onOptions ? kOptionsTop : 0), Scaled(part.width), Scaled(height), window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(part.id)), instance, nullptr);
    setFont(made);
  }
  HWND count = GetDlgItem(window_, kAreaCount);
  for (int k = kFewestDominantColours; k <= kMostDominantColours; ++k) {
    SendMessageW(count, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(k).c_str()));
  }
  SendMessageW(count, CB_SETCURSEL, static_cast<WPARAM>(options_.count - kFewestDominantColours),
               0);
  Button_SetCheck(GetDlgItem(window_, kAreaBackground),
                  options_.ignoreBackground ? BST_CHECKED : BST_UNCHECKED);
  Button_SetCheck(GetDlgItem(window_, kAreaNearGreys),
                  options_.ignoreNearGreys ? BST_CHECKED : BST_UNCHECKED);
}

void AreaResultWindow::Recompute() {
  const PixelArea area{pixels_, rectangle_.right - rectangle_.left,
                       rectangle_.bottom - rectangle_.top, 0};
  result_ = ColoursOfArea(area, options_);
  selected_ = std::min(selected_, result_.dominant.empty() ? 0 : result_.dominant.size() - 1);
  FitToResult();
  InvalidateRect(window_, nullptr, FALSE);
}

// The window as tall as its rows, beside the rectangle on its monitor: to
// its right, else its left, else over it.
void AreaResultWindow::FitToResult() {
  const int rows = static_cast<int>(std::max<std::size_t>(1, result_.dominant.size()));
  const int buttonsTop = kListTop + rows * kRowHeight + 10;
  for (int id : {kAreaCopyText, kAreaSavePalette}) {
    HWND button = GetDlgItem(window_, id);
    RECT at{};
    GetWindowRect(button, &at);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&at), 2);
    SetWindowPos(button, nullptr, at.left, Scaled(buttonsTop), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT frame{0, 0, Scaled(kClientWidth), Scaled(buttonsTop + kButtonHeight + kMargin)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)));
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromRect(&rectangle_, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  int x = rectangle_.right + Scaled(kGapFromArea);
  if (x + width > work.right) x = rectangle_.left - Scaled(kGapFromArea) - width;
  if (x < work.left) x = std::clamp<int>(rectangle_.left, work.left, work.right - width);
  const int y = std::clamp<int>(rectangle_.top, work.top, std::max(work.top, work.bottom - height));
  SetWindowPos(window_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT AreaResultWindow::RowRect(std::size_t row) const {
  const int top = kListTop + static_cast<int>(row) * kRowHeight;
  return {Scaled(kMargin), Scaled(top), Scaled(kClientWidth - kMargin), Scaled(top + kRowHeight)};
}

void AreaResultWindow::Paint() {
  const ScopedPaint paint(window_);
  RECT client{};
  GetClientRect(window_, &client);
  HDC dc = buffer_.For(window_, client, paint.get());
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  const ScopedSelectObject font(
      dc, font_ ? static_cast<HGDIOBJ>(font_.get()) : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  const auto swatch = [dc](RECT at, ColorValue colour) {
    OwnedBrush fill(CreateSolidBrush(static_cast<COLORREF>(colour)));
    FillRect(dc, &at, fill.get());
    FrameRect(dc, &at, GetSysColorBrush(COLOR_BTNSHADOW));
  };
  const auto text = [dc](const std::wstring& line, RECT at, UINT format) {
    DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &at,
              format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  };
  const int width = rectangle_.right - rectangle_.left;
  const int height = rectangle_.bottom - rectangle_.top;
  if (result_.mean) {
    swatch({Scaled(kMargin), Scaled(kMargin), Scaled(kMargin + kMeanSide),
            Scaled(kMargin + kMeanSide)},
           *result_.mean);
    text(L"平均色 " + Wide(FormatHtmlCode(*result_.mean)),
         {Scaled(kMargin + kMeanSide + 10), Scaled(kMargin), client.right,
          Scaled(kMargin + kMeanSide / 2)},
         DT_LEFT);
  }
  std::wstring size = std::to_wstring(width) + L" × " + std::to_wstring(height) + L" 像素";
  if (result_.background) size += L"，已除去背景 " + Wide(FormatHtmlCode(*result_.background));
  text(size,
       {Scaled(kMargin + kMeanSide + 10), Scaled(kMargin + kMeanSide / 2), client.right,
        Scaled(kMargin + kMeanSide)},
       DT_LEFT | DT_END_ELLIPSIS);
  if (result_.dominant.empty()) {
    text(L"没有颜色(全部被忽略)", RowRect(0), DT_LEFT);
  }
  const bool focused = GetFocus() == window_;
  for (std::size_t row = 0; row < result_.dominant.size(); ++row) {
    const DominantColour& colour = result_.dominant[row];
    const RECT at = RowRect(row);
    if (row == selected_) {
      FillRect(dc, &at, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
      SetTextColor(dc, GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    } else {
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    }
    swatch({at.left + Scaled(3), at.top + Scaled(3), at.left + Scaled(3 + kSwatchWidth),
            at.bottom - Scaled(3)},
           colour.colour);
    const Text line = DominantColoursText({&colour, 1});
    const std::size_t space = line.find(' ');
    text(Wide(line.substr(0, space)),
         {at.left + Scaled(kSwatchWidth + 12), at.top, at.right, at.bottom}, DT_LEFT);
    text(Wide(line.substr(space + 1, line.size() - space - 3)),
         {at.left, at.top, at.right - Scaled(6), at.bottom}, DT_RIGHT);
    if (row == selected_ && focused) DrawFocusRect(dc, &at);
  }
  if (dc != paint.get()) BitBlt(paint.get(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

void AreaResultWindow::Select(std::size_t row) {
  if (row >= result_.dominant.size()) return;
  selected_ = row;
  InvalidateRect(window_, nullptr, FALSE);
}

void AreaResultWindow::CopySelected() {
  if (selected_ >= result_.dominant.size()) return;
  const ColorValue colour = result_.dominant[selected_].colour;
  const Pick pick{colour, (rectangle_.left + rectangle_.right) / 2,
                  (rectangle_.top + rectangle_.bottom) / 2};
  CopyColourText(DefaultNotation().Format(pick), colour);
}

void AreaResultWindow::CopyText() {
  if (result_.dominant.empty()) {
    ShowNotice("没有颜色可复制");
    return;
  }
  // A list of colours is no one colour for the history.
  CopyColourText(DominantColoursText(result_.dominant), result_.dominant.front().colour, false);
}

void AreaResultWindow::SavePalette() { SaveAreaColoursAsPalette(result_.dominant); }

void AreaResultWindow::OnCommand(int id, int code) {
  switch (id) {
    case IDOK: CopySelected(); return;
    case IDCANCEL: Close(); return;
    case kAreaCopyText: CopyText(); return;
    case kAreaSavePalette: SavePalette(); return;
    case kAreaBackground:
    case kAreaNearGreys:
      if (code != BN_CLICKED) return;
      options_.ignoreBackground = Button_GetCheck(GetDlgItem(window_, kAreaBackground)) != 0;
      options_.ignoreNearGreys = Button_GetCheck(GetDlgItem(window_, kAreaNearGreys)) != 0;
      Recompute();
      return;
    case kAreaCount: {
      if (code != CBN_SELCHANGE) return;
      const auto chosen = SendMessageW(GetDlgItem(window_, kAreaCount), CB_GETCURSEL, 0, 0);
      if (chosen == CB_ERR) return;
      options_.count = kFewestDominantColours + static_cast<int>(chosen);
      ChangeSettings(change::SetAreaColourCount{options_.count});
      Recompute();
      return;
    }
    default: return;
  }
}

bool AreaResultWindow::TranslateKeys(const MSG& message) {
  if (window_ == nullptr || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) {
    return false;
  }
  if (message.message == WM_KEYDOWN) {
    const bool ctrl = KeyHeld(VK_CONTROL), shift = KeyHeld(VK_SHIFT), alt = KeyHeld(VK_MENU);
    if (ctrl && !shift && !alt && message.wParam == 'C') {
      CopyText();
      return true;
    }
    if (ctrl && !shift && !alt && message.wParam == 'S') {
      SavePalette();
      return true;
    }
    if (GetFocus() == window_ && !ctrl && !alt) {
      switch (message.wParam) {
        case VK_UP: Select(selected_ == 0 ? 0 : selected_ - 1); return true;
        case VK_DOWN: Select(selected_ + 1); return true;
        case VK_HOME: Select(0); return true;
        case VK_END:
          Select(result_.dominant.empty() ? 0 : result_.dominant.size() - 1);
          return true;
        default: break;
      }
    }
  }
  return IsDialogMessageW(window_, const_cast<MSG*>(&message)) != FALSE;
}

LRESULT AreaResultWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window != window_) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      // Destroyed with its owner, the main window: nothing of it stays.
      window_ = nullptr;
      Close();
      return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(window, nullptr, FALSE); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: {
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      for (std::size_t row = 0; row < result_.dominant.size(); ++row) {
        const RECT place = RowRect(row);
        if (!PtInRect(&place, at)) continue;
        SetFocus(window);
        Select(row);
        CopySelected();
        return 0;
      }
      SetFocus(window);
      return 0;
    }
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_CLOSE: Close(); return 0;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quorvel
