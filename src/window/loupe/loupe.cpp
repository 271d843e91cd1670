// The loupe's interface side: the calls the interface thread makes.
#include "window/loupe/loupe.h"

#include <algorithm>

#include "window/definition/loupe_picture.h"
#include "window/loupe/locked.h"

namespace quorvel {
namespace {

static_assert(ScreenBlock::kLargestSide >= loupe::kSide);
// A loupe thread that answers nothing for this long never holds the window up longer.
constexpr UINT kFlushTimeout = 5000;

bool Meets(const RECT& a, const RECT& b) {
  RECT common;
  return IntersectRect(&common, &a, &b) != FALSE;
}

// Waits for either handle while answering messages other threads send to this one.
void WaitServingSentMessages(HANDLE first, HANDLE second = nullptr) {
  const HANDLE handles[2] = {first, second};
  const DWORD count = second != nullptr ? 2 : 1;
  while (MsgWaitForMultipleObjectsEx(count, handles, INFINITE, QS_SENDMESSAGE, 0) ==
         WAIT_OBJECT_0 + count) {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

}  // namespace

Loupe::Loupe() : started_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

Loupe::~Loupe() { TurnOff(); }

bool Loupe::On() const { return Running() && window_ != nullptr; }

HWND Loupe::Window() const { return On() ? window_ : nullptr; }

bool Loupe::TurnOn(HWND told) {
  if (On()) return true;
  Join();
  if (!started_) return false;
  {
    const Locked locked(lock_);
    slot_ = Slot{};
    slot_.hidden = Hidden();
    status_ = Status{};
  }
  ResetEvent(started_.get());
  told_ = told;
  handed_ = Frame{};
  handedOver_ = false;
  monitorKnown_ = false;
  thread_.reset(CreateThread(nullptr, 0, &Loupe::ThreadMain, this, 0, nullptr));
  if (!thread_) return false;
  WaitServingSentMessages(started_.get(), thread_.get());
  {
    const Locked locked(lock_);
    window_ = status_.window;
  }
  if (On()) return true;
  Join();
  return false;
}

void Loupe::TurnOff() {
  if (!thread_) return;
  // Fails when the window is gone already; its thread is ending then.
  PostMessageW(window_, kTurnOff, 0, 0);
  Join();
}

bool Loupe::Running() const {
  if (!thread_) return false;
  const Locked locked(lock_);
  return !status_.gone;
}

void Loupe::Join() {
  if (!thread_) return;
  WaitServingSentMessages(thread_.get());
  thread_.reset();
  window_ = nullptr;
  const Locked locked(lock_);
  status_ = Status{};
}

// A flush that comes while L takes the slot already, waiting inside a send
// of its own, is answered at once without kFlushed: asking again lets this
// thread answer that send meanwhile, and L finish.
void Loupe::WaitUntilShown() {
  DWORD_PTR answer = 0;
  while (Running() &&
         SendMessageTimeoutW(window_, kFlush, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, kFlushTimeout,
                             &answer) != 0 &&
         answer != kFlushed) {
  }
}

void Loupe::Hide() {
  if (++hideCount_ == 1 && Running()) Hand(nullptr);
}

void Loupe::Reveal() {
  if (hideCount_ == 0) return;
  if (--hideCount_ == 0 && Running()) Hand(nullptr);
}

void Loupe::Hand(const Frame* frame) {
  bool wasEmpty;
  {
    const Locked locked(lock_);
    if (frame != nullptr) {
      slot_.frame = *frame;
      slot_.hasFrame = true;
    }
    slot_.hidden = Hidden();
    wasEmpty = !slot_.full;
    slot_.full = true;
  }
  if (wasEmpty) PostMessageW(window_, kTakeSlot, 0, 0);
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
  return frame;
}

void Loupe::Show(const Sample& sample) {
  if (sample.block.side != loupe::kSide || !Running()) return;
  Frame frame = FrameAt(sample.at);
  frame.picture.averagedSide = loupe::AveragedSide(sample.averagedSide);
  frame.picture.colour = JoinBlockPixel(sample.colour);
  std::copy_n(sample.block.pixels.begin(), LoupePicture::kPixels, frame.picture.pixels.begin());
  const bool unchanged =
      handedOver_ && EqualRect(&frame.place, &handed_.place) && frame.picture == handed_.picture;
  const ULONGLONG now = GetTickCount64();
  if (unchanged && now - handedAt_ < kRaiseInterval) return;
  handedAt_ = now;
  handed_ = frame;
  handedOver_ = true;
  Hand(&handed_);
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
  Hand(&handed_);
  return true;
}

}  // namespace quorvel
