#include "window/loupe/loupe.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>

#include "colour/colour.h"
#include "platform/monitor_at.h"
#include "platform/on_demand_library.h"
#include "platform/screen_block.h"
#include "platform/window_functions.h"
#include "window/definition/loupe_layout.h"
#include "window/definition/loupe_picture.h"

#include "window/class_names.h"

namespace quorvel {
namespace {

static_assert(ScreenBlock::kSide == loupe::kSide);
constexpr int kSide = loupe::kSide;
constexpr int kCentreIndex = loupe::kCentre * kSide + loupe::kCentre;
constexpr const wchar_t* kClassName = kLoupeClass;
constexpr DWORD kExcludeFromCapture = 0x11;  // WDA_EXCLUDEFROMCAPTURE, Windows 10 2004 and later

// The loupe runs on a thread of its own, so that moving and painting its
// window never holds up the interface thread's sample. The interface thread
// reads the block and hands it over with the place to show it; the loupe's
// thread shows the newest it has been given.

// The loupe's thread alone: its window and the picture it shows.
struct Picture {
  HWND window = nullptr;
  // The picture: a DIB section as big as the window, with its font selected.
  HDC canvas = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previousBitmap = nullptr;
  HFONT font = nullptr;
  HGDIOBJ previousFont = nullptr;
  std::uint32_t* bits = nullptr;
  int dpi = 0;
  loupe::Metrics metrics{};
  // What the picture shows, so that an unchanged block draws nothing.
  std::uint32_t shown[kSide * kSide] = {};
  bool pictureValid = false;
  RECT placed{};
  ULONGLONG raisedAt = 0;
};
Picture g_loupe;

// What the interface thread hands over: the newest block and where to show it.
struct Frame {
  std::uint32_t pixels[kSide * kSide] = {};
  RECT place{};
  int dpi = 96;
  std::uint64_t serial = 0;
};

// Between the two threads, under the lock.
struct HandOver {
  SRWLOCK lock = SRWLOCK_INIT;
  CONDITION_VARIABLE shown = CONDITION_VARIABLE_INIT;
  Frame frame;
  std::uint64_t shownSerial = 0;  // the newest frame on screen
  RECT shownPlace{};              // where the window stands
  bool pending = false;           // a frame the loupe's thread has not taken yet
  bool stirred = false;           // messages for the loupe's thread to handle
  bool idle = false;              // the loupe's thread waits on its queue and `wake`
  bool displaysChanged = false;
  // Wakes the loupe's thread while it works (no call into the window system).
  CONDITION_VARIABLE arrived = CONDITION_VARIABLE_INIT;
  // Wakes it while idle, together with its message queue.
  HANDLE wake = nullptr;
};
HandOver g_handOver;

class Locked {
 public:
  Locked() { AcquireSRWLockExclusive(&g_handOver.lock); }
  ~Locked() { ReleaseSRWLockExclusive(&g_handOver.lock); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
};

// The loupe's window while its thread runs it; cleared by that thread when
// the window goes.
std::atomic<HWND> g_window{nullptr};
constexpr ULONGLONG kRaiseInterval = 500;
// How long the loupe's thread waits for the next frame before it goes idle;
// a message sent to it meanwhile waits at most that long.
constexpr DWORD kBusyWait = 100;

// The interface thread alone: the block and the loupe's thread. It is the
// only writer of the hand-over frame, so it reads that frame without the lock.
struct Sampler {
  ScreenBlock block;
  HANDLE thread = nullptr;
  bool handedOver = false;  // a frame since the loupe was turned on
  ULONGLONG wokenAt = 0;
  // The monitor last found under the pointer, until the displays change.
  bool monitorKnown = false;
  MonitorPlace monitor{};
  // The block read last, until it is handed to the loupe's thread.
  bool readPending = false;
  POINT readAt{};
};
Sampler g_sampler;

void ReleaseCanvas() {
  if (g_loupe.canvas != nullptr) {
    if (g_loupe.previousFont != nullptr) SelectObject(g_loupe.canvas, g_loupe.previousFont);
    if (g_loupe.previousBitmap != nullptr) SelectObject(g_loupe.canvas, g_loupe.previousBitmap);
    DeleteDC(g_loupe.canvas);
  }
  if (g_loupe.font != nullptr) DeleteObject(g_loupe.font);
  if (g_loupe.bitmap != nullptr) DeleteObject(g_loupe.bitmap);
  g_loupe.canvas = nullptr;
  g_loupe.bitmap = nullptr;
  g_loupe.previousBitmap = nullptr;
  g_loupe.font = nullptr;
  g_loupe.previousFont = nullptr;
  g_loupe.bits = nullptr;
  g_loupe.dpi = 0;
  g_loupe.pictureValid = false;
}

// The picture for a DPI: made again only when the DPI changes.
bool PrepareCanvas(int dpi) {
  if (g_loupe.canvas != nullptr && g_loupe.dpi == dpi) return true;
  ReleaseCanvas();
  const loupe::Metrics metrics = loupe::MetricsFor(dpi);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = metrics.width;
  info.bmiHeader.biHeight = -metrics.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  g_loupe.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  g_loupe.canvas = CreateCompatibleDC(nullptr);
  g_loupe.font = CreateFontW(-metrics.fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, FF_SWISS | VARIABLE_PITCH, L"Tahoma");
  if (g_loupe.bitmap == nullptr || g_loupe.canvas == nullptr || bits == nullptr) {
    ReleaseCanvas();
    return false;
  }
  g_loupe.previousBitmap = SelectObject(g_loupe.canvas, g_loupe.bitmap);
  if (g_loupe.font != nullptr) g_loupe.previousFont = SelectObject(g_loupe.canvas, g_loupe.font);
  SetBkMode(g_loupe.canvas, TRANSPARENT);
  SetTextColor(g_loupe.canvas, RGB(0, 0, 0));
  g_loupe.bits = static_cast<std::uint32_t*>(bits);
  g_loupe.dpi = dpi;
  g_loupe.metrics = metrics;
  return true;
}

// The picture for a block; the HTML code under it only when it changes.
void Compose(const std::uint32_t* block, bool newCode) {
  GdiFlush();
  const loupe::Metrics& m = g_loupe.metrics;
  loupe::DrawPicture(m, block, g_loupe.bits, newCode);
  if (newCode) {
    const std::uint32_t centre = block[kCentreIndex];
    const Text html =
        FormatHtmlCode(PackRgb((centre >> 16) & 0xFF, (centre >> 8) & 0xFF, centre & 0xFF));
    const std::wstring text(html.begin(), html.end());  // "#RRGGBB": ASCII
    const loupe::Rect band = loupe::TextBand(m);
    RECT rect{band.left, band.top, band.right, band.bottom};
    DrawTextW(g_loupe.canvas, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  GdiFlush();
}

void PaintTo(HDC target) {
  if (g_loupe.canvas == nullptr) return;
  BitBlt(target, 0, 0, g_loupe.metrics.width, g_loupe.metrics.height, g_loupe.canvas, 0, 0,
         SRCCOPY);
}

void Present();

LRESULT CALLBACK LoupeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      PaintTo(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DISPLAYCHANGE:
    case WM_SETTINGCHANGE:
    case WM_DPICHANGED: {
      // Monitors, work areas or scaling may have changed: the sampler looks again.
      const Locked locked;
      g_handOver.displaysChanged = true;
      return DefWindowProcW(window, message, wParam, lParam);
    }
    case WM_DESTROY:
      g_window.store(nullptr);
      PostQuitMessage(0);
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

bool RegisterLoupeClass() {
  WNDCLASSEXW existing{sizeof existing};
  if (GetClassInfoExW(GetModuleHandleW(nullptr), kClassName, &existing)) return true;
  WNDCLASSEXW windowClass{sizeof windowClass};
  windowClass.lpfnWndProc = &LoupeProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  return RegisterClassExW(&windowClass) != 0;
}

bool RunsUnderWine() {
  static const bool wine = [] {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  }();
  return wine;
}

// Above any other top-most window, as the pointer's own companion, checked
// twice a second rather than on every frame. Under Wine the X stacking can
// drift from the system's order (a click can lift the main window over the
// loupe while the order still has the loupe first), and a move to the top it
// already holds changes nothing there; a step down first makes the raise real.
void KeepOnTop(bool now) {
  const ULONGLONG time = GetTickCount64();
  if (!now && time - g_loupe.raisedAt < kRaiseInterval) return;
  g_loupe.raisedAt = time;
  const UINT flags =
      SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;
  if (RunsUnderWine()) SetWindowPos(g_loupe.window, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
  SetWindowPos(g_loupe.window, HWND_TOPMOST, 0, 0, 0, 0, flags);
}

// On the loupe's thread: the newest frame, drawn if its block changed and
// moved to its place if that changed.
void Present() {
  Frame frame;
  {
    const Locked locked;
    frame = g_handOver.frame;
    g_handOver.pending = false;
  }
  if (PrepareCanvas(frame.dpi)) {
    const bool changed =
        !g_loupe.pictureValid || std::memcmp(frame.pixels, g_loupe.shown, sizeof frame.pixels) != 0;
    if (changed) {
      Compose(frame.pixels,
              !g_loupe.pictureValid || frame.pixels[kCentreIndex] != g_loupe.shown[kCentreIndex]);
      std::memcpy(g_loupe.shown, frame.pixels, sizeof frame.pixels);
      g_loupe.pictureValid = true;
    }
    const bool shown = IsWindowVisible(g_loupe.window) != FALSE;
    const bool moved = !shown || !EqualRect(&frame.place, &g_loupe.placed);
    if (moved) {
      // Its picture is drawn below whatever the move leaves, so nothing is copied.
      UINT flags =
          SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOCOPYBITS | SWP_NOSENDCHANGING;
      if (!shown) flags |= SWP_SHOWWINDOW;
      SetWindowPos(g_loupe.window, nullptr, frame.place.left, frame.place.top,
                   frame.place.right - frame.place.left, frame.place.bottom - frame.place.top,
                   flags);
      g_loupe.placed = frame.place;
    }
    KeepOnTop(!shown);
    if (changed || moved) {
      HDC dc = GetDC(g_loupe.window);
      if (dc != nullptr) {
        PaintTo(dc);
        ReleaseDC(g_loupe.window, dc);
      }
      if (moved) ValidateRect(g_loupe.window, nullptr);
    }
  }
  {
    const Locked locked;
    g_handOver.shownSerial = frame.serial;
    g_handOver.shownPlace = g_loupe.placed;
  }
  WakeAllConditionVariable(&g_handOver.shown);
}

// The loupe's thread's loop. While frames keep coming it waits for them on the
// hand-over's condition variable: handing a frame over then costs the
// interface thread no call into the window system, which a posted message
// would. After a pause without frames it waits on its message queue and the
// wake event instead, so that it costs nothing while idle.
void RunLoupe() {
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    bool frame = false, idle = false;
    {
      const Locked locked;
      if (!g_handOver.pending && !g_handOver.stirred)
        SleepConditionVariableSRW(&g_handOver.arrived, &g_handOver.lock, kBusyWait, 0);
      frame = g_handOver.pending;
      idle = !frame && !g_handOver.stirred;
      g_handOver.stirred = false;
      g_handOver.idle = idle;
    }
    if (frame) Present();
    if (!idle) continue;
    MsgWaitForMultipleObjectsEx(1, &g_handOver.wake, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    const Locked locked;
    g_handOver.idle = false;
  }
}

// Wakes the loupe's thread to handle its messages, wherever it waits.
void StirLoupe() {
  {
    const Locked locked;
    g_handOver.stirred = true;
  }
  WakeAllConditionVariable(&g_handOver.arrived);
  if (g_handOver.wake != nullptr) SetEvent(g_handOver.wake);
}

// `ready` is set once the window is made, or has failed.
DWORD WINAPI LoupeThread(void* ready) {
  g_loupe = Picture{};
  HWND window = nullptr;
  if (RegisterLoupeClass()) {
    window = CreateWindowExW(
        WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT | WS_EX_LAYERED,
        kClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleW(nullptr),
        nullptr);
  }
  if (window != nullptr) {
    SetLayeredAttributes(window, 0, 255, LWA_ALPHA);
    // Kept out of screenshots and screen reads where the system can; the
    // placement alone already keeps it off the block it shows.
    using SetAffinityFn = BOOL(WINAPI*)(HWND, DWORD);
    static const auto setAffinity =
        OnDemandFunction<SetAffinityFn>("User32.dll", "SetWindowDisplayAffinity");
    if (setAffinity != nullptr) setAffinity(window, kExcludeFromCapture);
  }
  g_loupe.window = window;
  g_window.store(window);
  SetEvent(ready);
  if (window == nullptr) return 0;
  RunLoupe();
  ReleaseCanvas();
  g_loupe.window = nullptr;
  WakeAllConditionVariable(&g_handOver.shown);
  return 0;
}

// Waits for a handle while still answering messages other threads send to
// this one, so that no wait can lock the two threads together.
void WaitServingSentMessages(HANDLE handle) {
  while (MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_SENDMESSAGE) ==
         WAIT_OBJECT_0 + 1) {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

// The loupe's thread, once it has ended.
void JoinLoupeThread() {
  if (g_sampler.thread == nullptr) return;
  WaitServingSentMessages(g_sampler.thread);
  CloseHandle(g_sampler.thread);
  g_sampler.thread = nullptr;
}

const MonitorPlace& MonitorUnder(POINT at) {
  if (!g_sampler.monitorKnown || !PtInRect(&g_sampler.monitor.bounds, at)) {
    g_sampler.monitor = MonitorAt(at);
    g_sampler.monitorKnown = true;
  }
  return g_sampler.monitor;
}

// Where the loupe goes for a pointer pixel, on the monitor under it.
RECT PlaceFor(POINT at) {
  const MonitorPlace& monitor = MonitorUnder(at);
  const loupe::Rect place = loupe::PlaceLoupe(
      {at.x, at.y}, {monitor.work.left, monitor.work.top, monitor.work.right, monitor.work.bottom},
      monitor.dpi);
  return RECT{place.left, place.top, place.right, place.bottom};
}

// Gives the loupe's thread a place to show the loupe, and a new block unless
// `pixels` is null; only the newest is shown.
void HandOverFrame(POINT at, const std::uint32_t* pixels) {
  HWND window = g_window.load();
  if (window == nullptr) return;
  Frame& frame = g_handOver.frame;
  const RECT place = PlaceFor(at);
  const bool unchanged =
      g_sampler.handedOver && EqualRect(&place, &frame.place) &&
      (pixels == nullptr || std::memcmp(pixels, frame.pixels, sizeof frame.pixels) == 0);
  const ULONGLONG now = GetTickCount64();
  // Nothing new wakes the loupe's thread only now and then, to keep it on top.
  if (unchanged && now - g_sampler.wokenAt < kRaiseInterval) return;
  bool wakeIdle = false;
  {
    const Locked locked;
    if (!unchanged) {
      if (pixels != nullptr) std::memcpy(frame.pixels, pixels, sizeof frame.pixels);
      frame.place = place;
      frame.dpi = g_sampler.monitor.dpi;
      ++frame.serial;
      g_sampler.handedOver = true;
    }
    g_handOver.pending = true;
    wakeIdle = g_handOver.idle;
  }
  g_sampler.wokenAt = now;
  if (wakeIdle) {
    SetEvent(g_handOver.wake);
  } else {
    WakeConditionVariable(&g_handOver.arrived);
  }
}

bool Meets(const RECT& a, const RECT& b) {
  RECT common;
  return IntersectRect(&common, &a, &b) != FALSE;
}

}  // namespace

bool LoupeOn() { return g_window.load() != nullptr; }
HWND LoupeWindow() { return g_window.load(); }

void WaitForLoupe() {
  constexpr DWORD kLongest = 2000;  // a thread that no longer answers is not waited for
  const ULONGLONG end = GetTickCount64() + kLongest;
  const Locked locked;
  while (g_window.load() != nullptr && g_handOver.shownSerial < g_handOver.frame.serial) {
    const ULONGLONG now = GetTickCount64();
    if (now >= end || !SleepConditionVariableSRW(&g_handOver.shown, &g_handOver.lock,
                                                 static_cast<DWORD>(end - now), 0)) {
      break;
    }
  }
}

void TurnLoupeOn() {
  if (LoupeOn()) return;
  JoinLoupeThread();
  // Made once and kept for the life of the process.
  if (g_handOver.wake == nullptr) g_handOver.wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (g_handOver.wake == nullptr) return;
  {
    const Locked locked;
    g_handOver.pending = g_handOver.stirred = g_handOver.idle = false;
  }
  const HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (ready == nullptr) return;
  g_sampler.thread = CreateThread(nullptr, 0, &LoupeThread, ready, 0, nullptr);
  if (g_sampler.thread != nullptr) WaitServingSentMessages(ready);
  CloseHandle(ready);
  if (!LoupeOn()) {
    JoinLoupeThread();
    return;
  }
  g_sampler.handedOver = false;
  g_sampler.monitorKnown = false;
  // Something to see at once, whether sampling runs or not; the readouts are
  // left to the next sample.
  LoupeSampleAtPointer();
  WaitForLoupe();
}

void TurnLoupeOff() {
  HWND window = g_window.load();
  if (window != nullptr) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    StirLoupe();
  }
  JoinLoupeThread();
  g_window.store(nullptr);
  g_sampler.block.Release();
  g_sampler.readPending = false;
}

void ToggleLoupe() {
  if (LoupeOn()) {
    TurnLoupeOff();
  } else {
    TurnLoupeOn();
  }
}

bool LoupeStepsAsideFrom(POINT at) {
  if (!LoupeOn()) return false;
  const RECT block{at.x - loupe::kCentre, at.y - loupe::kCentre, at.x + loupe::kCentre + 1,
                   at.y + loupe::kCentre + 1};
  RECT standing;
  {
    const Locked locked;
    standing = g_handOver.shownPlace;
  }
  // Where it stands, or is about to.
  const bool going = g_sampler.handedOver && Meets(block, g_handOver.frame.place);
  if (!Meets(block, standing) && !going) return false;
  HandOverFrame(at, nullptr);
  return true;
}

Rgb LoupeSampleAt(POINT at) {
  bool displaysChanged = false;
  {
    const Locked locked;
    displaysChanged = g_handOver.displaysChanged;
    g_handOver.displaysChanged = false;
  }
  if (displaysChanged) {
    g_sampler.monitorKnown = false;
    g_sampler.block.ForgetScreenLayout();
  }
  g_sampler.block.Read(at);
  const Rgb centre = SplitPixel(g_sampler.block.Centre());
  if (LoupeOn()) {
    g_sampler.readAt = at;
    g_sampler.readPending = true;
  } else {
    g_sampler.block.Release();
  }
  return centre;
}

void ShowLoupeSample() {
  if (!g_sampler.readPending) return;
  g_sampler.readPending = false;
  if (!LoupeOn()) return;
  std::uint32_t pixels[kSide * kSide];
  g_sampler.block.CopyPixels(pixels);
  HandOverFrame(g_sampler.readAt, pixels);
}

Rgb LoupeSampleAtPointer() {
  const Rgb centre = LoupeSampleAt(PointerPosition());
  ShowLoupeSample();
  return centre;
}

}  // namespace quorvel
