// The loupe's interface side: the calls the interface thread makes.
#include "window/loupe/loupe.h"

#include <algorithm>

#include "window/definition/loupe_picture.h"
#include "window/loupe/locked.h"

namespace quorvel {
namespace {

static_assert(ScreenBlock::kLargestSide >= loupe::kSide);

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

bool Loupe::Running() const {
  if (!thread_) return false;
  const Locked locked(lock_);
  return !status_.gone;
}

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

bool Loupe::TurnOn(HWND told) {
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
  told_ = told;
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
  if (!Running()) return;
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

void Loupe::Post(const Frame* frame) {
  if (!Running()) return;
  const Locked locked(lock_);
  if (frame != nullptr) {
    mailbox_.frame = *frame;
    mailbox_.pending = true;
  }
  mailbox_.hidden = Hidden();
  Wake();
}

Loupe::Frame Loupe::FrameAt(POINT at) {
  if (!monitorKnown_ || !PtInRect(&monitor_.bounds, at)) {
    monitor_ = MonitorAt(at);
    monitorKnown_ = true;
  }
  const RECT& work = monitor_.work;
  const loupe::Rect place =
      loupe::PlaceLoupe({at.x, at.y}, {work.left, work.top, work.right, work.bottom}, monitor_.dpi);
  Frame frame = handed_;
  frame.place = RECT{place.left, place.top, place.right, place.bottom};
  frame.dpi = monitor_.dpi;
  ++frame.serial;
  return frame;
}

void Loupe::Show(const Sample& sample) {
  if (sample.block.side != loupe::kSide || !Running()) return;
  Frame frame = FrameAt(sample.at);
  frame.picture.averagedSide = loupe::AveragedSide(sample.averagedSide);
  frame.picture.colour = JoinBlockPixel(sample.colour);
  frame.picture.fromScreen = sample.fromScreen;
  std::copy_n(sample.block.pixels.begin(), LoupePicture::kPixels, frame.picture.pixels.begin());
  const bool unchanged =
      handedOver_ && EqualRect(&frame.place, &handed_.place) && frame.picture == handed_.picture;
  const ULONGLONG now = GetTickCount64();
  if (unchanged && now - handedAt_ < kRaiseInterval) return;
  handedAt_ = now;
  handed_ = frame;
  handedOver_ = true;
  Post(&handed_);
}

RECT Loupe::Standing() const {
  const Locked locked(lock_);
  return status_.standing;
}

bool Loupe::MoveAsideFrom(POINT at) {
  if (!Running()) return false;
  const RECT block{at.x - loupe::kCentre, at.y - loupe::kCentre, at.x + loupe::kCentre + 1,
                   at.y + loupe::kCentre + 1};
  // Where it stands, or is about to.
  const bool going = handedOver_ && !Hidden() && Meets(block, handed_.place);
  if (!Meets(block, Standing()) && !going) return false;
  handed_ = FrameAt(at);
  handedAt_ = GetTickCount64();
  Post(&handed_);
  return true;
}

}  // namespace quorvel
