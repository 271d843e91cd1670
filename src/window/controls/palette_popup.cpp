/*
 * Shows a modal drop-down of colour cells plus a button that opens the system colour dialog,
 * placed under a swatch and driven by its own message loop. MakePaletteLayout fixes the pixel
 * geometry once from the scale and font. The constructor creates, shows and captures the window,
 * Run pumps messages until Finish moves state_ out of Open, and the destructor destroys the
 * window. Mouse and keys move highlight_, cancel, or call Take, which ends the run with a cell's
 * colour, the remembered colour or the dialog's result. While the dialog is up, inDialog_ stops
 * the capture, activation and cancel-mode handlers from ending the run.
 */
#include "window/controls/palette_popup.h"

#include <commctrl.h>
#include <commdlg.h>
#include <windowsx.h>

#include <algorithm>
#include <string>

#include "platform/on_demand_library.h"
#include "platform/scoped_gdi.h"
#include "platform/text_conversion.h"
#include "window/controls/control.h"
#include "window/controls/window_procedure.h"
#include "window/controls/window_scale.h"

namespace quorvel {
namespace {

// Covers every message from WM_KEYFIRST to WM_KEYLAST, character and system-key messages included.
bool IsKeyboardMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

}  // namespace

PaletteLayout MakePaletteLayout(WindowScale& scale) {
  const int edge = scale.Metric(SM_CXEDGE);
  TEXTMETRICW metrics{};
  {
    // The screen DC and the selected font are released at the end of this block, after the metrics
    // have been read.
    const ScopedGetDC screen(nullptr);
    const ScopedSelectObject font(screen.get(), scale.FontFor(nullptr));
    GetTextMetricsW(screen.get(), &metrics);
  }

  PaletteLayout layout;
  layout.origin = 2 * edge;  // the raised edge, then a margin as wide
  layout.gap = edge;
  layout.cell = scale.Length(kPaletteCellSize);
  // The button fits the font's line height plus edges and is never shorter than a cell plus four
  // scaled pixels. With text height 16, edge 2 and cell 18 it is max(16 + 8, 18 + 4) = 24.
  layout.buttonHeight = std::max<int>(metrics.tmHeight + 4 * edge, layout.cell + scale.Length(4));
  return layout;
}

PalettePopup::PalettePopup(HWND swatch, ColorValue remembered, WindowScale& scale,
                           std::array<COLORREF, 16>& customColours)
    : swatch_(swatch),
      owner_(GetAncestor(swatch, GA_ROOT)),
      scale_(scale),
      customColours_(customColours),
      remembered_(remembered),
      current_(PaletteCellOf(remembered)),
      layout_(MakePaletteLayout(scale)) {
  // A remembered colour that is in no cell marks the more-colours button instead.
  if (current_ < 0) current_ = kMoreColoursEntry;
  RegisterOwnClass(kPalettePopupClass, &BoundWindowProcedure<PalettePopup>, true,
                   CS_DROPSHADOW | CS_SAVEBITS);

  // At the swatch's bottom-left corner, pushed back onto its monitor.
  RECT swatchRect;
  GetWindowRect(swatch_, &swatchRect);
  const SIZE size = layout_.Size();
  POINT at{swatchRect.left, swatchRect.bottom};
  MONITORINFO monitor{sizeof monitor};
  GetMonitorInfoW(MonitorFromRect(&swatchRect, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& screen = monitor.rcMonitor;
  // Clamped so the whole pop-up stays on the swatch's monitor. A 200-pixel-wide pop-up under a
  // swatch at x 1800, on a monitor ending at 1920, moves to x 1720. The outer max puts a pop-up
  // wider than the monitor at its left edge.
  at.x = std::max<LONG>(std::min<LONG>(at.x, screen.right - size.cx), screen.left);
  at.y = std::max<LONG>(std::min<LONG>(at.y, screen.bottom - size.cy), screen.top);

  // Owned by the main window, so it stays above it and is destroyed with it; the tool-window style
  // keeps it off the taskbar. On failure, Run reports a cancel at once.
  window_ =
      CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPalettePopupClass, L"", WS_POPUP, at.x,
                      at.y, size.cx, size.cy, owner_, nullptr, GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) return;
  AddTooltips();
  // Shown without activation, so the main window keeps its active caption and its focus.
  SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  UpdateWindow(window_);
  // With the capture, a release outside the pop-up still arrives here and cancels.
  SetCapture(window_);
}

PalettePopup::~PalettePopup() {
  if (window_ == nullptr) return;
  // After the colour dialog the pop-up may be the active window; hand the
  // activation back to the main window rather than to whatever lies below.
  const bool active = GetActiveWindow() == window_;
  DestroyWindow(window_);
  if (active && IsWindow(owner_) && IsWindowEnabled(owner_)) SetActiveWindow(owner_);
}

void PalettePopup::AddTooltips() {
  // Owned by the pop-up, so it goes with it; WM_DESTROY then clears tooltip_.
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (tooltip_ == nullptr) return;
  const auto& entries = PaletteEntries();
  for (int i = 0; i < kPaletteCellCount; ++i) {
    std::wstring text = WideFromGbk(entries[static_cast<std::size_t>(i)].tooltip);
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    // TTF_SUBCLASS lets the tooltip watch the pop-up's mouse messages itself. Only the cells get
    // tooltips, not the button.
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = static_cast<UINT_PTR>(i);
    tool.rect = layout_.Cell(i);
    tool.lpszText = text.data();  // the tooltip keeps its own copy
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

PaletteOutcome PalettePopup::Run() {
  if (window_ == nullptr) state_ = State::Cancelled;
  MSG message;
  while (state_ == State::Open) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // GetMessageW returns 0 for WM_QUIT; re-posting its exit code lets the outer loop still end.
    if (got == 0) {
      // Leave the quit for the loop that owns it.
      PostQuitMessage(static_cast<int>(message.wParam));
      Finish(State::Cancelled, remembered_);
      break;
    }
    if (got < 0) {
      Finish(State::Cancelled, remembered_);
      break;
    }
    // Keys belong to the pop-up while it is open, whichever window has the focus;
    // none of them reaches the main window's own keys (Esc would close it).
    if (IsKeyboardMessage(message.message)) {
      // Key messages are never dispatched or translated, so no character messages arise. Any
      // system key-down cancels.
      if (message.message == WM_KEYDOWN) OnKey(message.wParam);
      if (message.message == WM_SYSKEYDOWN) Finish(State::Cancelled, remembered_);
      continue;
    }
    // Messages for every window on the thread are dispatched here, the main window's included, so
    // it keeps painting.
    DispatchMessageW(&message);
  }
  // The window stays on screen; only the tooltip and the capture are dropped, and the destructor
  // removes the window.
  if (window_ != nullptr) {
    if (tooltip_ != nullptr) SendMessageW(tooltip_, TTM_POP, 0, 0);
    if (GetCapture() == window_) ReleaseCapture();
  }
  return {state_ == State::Chosen, chosen_};
}

void PalettePopup::Finish(State state, ColorValue colour) {
  // The first outcome wins; later calls, such as the cancel from WM_DESTROY after a choice, change
  // nothing.
  if (state_ != State::Open) return;
  state_ = state;
  chosen_ = colour;
  // A cancel can arrive in a sent message while the loop waits; wake it.
  if (window_ != nullptr) PostMessageW(window_, WM_NULL, 0, 0);
}

void PalettePopup::SetHighlight(int entry) {
  // Only the old and new entries are invalidated, without erasing, so Paint redraws just those
  // rectangles.
  if (entry == highlight_ || window_ == nullptr) return;
  if (highlight_ != kNoEntry) {
    const RECT old = layout_.Entry(highlight_);
    InvalidateRect(window_, &old, FALSE);
  }
  highlight_ = entry;
  if (highlight_ != kNoEntry) {
    const RECT now = layout_.Entry(highlight_);
    InvalidateRect(window_, &now, FALSE);
  }
}

void PalettePopup::OnKey(WPARAM key) {
  // Arrow keys start from the highlighted entry or, before anything is highlighted, from the entry
  // holding the remembered colour.
  const int from = highlight_ != kNoEntry ? highlight_ : current_;
  switch (key) {
    case VK_ESCAPE: Finish(State::Cancelled, remembered_); return;
    case VK_RETURN:
    case VK_SPACE: Take(); return;
    case VK_LEFT: SetHighlight(PaletteMove(from, PaletteKey::Left, buttonColumn_)); return;
    case VK_RIGHT: SetHighlight(PaletteMove(from, PaletteKey::Right, buttonColumn_)); return;
    case VK_UP: SetHighlight(PaletteMove(from, PaletteKey::Up, buttonColumn_)); return;
    case VK_DOWN: SetHighlight(PaletteMove(from, PaletteKey::Down, buttonColumn_)); return;
    default: return;
  }
}

void PalettePopup::OnRelease(POINT at) {
  RECT client;
  GetClientRect(window_, &client);
  // The point is in client coordinates, so a captured release anywhere outside the pop-up cancels.
  if (!PtInRect(&client, at)) {
    Finish(State::Cancelled, remembered_);
    return;
  }
  // Over the margin the last highlighted entry stays the one taken.
  const int entry = layout_.HitTest(at);
  if (entry != kNoEntry) SetHighlight(entry);
  Take();
}

void PalettePopup::Take() {
  // With nothing highlighted, the remembered colour is returned as a choice, not a cancel.
  if (highlight_ == kNoEntry) {
    Finish(State::Chosen, remembered_);
  } else if (highlight_ == kMoreColoursEntry) {
    AskSystemDialog();
  } else {
    Finish(State::Chosen, PaletteEntries()[static_cast<std::size_t>(highlight_)].colour);
  }
}

void PalettePopup::AskSystemDialog() {
  // Set first so that dropping the capture below, and the dialog taking the activation, do not
  // cancel through WM_CAPTURECHANGED or WM_ACTIVATEAPP.
  inDialog_ = true;
  if (tooltip_ != nullptr) SendMessageW(tooltip_, TTM_POP, 0, 0);
  // The dialog needs ordinary mouse input, which the capture would send to the pop-up.
  if (GetCapture() == window_) ReleaseCapture();
  // Modal to the whole window, not only to the pop-up that owns the dialog.
  const bool ownerEnabled = IsWindowEnabled(owner_) != FALSE;
  // Re-enabled below only if it was enabled here and still exists.
  if (ownerEnabled) EnableWindow(owner_, FALSE);

  CHOOSECOLORW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window_;
  dialog.rgbResult = ToColorRef(remembered_);
  // The custom colours live in the swatch's array, so picks made here carry over to the next
  // dialog.
  dialog.lpCustColors = customColours_.data();
  dialog.Flags = CC_RGBINIT | CC_ANYCOLOR;
  using ChooseColorFn = BOOL(WINAPI*)(CHOOSECOLORW*);
  // Looked up at run time; if the function cannot be found, the dialog counts as cancelled.
  const auto chooseColor = OnDemandFunction<ChooseColorFn>("Comdlg32.dll", "ChooseColorW");
  const bool ok = chooseColor != nullptr && chooseColor(&dialog) != FALSE;

  if (ownerEnabled && IsWindow(owner_)) EnableWindow(owner_, TRUE);
  inDialog_ = false;
  if (ok) {
    // The mask keeps only the low three bytes of the returned COLORREF.
    Finish(State::Chosen, static_cast<ColorValue>(dialog.rgbResult & 0xFFFFFFu));
  } else {
    Finish(State::Cancelled, remembered_);
  }
}

void PalettePopup::DrawEntries(HDC dc) const {
  RECT client;
  GetClientRect(window_, &client);
  // The whole client area is filled here because WM_ERASEBKGND skips erasing.
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  scale_.DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);

  const auto& entries = PaletteEntries();
  {
    const ScopedSelectObject brush(dc, GetStockObject(DC_BRUSH));
    for (int i = 0; i < kPaletteCellCount; ++i) {
      RECT cell = layout_.Cell(i);
      // The remembered colour's cell is drawn sunken on a light fill, whether or not it is
      // highlighted.
      if (i == current_) {
        FillRect(dc, &cell, GetSysColorBrush(COLOR_3DHILIGHT));
        scale_.DrawEdge(dc, &cell, EDGE_SUNKEN, BF_RECT);
      }
      RECT swatch = cell;
      // The swatch sits three scaled pixels inside the cell, inside a one-pixel shadow frame, and
      // the colour fills what the frame encloses.
      InflateRect(&swatch, -scale_.Length(3), -scale_.Length(3));
      scale_.DrawFrame(dc, swatch, COLOR_BTNSHADOW);
      InflateRect(&swatch, -scale_.Length(1), -scale_.Length(1));
      SetDCBrushColor(dc, ToColorRef(entries[static_cast<std::size_t>(i)].colour));
      FillRect(dc, &swatch, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
      // The highlight is a two-pixel frame in the selection colour around the whole cell.
      if (i == highlight_) {
        scale_.DrawFrame(dc, cell, COLOR_HIGHLIGHT);
        InflateRect(&cell, -scale_.Length(1), -scale_.Length(1));
        scale_.DrawFrame(dc, cell, COLOR_HIGHLIGHT);
      }
    }
  }

  RECT button = layout_.Button();
  const bool marked = current_ == kMoreColoursEntry;
  DrawFrameControl(dc, &button, DFC_BUTTON, DFCS_BUTTONPUSH | (marked ? DFCS_PUSHED : 0));
  RECT text = button;
  // The caption shifts one scaled pixel with the pushed button face.
  if (marked) OffsetRect(&text, scale_.Length(1), scale_.Length(1));
  {
    const ScopedSelectObject font(dc, scale_.FontFor(nullptr));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const std::wstring caption = WideFromGbk(PaletteMoreColoursText());
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  // A highlighted button gets an inner frame and a focus rectangle.
  if (highlight_ == kMoreColoursEntry) {
    InflateRect(&button, -scale_.Length(2), -scale_.Length(2));
    scale_.DrawFrame(dc, button, COLOR_HIGHLIGHT);
    InflateRect(&button, -scale_.Length(1), -scale_.Length(1));
    DrawFocusRect(dc, &button);
  }
}

void PalettePopup::Paint() {
  const ScopedPaint paint(window_);
  HDC dc = paint.get();
  RECT client;
  GetClientRect(window_, &client);
  // Drawn off screen and copied in one go, so moving the highlight never flickers.
  const MemoryBitmap memory(dc, client.right, client.bottom);
  // When the off-screen bitmap cannot be made, drawing goes straight to the screen instead.
  if (memory) {
    DrawEntries(memory.dc());
    BitBlt(dc, 0, 0, client.right, client.bottom, memory.dc(), 0, 0, SRCCOPY);
  } else {
    DrawEntries(dc);
  }
}

LRESULT PalettePopup::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Recorded at WM_NCCREATE so window_ is set for messages that arrive before CreateWindowExW
  // returns.
  if (message == WM_NCCREATE) window_ = window;
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    // Paint covers every pixel, so erasing would only flicker.
    case WM_ERASEBKGND: return 1;
    // Clicks never activate the pop-up, which leaves the main window active.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE: {
      const int entry = layout_.HitTest({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // Over the margin the highlight stays on the last entry.
      if (entry != kNoEntry) SetHighlight(entry);
      return 0;
    }
    // Presses do nothing; choices are made on release.
    case WM_LBUTTONDOWN: return 0;
    case WM_LBUTTONUP:
      // Releases during the dialog or after an outcome are ignored.
      if (state_ == State::Open && !inDialog_)
        OnRelease({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_CAPTURECHANGED:
      // lParam names the window gaining the capture; losing it to another window cancels, except
      // while the dialog runs.
      if (!inDialog_ && reinterpret_cast<HWND>(lParam) != window)
        Finish(State::Cancelled, remembered_);
      return 0;
    case WM_ACTIVATEAPP:
      // Switching to another application cancels.
      if (wParam == FALSE && !inDialog_) Finish(State::Cancelled, remembered_);
      return 0;
    case WM_CANCELMODE:
      if (!inDialog_) Finish(State::Cancelled, remembered_);
      return 0;
    case WM_DESTROY:
      // Also when the main window goes and takes its pop-up with it.
      Finish(State::Cancelled, remembered_);
      tooltip_ = nullptr;
      break;
    // window_ becomes null only after default processing, so the destructor and Run skip the
    // destroyed window.
    case WM_NCDESTROY: {
      // The handle stays valid until the default procedure has had the last message.
      const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
      window_ = nullptr;
      return result;
    }
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quorvel
