// The loupe's own thread: its window, its wait for news, moving and painting.
#include "platform/on_demand_library.h"
#include "platform/scoped_gdi.h"
#include "platform/window_functions.h"
#include "window/class_names.h"
#include "window/controls/control.h"
#include "window/controls/window_procedure.h"
#include "window/loupe/locked.h"
#include "window/loupe/loupe.h"

namespace quorvel {
namespace {

constexpr DWORD kExcludeFromCapture = 0x11;  // WDA_EXCLUDEFROMCAPTURE, Windows 10 2004 and later

bool RunsUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

DWORD WINAPI Loupe::ThreadMain(void* self) {
  static_cast<Loupe*>(self)->Run();
  return 0;
}

// The queue is looked at unless the wait ended for wake_ alone: a wait
// returns at once while input is there, so none is left unanswered.
void Loupe::Run() {
  window_ = MakeWindow();
  {
    const Locked locked(lock_);
    status_.window = window_;
    status_.gone = window_ == nullptr;
    Signal();
  }
  if (window_ == nullptr) return;
  bool serveQueue = true;
  for (;;) {
    if (serveQueue && !DispatchQueue()) break;
    const Mailbox mail = TakeMail();
    if (mail.closing) {
      // WM_DESTROY reports the window gone and ends the loop.
      if (window_ != nullptr) DestroyWindow(window_);
      serveQueue = true;
      continue;
    }
    Deal(mail);
    serveQueue = WaitForNews();
  }
  canvas_.reset();
}

HWND Loupe::MakeWindow() {
  if (!RegisterOwnClass(kLoupeClass, &BoundWindowProcedure<Loupe>, true)) return nullptr;
  const HWND window = CreateWindowExW(
      WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT | WS_EX_LAYERED,
      kLoupeClass, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (window == nullptr) return nullptr;
  functions_.SetLayeredAttributes(window, 0, 255, LWA_ALPHA);
  // Kept out of screenshots and screen reads where the system can; the
  // placement alone already keeps it off the block it shows.
  using SetAffinityFn = BOOL(WINAPI*)(HWND, DWORD);
  static const auto setAffinity =
      OnDemandFunction<SetAffinityFn>("User32.dll", "SetWindowDisplayAffinity");
  if (setAffinity != nullptr) setAffinity(window, kExcludeFromCapture);
  return window;
}

bool Loupe::DispatchQueue() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) return false;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

Loupe::Mailbox Loupe::TakeMail() {
  Mailbox mail;
  const Locked locked(lock_);
  mail.pending = mailbox_.pending;
  if (mail.pending) mail.frame = mailbox_.frame;
  mail.hidden = mailbox_.hidden;
  mail.closing = mailbox_.closing;
  mailbox_.pending = false;
  mailbox_.news = false;
  return mail;
}

void Loupe::Deal(const Mailbox& mail) {
  if (mail.pending) {
    last_ = mail.frame;
    hasFrame_ = true;
  }
  if (mail.hidden) {
    Conceal();
  } else if (mail.pending || (!visible_ && hasFrame_)) {
    // A new frame, or back from hiding with the last one.
    Present(last_);
  }
  if (mail.pending) Report(mail.frame.serial);
}

// News that came while the last was dealt with is taken without sleeping:
// the wait only looks whether input is there.
bool Loupe::WaitForNews() {
  bool news;
  {
    const Locked locked(lock_);
    news = mailbox_.news;
    mailbox_.waiting = !news;
  }
  HANDLE wake = wake_.get();
  const DWORD woken =
      MsgWaitForMultipleObjectsEx(1, &wake, news ? 0 : INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  return woken != WAIT_OBJECT_0 && woken != WAIT_TIMEOUT;
}

void Loupe::Report(std::uint64_t serial) {
  const RECT standing = visible_ ? placed_ : RECT{};
  const Locked locked(lock_);
  status_.shownSerial = serial;
  status_.standing = standing;
  Signal();
}

void Loupe::Signal() {
  if (!status_.awaited) return;  // I looks at the status before it waits
  status_.awaited = false;
  SetEvent(shown_.get());
}

void Loupe::Conceal() {
  if (!visible_) return;
  ShowWindow(window_, SW_HIDE);
  visible_ = false;
  const Locked locked(lock_);
  status_.standing = RECT{};
}

// Above any other top-most window, as the pointer's own companion, checked
// twice a second rather than on every frame. Under Wine the X stacking can
// drift from the system's order (a click can lift the main window over the
// loupe while the order still has the loupe first), and a move to the top it
// already holds changes nothing there; a step down first makes the raise real.
void Loupe::KeepOnTop(bool now) {
  const ULONGLONG time = GetTickCount64();
  if (!now && time - raisedAt_ < kRaiseInterval) return;
  raisedAt_ = time;
  const UINT flags =
      SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;
  static const bool wine = RunsUnderWine();
  if (wine) SetWindowPos(window_, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
  SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, flags);
}

// The frame, drawn if its picture changed and moved to its place if that changed.
void Loupe::Present(const Frame& frame) {
  if (!canvas_ || canvas_->Dpi() != frame.dpi) canvas_ = std::make_unique<LoupeCanvas>(frame.dpi);
  if (!canvas_->Valid()) return;
  const bool changed = canvas_->Draw(frame.picture);
  const bool appearing = !visible_;
  if (appearing || !EqualRect(&frame.place, &placed_)) {
    // The picture moves with the window: a move alone needs no paint, and
    // nothing is left to validate.
    UINT flags = SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;
    if (appearing) flags |= SWP_SHOWWINDOW;
    SetWindowPos(window_, nullptr, frame.place.left, frame.place.top,
                 frame.place.right - frame.place.left, frame.place.bottom - frame.place.top, flags);
    placed_ = frame.place;
    visible_ = true;
  }
  KeepOnTop(appearing);
  if (changed || appearing) {
    const ScopedGetDC dc(window_);
    if (dc) canvas_->PaintTo(dc.get());
    if (appearing) ValidateRect(window_, nullptr);
  }
}

// The window is gone, asked or not: L's loop ends. Closed from outside, the
// loupe is off as if the user had turned it off.
void Loupe::Closed() {
  window_ = nullptr;
  visible_ = false;
  bool asked;
  {
    const Locked locked(lock_);
    asked = mailbox_.closing;
    status_.window = nullptr;
    status_.gone = true;
    status_.standing = RECT{};
    Signal();
  }
  if (!asked && told_ != nullptr) PostMessageW(told_, kLoupeSwitchedMessage, FALSE, 0);
  PostQuitMessage(0);
}

LRESULT Loupe::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      const ScopedPaint paint(window);
      if (canvas_ && canvas_->Valid()) canvas_->PaintTo(paint.get());
      return 0;
    }
    case WM_DESTROY: Closed(); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace quorvel
