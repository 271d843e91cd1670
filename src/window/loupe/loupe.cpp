#include "window/loupe/loupe.h"

#include <algorithm>
#include <string>

#include "colour/colour.h"
#include "platform/on_demand_library.h"
#include "platform/scoped_gdi.h"
#include "platform/window_functions.h"
#include "window/class_names.h"
#include "window/controls/window_procedure.h"
#include "window/definition/loupe_picture.h"

namespace quorvel {
namespace {

static_assert(ScreenBlock::kLargestSide >= loupe::kSide);
constexpr DWORD kExcludeFromCapture = 0x11;  // WDA_EXCLUDEFROMCAPTURE, Windows 10 2004 and later
// Nothing new wakes the loupe's thread only this often, to keep it on top.
constexpr ULONGLONG kRaiseInterval = 500;

class Locked {
 public:
  explicit Locked(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
  ~Locked() { ReleaseSRWLockExclusive(&lock_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SRWLOCK& lock_;
};

bool RunsUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool Meets(const RECT& a, const RECT& b) {
  RECT common;
  return IntersectRect(&common, &a, &b) != FALSE;
}

// Waits for a handle while answering messages other threads send to this one.
void WaitServingSentMessages(HANDLE handle) {
  while (MsgWaitForMultipleObjectsEx(1, &handle, INFINITE, QS_SENDMESSAGE, 0) ==
         WAIT_OBJECT_0 + 1) {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

}  // namespace

// The picture for one DPI, made again only when the DPI changes. The members
// go in reverse order: the font is selected out before it is deleted, and
// both before the DC goes.
class Loupe::Canvas {
 public:
  explicit Canvas(int dpi)
      : dpi_(dpi),
        metrics_(loupe::MetricsFor(dpi)),
        dib_(MemoryBitmap::DibSection32(nullptr, metrics_.width, metrics_.height)),
        font_(CreateFontW(-metrics_.fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          FF_SWISS | VARIABLE_PITCH, L"Tahoma")),
        fontSelected_(dib_.dc(), font_ ? font_.get() : GetStockObject(DEFAULT_GUI_FONT)) {
    if (!Valid()) return;
    SetBkMode(dib_.dc(), TRANSPARENT);
    SetTextColor(dib_.dc(), RGB(0, 0, 0));
  }

  bool Valid() const { return dib_ && dib_.bits() != nullptr; }
  int Dpi() const { return dpi_; }

  // The picture for a block; the HTML code of the colour under it only when
  // that changes.
  void Compose(const std::uint32_t* block, int averagedSide, std::uint32_t colour, bool newCode) {
    GdiFlush();
    loupe::DrawPicture(metrics_, block, static_cast<std::uint32_t*>(dib_.bits()), newCode,
                       averagedSide);
    if (newCode) {
      const Rgb shown = SplitBlockPixel(colour);
      const Text html = FormatHtmlCode(PackRgb(shown.red, shown.green, shown.blue));
      const std::wstring text(html.begin(), html.end());  // "#RRGGBB": ASCII
      const loupe::Rect band = loupe::TextBand(metrics_);
      RECT rect{band.left, band.top, band.right, band.bottom};
      DrawTextW(dib_.dc(), text.c_str(), static_cast<int>(text.size()), &rect,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    GdiFlush();
  }

  void PaintTo(HDC target) const {
    BitBlt(target, 0, 0, metrics_.width, metrics_.height, dib_.dc(), 0, 0, SRCCOPY);
  }

 private:
  int dpi_;
  loupe::Metrics metrics_;
  MemoryBitmap dib_;
  OwnedFont font_;
  ScopedSelectObject fontSelected_;
};

Loupe::Loupe(WindowFunctions& functions)
    : functions_(functions),
      wake_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      shown_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

Loupe::~Loupe() { TurnOff(); }

bool Loupe::On() const {
  if (!thread_) return false;
  const Locked locked(lock_);
  return status_.window != nullptr;
}

HWND Loupe::Window() const {
  if (!thread_) return nullptr;
  const Locked locked(lock_);
  return status_.window;
}

// ---- the interface thread ----

template <typename Condition>
void Loupe::WaitFor(Condition done) {
  for (;;) {
    {
      const Locked locked(lock_);
      if (status_.gone || done()) return;
      status_.awaited = true;
    }
    const HANDLE handles[2] = {shown_.get(), thread_.get()};
    const DWORD woken = MsgWaitForMultipleObjectsEx(2, handles, INFINITE, QS_SENDMESSAGE, 0);
    if (woken == WAIT_OBJECT_0 + 2) {
      MSG message;
      PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    } else if (woken != WAIT_OBJECT_0) {
      return;  // the thread has ended, or the wait failed
    }
  }
}

bool Loupe::TurnOn() {
  if (On()) return true;
  Join();
  if (!wake_ || !shown_) return false;
  {
    const Locked locked(lock_);
    mailbox_ = Mailbox{};
    mailbox_.hidden = Hidden();
    status_ = Status{};
  }
  ResetEvent(wake_.get());
  ResetEvent(shown_.get());
  handed_ = Frame{};
  handedOver_ = false;
  monitorKnown_ = false;
  thread_.reset(CreateThread(nullptr, 0, &Loupe::ThreadMain, this, 0, nullptr));
  if (!thread_) return false;
  WaitFor([this] { return status_.window != nullptr; });
  if (On()) return true;
  Join();
  return false;
}

void Loupe::TurnOff() {
  if (!thread_) return;
  {
    const Locked locked(lock_);
    mailbox_.closing = true;
    Wake();
  }
  Join();
}

void Loupe::Wake() {
  mailbox_.news = true;
  if (!mailbox_.waiting) return;  // L looks at the mailbox before it waits
  mailbox_.waiting = false;
  SetEvent(wake_.get());
}

void Loupe::Join() {
  if (!thread_) return;
  WaitServingSentMessages(thread_.get());
  thread_.reset();
  const Locked locked(lock_);
  status_ = Status{};
}

void Loupe::WaitUntilShown() {
  if (!thread_) return;
  const std::uint64_t serial = handed_.serial;
  WaitFor([this, serial] { return status_.shownSerial >= serial; });
}

void Loupe::Hide() {
  if (++hideCount_ == 1) Post(nullptr);
}

void Loupe::Reveal() {
  if (hideCount_ == 0) return;
  if (--hideCount_ == 0) Post(nullptr);
}

RECT Loupe::PlaceFor(POINT at) {
  if (!monitorKnown_ || !PtInRect(&monitor_.bounds, at)) {
    monitor_ = MonitorAt(at);
    monitorKnown_ = true;
  }
  const RECT& work = monitor_.work;
  const loupe::Rect place =
      loupe::PlaceLoupe({at.x, at.y}, {work.left, work.top, work.right, work.bottom}, monitor_.dpi);
  return RECT{place.left, place.top, place.right, place.bottom};
}

void Loupe::Post(const Frame* frame) {
  if (!thread_) return;
  const Locked locked(lock_);
  if (frame != nullptr) {
    mailbox_.frame = *frame;
    mailbox_.pending = true;
  }
  mailbox_.hidden = Hidden();
  Wake();
}

void Loupe::Show(const Sample& sample) {
  if (!thread_ || sample.block.side != loupe::kSide) return;
  Frame frame = handed_;
  frame.place = PlaceFor(sample.at);
  frame.dpi = monitor_.dpi;
  frame.averagedSide = loupe::AveragedSide(sample.averagedSide);
  frame.colour = JoinBlockPixel(sample.colour);
  std::copy_n(sample.block.pixels.begin(), kPixels, frame.pixels.begin());
  const bool unchanged =
      handedOver_ && EqualRect(&frame.place, &handed_.place) && frame.pixels == handed_.pixels &&
      frame.averagedSide == handed_.averagedSide && frame.colour == handed_.colour;
  const ULONGLONG now = GetTickCount64();
  if (unchanged && now - wokenAt_ < kRaiseInterval) return;
  wokenAt_ = now;
  ++frame.serial;
  handed_ = frame;
  handedOver_ = true;
  Post(&handed_);
}

bool Loupe::StepsAsideFrom(POINT at) {
  if (!thread_) return false;
  const RECT block{at.x - loupe::kCentre, at.y - loupe::kCentre, at.x + loupe::kCentre + 1,
                   at.y + loupe::kCentre + 1};
  RECT standing;
  {
    const Locked locked(lock_);
    standing = status_.standing;
  }
  // Where it stands, or is about to.
  const bool going = handedOver_ && !Hidden() && Meets(block, handed_.place);
  if (!Meets(block, standing) && !going) return false;
  Frame frame = handed_;
  frame.place = PlaceFor(at);
  frame.dpi = monitor_.dpi;
  ++frame.serial;
  handed_ = frame;
  wokenAt_ = GetTickCount64();
  Post(&handed_);
  return true;
}

// ---- the loupe's thread ----

DWORD WINAPI Loupe::ThreadMain(void* self) {
  static_cast<Loupe*>(self)->Run();
  return 0;
}

void Loupe::Run() {
  HWND window = nullptr;
  if (RegisterOwnClass(kLoupeClass, &BoundWindowProcedure<Loupe>, true)) {
    window = CreateWindowExW(
        WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT | WS_EX_LAYERED,
        kLoupeClass, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  }
  if (window != nullptr) {
    functions_.SetLayeredAttributes(window, 0, 255, LWA_ALPHA);
    // Kept out of screenshots and screen reads where the system can; the
    // placement alone already keeps it off the block it shows.
    using SetAffinityFn = BOOL(WINAPI*)(HWND, DWORD);
    static const auto setAffinity =
        OnDemandFunction<SetAffinityFn>("User32.dll", "SetWindowDisplayAffinity");
    if (setAffinity != nullptr) setAffinity(window, kExcludeFromCapture);
  }
  window_ = window;
  {
    const Locked locked(lock_);
    status_.window = window;
    status_.gone = window == nullptr;
    Signal();
  }
  if (window == nullptr) return;

  // The queue is looked at unless the wait ended for wake_ alone: a wait
  // returns at once while input is there, so none is left unanswered.
  bool serveQueue = true;
  for (;;) {
    MSG message;
    while (serveQueue && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        canvas_.reset();
        return;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Mailbox mail;
    {
      const Locked locked(lock_);
      mail.pending = mailbox_.pending;
      if (mail.pending) mail.frame = mailbox_.frame;
      mail.hidden = mailbox_.hidden;
      mail.closing = mailbox_.closing;
      mailbox_.pending = false;
      mailbox_.news = false;
    }
    if (mail.closing) {
      // WM_DESTROY reports the window gone and ends the loop.
      if (window_ != nullptr) DestroyWindow(window_);
      serveQueue = true;
      continue;
    }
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
    // News that came while this one was dealt with is taken without
    // sleeping: the wait only looks whether input is there.
    bool news;
    {
      const Locked locked(lock_);
      news = mailbox_.news;
      mailbox_.waiting = !news;
    }
    HANDLE wake = wake_.get();
    const DWORD woken = MsgWaitForMultipleObjectsEx(1, &wake, news ? 0 : INFINITE, QS_ALLINPUT,
                                                    MWMO_INPUTAVAILABLE);
    serveQueue = woken != WAIT_OBJECT_0 && woken != WAIT_TIMEOUT;
  }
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

// The frame, drawn if its block changed and moved to its place if that changed.
void Loupe::Present(const Frame& frame) {
  if (!canvas_ || canvas_->Dpi() != frame.dpi) {
    canvas_ = std::make_unique<Canvas>(frame.dpi);
    pictureValid_ = false;
  }
  if (!canvas_->Valid()) return;
  const bool changed = !pictureValid_ || frame.pixels != picture_ ||
                       frame.averagedSide != pictureAveraged_ || frame.colour != pictureColour_;
  if (changed) {
    canvas_->Compose(frame.pixels.data(), frame.averagedSide, frame.colour,
                     !pictureValid_ || frame.colour != pictureColour_);
    picture_ = frame.pixels;
    pictureAveraged_ = frame.averagedSide;
    pictureColour_ = frame.colour;
    pictureValid_ = true;
  }
  const bool appearing = !visible_;
  const bool moved = appearing || !EqualRect(&frame.place, &placed_);
  if (moved) {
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
    case WM_DESTROY: {
      window_ = nullptr;
      visible_ = false;
      {
        const Locked locked(lock_);
        status_.window = nullptr;
        status_.gone = true;
        status_.standing = RECT{};
        Signal();
      }
      PostQuitMessage(0);
      return 0;
    }
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace quorvel
