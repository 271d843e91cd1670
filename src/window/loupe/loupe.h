// The loupe: the 11 x 11 screen pixels around a point, magnified in a small
// click-through window beside it, with the HTML code of the colour the
// readouts show (the centre pixel, or the averaged square outlined). It is
// moved and painted on a thread of its own, so the readouts never wait for it.
//
// Two threads share one Loupe: the interface thread (I), which owns the
// object, and the loupe's thread (L), which owns the window and its canvas.
//
//   under lock_   written by  read by  what
//   mailbox_      I, L        L, I     the newest frame, hidden, closing, and
//                                      whether L waits for news
//   status_       L, I        I, L     the window, the newest frame shown, where
//                                      it stands, whether it is gone, and
//                                      whether I waits for that to change
//
//   I wakes L one way, Wake(): with the mailbox written, under lock_, it sets
//   wake_ only if L said, under lock_, that it found no news and goes to wait.
//   While L is busy no signal is needed: it looks at the mailbox under lock_
//   before it says it waits. L waits on wake_ and its message queue together,
//   so a message sent to it is answered at once. L wakes I the same way:
//   status written and shown_ set in one section of lock_, shown_ set only if
//   I said, under lock_, that it waits. I waits on shown_ and L's thread
//   handle with MsgWaitForMultipleObjectsEx, answering messages sent to it.
//   Both events are auto-reset and keep a signal until the wait takes it, so
//   a signal given between the saying and the sleeping is not lost; a stale
//   one costs one look at an unchanged mailbox or status. No wait has a
//   timeout. Neither thread holds lock_ across a call into the window system.
//
//        I                                   L
//   Show/Hide/TurnOff --mailbox_, Wake()-->  takes the news, moves, paints
//   WaitUntilShown   <--status_, shown_---   reports the serial it dealt with
//
// A window closed from outside ends L too; L then posts kLoupeSwitchedMessage
// to the window TurnOn named, and I hands it nothing more.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "platform/monitor_at.h"
#include "platform/owned_handle.h"
#include "platform/screen_block.h"
#include "platform/window_functions.h"
#include "window/loupe/loupe_canvas.h"

namespace quorvel {

class Loupe {
 public:
  // Its window is layered through the functions given, which outlive it.
  explicit Loupe(WindowFunctions& functions);
  // Turns the loupe off.
  ~Loupe();
  Loupe(const Loupe&) = delete;
  Loupe& operator=(const Loupe&) = delete;

  // True while its thread runs and its window exists. A window closed from
  // outside turns it off.
  bool On() const;
  // The loupe's window while it is on, else null.
  HWND Window() const;

  // Starts the thread and makes the window; false when it cannot be made.
  // `told` gets kLoupeSwitchedMessage (FALSE) posted when the window is
  // closed from outside.
  bool TurnOn(HWND told);
  void TurnOff();

  // Hands over a sample whose block is the loupe's size; only the newest is
  // shown, beside the sample's point. Costs no call into the window system.
  void Show(const Sample& sample);
  // A quick move can bring the pointer onto the place where the loupe still
  // stands. Until the windows it uncovers have painted again, the screen there
  // shows the loupe's own picture, so a read would give a colour that is not
  // the screen's. Then this moves the loupe aside and gives true: the sample
  // must wait for the next tick.
  bool MoveAsideFrom(POINT at);
  // Returns once the newest sample handed over is on screen (or put by while
  // hidden), or the loupe is off. Answers messages sent to this thread meanwhile.
  void WaitUntilShown();

  // Hidden while something of the program is open over it (a menu, the
  // drop-down, the colour dialog): counted, so that nested ones agree.
  void Hide();
  void Reveal();
  bool Hidden() const { return hideCount_ > 0; }

  // The monitors changed: their work areas and DPIs are looked up again.
  void DisplaysChanged() { monitorKnown_ = false; }

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // The window is lifted to the top again this often while it shows anything:
  // an unchanged frame is handed over again after this long for that alone.
  static constexpr ULONGLONG kRaiseInterval = 500;

  struct Frame {
    LoupePicture picture;
    RECT place{};
    int dpi = 96;
    std::uint64_t serial = 0;
  };
  struct Mailbox {
    Frame frame;
    bool pending = false;  // a frame L has not taken yet
    bool news = false;     // anything L has not looked at: a frame, hidden, closing
    bool hidden = false;
    bool closing = false;
    bool waiting = false;  // L found no news and waits for wake_
  };
  struct Status {
    HWND window = nullptr;
    bool gone = false;              // the window was made and is gone, or never came
    std::uint64_t shownSerial = 0;  // the newest frame dealt with
    RECT standing{};                // where the window stands; empty while hidden
    bool awaited = false;           // I waits for shown_
  };

  // On I.
  // False once the window is gone: nothing is handed to a loupe closed from
  // outside. Its thread is joined at the next TurnOn or TurnOff, never here:
  // a tick or a wait does not wait for a thread's end.
  bool Running() const;
  void Post(const Frame* frame);  // a new frame, or null for the hidden state alone
  void Wake();                    // under lock_, with the mailbox written
  template <typename Condition>
  void WaitFor(Condition done);
  void Join();
  Frame FrameAt(POINT at);  // the newest frame, placed beside `at`
  RECT Standing() const;

  // On L.
  static DWORD WINAPI ThreadMain(void* self);
  void Run();
  HWND MakeWindow();
  bool DispatchQueue();  // false once WM_QUIT comes
  Mailbox TakeMail();
  void Deal(const Mailbox& mail);
  bool WaitForNews();  // true when the queue has input
  void Present(const Frame& frame);
  void Conceal();
  void KeepOnTop(bool now);
  void Report(std::uint64_t serial);
  void Signal();  // under lock_, with the status written
  void Closed();

  WindowFunctions& functions_;
  mutable SRWLOCK lock_ = SRWLOCK_INIT;
  Mailbox mailbox_;
  Status status_;
  OwnedHandle wake_;     // auto-reset: L's one way to be woken
  OwnedHandle shown_;    // auto-reset: I's one way to be woken
  HWND told_ = nullptr;  // written by I before L starts

  // I alone.
  OwnedHandle thread_;
  Frame handed_;  // the newest frame handed over
  bool handedOver_ = false;
  ULONGLONG handedAt_ = 0;
  int hideCount_ = 0;
  bool monitorKnown_ = false;
  MonitorPlace monitor_{};

  // L alone.
  HWND window_ = nullptr;
  Frame last_;  // the newest frame taken, shown again when the loupe comes back
  bool hasFrame_ = false;
  std::unique_ptr<LoupeCanvas> canvas_;
  bool visible_ = false;
  RECT placed_{};
  ULONGLONG raisedAt_ = 0;
};

}  // namespace quorvel
