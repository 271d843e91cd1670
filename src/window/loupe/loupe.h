// The loupe: the 11 x 11 screen pixels around a point, magnified in a small
// click-through window beside it, with the HTML code of the colour the
// readouts show (the centre pixel, or the averaged square outlined). It is
// moved and painted on a thread of its own, so the readouts never wait for it.
//
// Two threads share one Loupe: the interface thread (I), which owns the
// object, and the loupe's thread (L), which owns the window and its canvas.
// L runs a plain message loop; I talks to it through its window:
//
//   Show/Hide/Reveal  the newest frame and the hidden state go into slot_,
//                     under lock_; kTakeSlot is posted only when the slot was
//                     empty, so a busy L takes the newest frame alone
//   WaitUntilShown    kFlush, sent: L takes the slot before it answers, and a
//                     send to a window that is gone fails at once; I answers
//                     messages sent to it meanwhile, as any sender does. A
//                     flush that comes while L takes the slot already (inside
//                     a send of its own) is answered "not yet" and sent again
//   TurnOff           kTurnOff, posted, then I waits for L's end
//
// L reports under lock_ where its window stands and whether it is gone. A
// window closed from outside ends L too; L then posts kLoupeSwitchedMessage
// to the window TurnOn named, and I hands it nothing more.
// Neither thread holds lock_ across a call into the window system.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/monitor_at.h"
#include "platform/owned_handle.h"
#include "platform/screen_block.h"
#include "window/loupe/loupe_canvas.h"

namespace quorvel {

class Loupe {
 public:
  Loupe();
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
  // shown, beside the sample's point.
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
  // Messages to the loupe's own window.
  static constexpr UINT kTakeSlot = WM_APP + 1;  // posted: the slot has news
  static constexpr UINT kFlush = WM_APP + 2;     // sent: take the slot, then answer
  static constexpr UINT kTurnOff = WM_APP + 3;   // posted: destroy the window and end
  static constexpr LRESULT kFlushed = 1;         // kFlush's answer once the slot is taken
  // The window is lifted to the top again this often while it shows anything:
  // an unchanged frame is handed over again after this long for that alone.
  static constexpr ULONGLONG kRaiseInterval = 500;

  struct Frame {
    LoupePicture picture;
    RECT place{};
    int dpi = 96;
  };
  struct Slot {
    Frame frame;
    bool hasFrame = false;  // a frame L has not taken
    bool hidden = false;
    bool full = false;  // news L has not taken: a kTakeSlot is on its way
  };
  struct Status {
    HWND window = nullptr;
    bool gone = false;  // the window was made and is gone, or never came
    RECT standing{};    // where the window stands; empty while hidden
  };

  // On I.
  // False once the window is gone: nothing is handed to a loupe closed from
  // outside. Its thread is joined at the next TurnOn or TurnOff, never here:
  // a tick or a wait does not wait for a thread's end.
  bool Running() const;
  void Hand(const Frame* frame);  // a new frame, or null for the hidden state alone
  void Join();
  Frame FrameAt(POINT at);  // the newest frame, placed beside `at`
  RECT Standing() const;

  // On L.
  static DWORD WINAPI ThreadMain(void* self);
  void Run();
  HWND MakeWindow();
  bool TakeSlot();  // false when it only asked for another round
  void TakeSlotOnce();
  void Present(const Frame& frame);
  void Conceal();
  void KeepOnTop(bool now);
  void Report(const RECT& standing);
  void Closed();

  mutable SRWLOCK lock_ = SRWLOCK_INIT;
  Slot slot_;            // under lock_
  Status status_;        // under lock_
  OwnedHandle started_;  // set by L once its window is made, or could not be
  HWND told_ = nullptr;  // written by I before L starts

  // I alone.
  OwnedHandle thread_;
  HWND window_ = nullptr;  // the window to post and send to
  Frame handed_;           // the newest frame handed over
  bool handedOver_ = false;
  ULONGLONG handedAt_ = 0;
  int hideCount_ = 0;
  bool monitorKnown_ = false;
  MonitorPlace monitor_{};

  // L alone.
  HWND own_ = nullptr;    // its window, while it exists
  bool closing_ = false;  // the window goes because TurnOff asked
  bool taking_ = false;
  bool takeAgain_ = false;
  Frame last_;  // the newest frame taken, shown again when the loupe comes back
  bool hasFrame_ = false;
  std::unique_ptr<LoupeCanvas> canvas_;
  bool visible_ = false;
  RECT placed_{};
  ULONGLONG raisedAt_ = 0;
};

}  // namespace quorvel
