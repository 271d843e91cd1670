// In-process benchmark of the sampling tick against the floor, and of the
// rates that the timer achieves at each running step. Prints "key value" lines.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "colour/colour.h"
#include "floor_window.h"
#include "measure/message_pump.h"
#include "measure/statistics.h"
#include "platform/screen_block.h"
#include "platform/text_conversion.h"
#include "platform/window_services.h"
#include "window/form.h"
#include "window/handlers/handlers.h"
#include "window/hold_over.h"
#include "window/load.h"
#include "window/loupe/loupe_switch.h"
#include "window/message_loop.h"
#include "window/sample_side.h"

namespace {

using quorvel::measure::Median;
using quorvel::measure::Now;

double g_ticksPerMicrosecond = 0;

double Microseconds(LONGLONG ticks) { return static_cast<double>(ticks) / g_ticksPerMicrosecond; }

// Dispatches whatever is pending; paints of the labels happen here, outside the timing.
void DrainMessages() { quorvel::measure::DrainMessages(&quorvel::DispatchOne); }

void PumpFor(DWORD milliseconds) { quorvel::measure::PumpFor(milliseconds, &quorvel::DispatchOne); }

struct RoundFigures {
  double min, median;
};

void MovePointer();

// With moving, the pointer takes its next step before each tick, outside the
// timing; with paints, the paints that the tick left pending are timed with it.
template <typename Tick>
RoundFigures TimeTicks(Tick tick, int count, bool moving = false, bool paints = false) {
  std::vector<double> costs;
  costs.reserve(count);
  for (int i = 0; i < count; ++i) {
    if (moving) {
      MovePointer();
      DrainMessages();
    }
    const LONGLONG start = Now();
    tick();
    if (paints) DrainMessages();
    costs.push_back(Microseconds(Now() - start));
    DrainMessages();
  }
  return {*std::min_element(costs.begin(), costs.end()), Median(costs)};
}

// A popup whose every pixel has its own colour, for the moving pointer to
// cross: red follows x, green follows y, blue both.
constexpr int kGradientSize = 256;
HWND MakeGradient(POINT topLeft) {
  WNDCLASSEXW windowClass{sizeof windowClass};
  windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_ERASEBKGND) return 1;
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    static std::vector<DWORD> pixels;
    if (pixels.empty()) {
      pixels.resize(kGradientSize * kGradientSize);
      for (int y = 0; y < kGradientSize; ++y)
        for (int x = 0; x < kGradientSize; ++x)
          pixels[y * kGradientSize + x] =
              static_cast<DWORD>((x << 16) | (y << 8) | ((x * 3 + y * 5) & 0xFF));
    }
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, kGradientSize, -kGradientSize, 1, 32, BI_RGB};
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    SetDIBitsToDevice(dc, 0, 0, kGradientSize, kGradientSize, 0, 0, 0, kGradientSize, pixels.data(),
                      &info, DIB_RGB_COLORS);
    EndPaint(window, &paint);
    return 0;
  };
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"BenchGradient";
  RegisterClassExW(&windowClass);
  HWND gradient =
      CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"BenchGradient", L"",
                      WS_POPUP, topLeft.x, topLeft.y, kGradientSize, kGradientSize, nullptr,
                      nullptr, GetModuleHandleW(nullptr), nullptr);
  ShowWindow(gradient, SW_SHOWNOACTIVATE);
  UpdateWindow(gradient);
  return gradient;
}

// The moving pointer's path over the gradient: every step changes X, Y and the colour.
POINT g_gradientTopLeft{};
int g_pathStep = 0;
void MovePointer() {
  ++g_pathStep;
  SetCursorPos(g_gradientTopLeft.x + 8 + (g_pathStep * 7) % 240,
               g_gradientTopLeft.y + 8 + (g_pathStep * 13) % 240);
}

// Median cost in microseconds of one call, each call timed alone.
template <typename Call>
double PerCall(Call call, int count = 2000) {
  std::vector<double> costs;
  costs.reserve(count);
  for (int i = 0; i < count; ++i) {
    const LONGLONG start = Now();
    call(i);
    costs.push_back(Microseconds(Now() - start));
  }
  return Median(costs);
}

// A 1x1 32-bit DIB section and its memory DC, for the block-copy read of one pixel.
struct OnePixelDib {
  OnePixelDib() {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, 1, -1, 1, 32, BI_RGB};
    dc = CreateCompatibleDC(nullptr);
    bitmap =
        CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    old = SelectObject(dc, bitmap);
  }
  ~OnePixelDib() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  COLORREF Read(HDC screen, int x, int y) {
    if (!BitBlt(dc, 0, 0, 1, 1, screen, x, y, SRCCOPY)) return CLR_INVALID;
    GdiFlush();
    const DWORD bgr = *bits;
    return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
  }
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  DWORD* bits = nullptr;
};

void ProfileCalls(quorvel::MainForm& form, POINT onPatch) {
  SetCursorPos(onPatch.x, onPatch.y);
  DrainMessages();
  auto print = [](const char* name, double us) { std::printf("call_%s_us %.2f\n", name, us); };
  POINT point;
  print("GetCursorPos", PerCall([&](int) { GetCursorPos(&point); }));
  print("GetDC_ReleaseDC", PerCall([](int) { ReleaseDC(nullptr, GetDC(nullptr)); }));
  HDC screen = GetDC(nullptr);
  OnePixelDib dib;
  print("GetPixel", PerCall([&](int) { GetPixel(screen, onPatch.x, onPatch.y); }));
  print("BitBlt_1x1_dib", PerCall([&](int) { dib.Read(screen, onPatch.x, onPatch.y); }));
  std::printf("call_same_colour_on_patch %d\n",
              GetPixel(screen, onPatch.x, onPatch.y) == dib.Read(screen, onPatch.x, onPatch.y));
  const int outside =
      GetSystemMetrics(SM_CXVIRTUALSCREEN) + GetSystemMetrics(SM_XVIRTUALSCREEN) + 50;
  std::printf("call_outside_getpixel 0x%08lX\ncall_outside_bitblt 0x%08lX\n",
              static_cast<unsigned long>(GetPixel(screen, outside, 10)),
              static_cast<unsigned long>(dib.Read(screen, outside, 10)));
  ReleaseDC(nullptr, screen);
  print("GetDC_GetPixel_ReleaseDC", PerCall([&](int) {
          HDC dc = GetDC(nullptr);
          GetPixel(dc, onPatch.x, onPatch.y);
          ReleaseDC(nullptr, dc);
        }));
  print("GetDC_BitBlt_ReleaseDC", PerCall([&](int) {
          HDC dc = GetDC(nullptr);
          dib.Read(dc, onPatch.x, onPatch.y);
          ReleaseDC(nullptr, dc);
        }));
  quorvel::ScreenReader reader;
  print("PointerPosition_ReadSample_1x1",
        PerCall([&](int) { quorvel::ReadSample(reader, quorvel::PointerPosition(), 1); }));
  print("PointerPosition_ReadSample_11x11",
        PerCall([&](int) { quorvel::ReadSample(reader, quorvel::PointerPosition(), 11); }));
  print("IsOwnWindowAt", PerCall([&](int) { quorvel::IsOwnWindowAt(onPatch); }));
  volatile std::size_t sink = 0;
  print("IntegerText",
        PerCall([&](int i) { sink = sink + quorvel::IntegerText(16777215 - i).size(); }));
  print("FormatHtmlCode",
        PerCall([&](int i) { sink = sink + quorvel::FormatHtmlCode(i * 4099).size(); }));
  print("WideFromGbk_8", PerCall([&](int i) {
          sink = sink + quorvel::WideFromGbk(i % 2 == 0 ? "16777215" : "16777214").size();
        }));
  print("WideFromGbk_3", PerCall([&](int i) {
          sink = sink + quorvel::WideFromGbk(i % 2 == 0 ? "255" : "254").size();
        }));
  // Label writes, painted at once so that the paint counts with the write.
  quorvel::Label& label = form.标签18;
  print("Label_unchanged_paint", PerCall([&](int) {
          label.SetCaption("16777215");
          UpdateWindow(label.Handle());
        }));
  print("Label_changed_paint", PerCall([&](int i) {
          label.SetCaption(i % 2 == 0 ? "16777215" : "16777214");
          UpdateWindow(label.Handle());
        }));
  print("Label_changed_nopaint", PerCall([&](int i) {
          label.SetCaption(i % 2 == 0 ? "16777215" : "16777214");
          ValidateRect(label.Handle(), nullptr);
        }));
  // The pieces of a label's paint, drawn straight on its DC.
  {
    HWND handle = label.Handle();
    RECT client;
    GetClientRect(handle, &client);
    const quorvel::ControlDefinition& d = label.Definition();
    print("Label_GetDC_ReleaseDC", PerCall([&](int) { ReleaseDC(handle, GetDC(handle)); }));
    HDC dc = GetDC(handle);
    print("Label_FillRect",
          PerCall([&](int) { FillRect(dc, &client, form.scale.BrushFor(d.backColour)); }));
    HGDIOBJ old = SelectObject(dc, form.scale.FontFor(d.font));
    SetBkMode(dc, TRANSPARENT);
    print("Label_DrawTextW_8", PerCall([&](int i) {
            DrawTextW(dc, i % 2 == 0 ? L"16777215" : L"16777214", 8, &client,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
          }));
    print("Label_ExtTextOutW_8", PerCall([&](int i) {
            ExtTextOutW(dc, 10, 5, 0, nullptr, i % 2 == 0 ? L"16777215" : L"16777214", 8, nullptr);
          }));
    SelectObject(dc, old);
    ReleaseDC(handle, dc);
    print("Label_GetDC_draw_ReleaseDC", PerCall([&](int i) {
            HDC own = GetDC(handle);
            FillRect(own, &client, form.scale.BrushFor(d.backColour));
            HGDIOBJ previous = SelectObject(own, form.scale.FontFor(d.font));
            SetBkMode(own, TRANSPARENT);
            DrawTextW(own, i % 2 == 0 ? L"16777215" : L"16777214", 8, &client,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
            SelectObject(own, previous);
            ReleaseDC(handle, own);
          }));
    print("Label_Invalidate_UpdateWindow", PerCall([&](int) {
            InvalidateRect(handle, nullptr, FALSE);
            UpdateWindow(handle);
          }));
    print("Label_Invalidate_Validate", PerCall([&](int) {
            InvalidateRect(handle, nullptr, FALSE);
            ValidateRect(handle, nullptr);
          }));
    print("Label_SetWindowTextW",
          PerCall([&](int i) { SetWindowTextW(handle, i % 2 == 0 ? L"16777215" : L"16777214"); }));
    ValidateRect(handle, nullptr);
  }
  quorvel::ColorPicker& swatch = form.颜色选择器2;
  print("Swatch_unchanged", PerCall([&](int) { swatch.SetColour(5649426); }));
  print("Swatch_changed",
        PerCall([&](int i) { swatch.SetColour(i % 2 == 0 ? 5649426 : 5649427); }));
  DrainMessages();
}

// A topmost popup of one colour for both samplers to read.
HWND MakePatch(COLORREF colour, RECT place) {
  WNDCLASSEXW windowClass{sizeof windowClass};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = CreateSolidBrush(colour);
  windowClass.lpszClassName = L"BenchPatch";
  RegisterClassExW(&windowClass);
  HWND patch = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"BenchPatch",
                               L"", WS_POPUP, place.left, place.top, place.right - place.left,
                               place.bottom - place.top, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ShowWindow(patch, SW_SHOWNOACTIVATE);
  UpdateWindow(patch);
  return patch;
}

std::string Text(HWND window) {
  wchar_t text[64] = {};
  GetWindowTextW(window, text, 64);
  std::string ascii;
  for (const wchar_t* c = text; *c != 0; ++c) ascii += static_cast<char>(*c < 128 ? *c : '?');
  return ascii;
}

// Expiries of the program's timer, time-stamped as they reach its window.
std::vector<LONGLONG> g_expiries;
WNDPROC g_timerProcedure = nullptr;
LRESULT CALLBACK CountingTimerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == quorvel::Timer::kSystemTimerId) g_expiries.push_back(Now());
  return CallWindowProcW(g_timerProcedure, window, message, wParam, lParam);
}

// Expiries of a plain SetTimer on the floor's window, each running the floor's tick.
std::vector<LONGLONG> g_floorExpiries;
bench::FloorWindow* g_floor = nullptr;
void CALLBACK FloorTimer(HWND, UINT, UINT_PTR, DWORD) {
  g_floorExpiries.push_back(Now());
  g_floor->Tick();
}

// Ticks per second from the first expiry to the last, so that the phase of
// the measuring window does not count.
double Rate(const std::vector<LONGLONG>& expiries) {
  if (expiries.size() < 2) return 0;
  const double seconds = Microseconds(expiries.back() - expiries.front()) / 1e6;
  return static_cast<double>(expiries.size() - 1) / seconds;
}

// Ticks timed one by one into `costs`, the pointer set before each (outside
// the timing): resting on one pixel, or alternating between two so that the
// block and the loupe's place change on every tick. The first few after a
// switch of the loupe are left out: they make its window and picture.
// With a period, the ticks are as far apart as at that rate: a window move
// leaves the display server work that a tick right after it would wait for,
// which the program's own timer never does.
void TimeTicksAt(POINT first, POINT second, int count, std::vector<double>& costs,
                 DWORD period = 0) {
  constexpr int kSettling = 5;
  const bool resting = first.x == second.x && first.y == second.y;
  if (resting) SetCursorPos(first.x, first.y);
  for (int i = 0; i < count + kSettling; ++i) {
    const POINT at = i % 2 == 0 ? first : second;
    if (!resting) SetCursorPos(at.x, at.y);
    const LONGLONG start = Now();
    quorvel::时钟1_周期事件();
    const double cost = Microseconds(Now() - start);
    if (i >= kSettling) costs.push_back(cost);
    if (period > 0) {
      PumpFor(period);
    } else {
      DrainMessages();
    }
  }
}

double ProcessCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto seconds = [](FILETIME t) {
    return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
           1e7;
  };
  return seconds(kernel) + seconds(user);
}

double ThreadCpuSeconds(HANDLE thread) {
  FILETIME created, exited, kernel, user;
  if (thread == nullptr || !GetThreadTimes(thread, &created, &exited, &kernel, &user)) return 0;
  auto seconds = [](FILETIME t) {
    return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
           1e7;
  };
  return seconds(kernel) + seconds(user);
}

// CPU and wall seconds, summed over measuring windows: the whole process, and
// the part spent on the interface thread and on the loupe's own thread.
struct CpuSpent {
  double cpu = 0, wall = 0, interface = 0, loupe = 0;
  void Add(const CpuSpent& more) {
    cpu += more.cpu;
    wall += more.wall;
    interface += more.interface;
    loupe += more.loupe;
  }
  double Percent() const { return wall > 0 ? cpu / wall * 100 : 0; }
  double InterfacePercent() const { return wall > 0 ? interface / wall * 100 : 0; }
  double LoupePercent() const { return wall > 0 ? loupe / wall * 100 : 0; }
};

// CPU of this process while the program samples at 60/s, the pointer resting
// or stepping between two pixels every 16 ms.
CpuSpent CpuAt60(DWORD milliseconds, POINT first, POINT second) {
  quorvel::MainForm& form = quorvel::Form();
  form.滑块条1.SetPosition(7);
  quorvel::滑块条1_位置被改变();
  PumpFor(200);
  // The loupe's thread is the one that owns its window.
  HANDLE loupeThread = nullptr;
  if (HWND loupe = quorvel::LoupeWindow()) {
    loupeThread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE,
                             GetWindowThreadProcessId(loupe, nullptr));
  }
  const double interface0 = ThreadCpuSeconds(GetCurrentThread());
  const double loupe0 = ThreadCpuSeconds(loupeThread);
  const double cpu0 = ProcessCpuSeconds();
  const LONGLONG start = Now();
  bool atFirst = true;
  const ULONGLONG end = GetTickCount64() + milliseconds;
  SetCursorPos(first.x, first.y);
  while (GetTickCount64() < end) {
    const POINT at = atFirst ? first : second;
    if (first.x != second.x || first.y != second.y) SetCursorPos(at.x, at.y);
    atFirst = !atFirst;
    PumpFor(16);
  }
  const CpuSpent spent{ProcessCpuSeconds() - cpu0, Microseconds(Now() - start) / 1e6,
                       ThreadCpuSeconds(GetCurrentThread()) - interface0,
                       ThreadCpuSeconds(loupeThread) - loupe0};
  if (loupeThread != nullptr) CloseHandle(loupeThread);
  form.滑块条1.SetPosition(1);
  quorvel::滑块条1_位置被改变();
  return spent;
}

// The loupe on beside the same with it off, in this one run, alternating in
// short blocks so that both see the same load of the machine.
void MeasureLoupe(int ticks, int rounds, DWORD cpuMilliseconds, int cpuRounds) {
  const POINT rest{800, 200}, edge{700, 200}, besideEdge{701, 200};
  constexpr int kBlock = 50;
  struct Arm {
    std::vector<double> rest, move, paced;
    // Process CPU time comes in clock ticks (10 ms under Wine), a whole
    // percent of a one-second round: the figure is the total over all rounds.
    CpuSpent cpuRest, cpuMove;
  } arms[2];  // 0 off, 1 on
  auto set = [](int on) { on ? quorvel::TurnLoupeOn() : quorvel::TurnLoupeOff(); };
  const int blocks = std::max(1, ticks * rounds / kBlock);
  for (int block = 0; block < blocks; ++block) {
    for (int on = 0; on < 2; ++on) {
      set(on);
      TimeTicksAt(rest, rest, kBlock, arms[on].rest);
      TimeTicksAt(edge, besideEdge, kBlock, arms[on].move);
    }
  }
  // Moving at the real rate: one tick every 16 ms.
  constexpr int kPacedBlock = 20, kPacedBlocks = 15;
  for (int block = 0; block < kPacedBlocks; ++block) {
    for (int on = 0; on < 2; ++on) {
      set(on);
      TimeTicksAt(edge, besideEdge, kPacedBlock, arms[on].paced, 16);
    }
  }
  for (int round = 0; round < cpuRounds; ++round) {
    for (int on = 0; on < 2; ++on) {
      set(on);
      arms[on].cpuRest.Add(CpuAt60(cpuMilliseconds, rest, rest));
      arms[on].cpuMove.Add(CpuAt60(cpuMilliseconds, edge, besideEdge));
    }
  }
  quorvel::TurnLoupeOff();
  const char* names[2] = {"off", "on"};
  for (int on = 0; on < 2; ++on) {
    std::printf("loupe_%s_tick_rest_median_us %.2f\n", names[on], Median(arms[on].rest));
    std::printf("loupe_%s_tick_move_median_us %.2f\n", names[on], Median(arms[on].move));
    std::printf("loupe_%s_tick_paced_median_us %.2f\n", names[on], Median(arms[on].paced));
    std::printf("loupe_%s_cpu_rest_pct %.2f\n", names[on], arms[on].cpuRest.Percent());
    std::printf("loupe_%s_cpu_move_pct %.2f\n", names[on], arms[on].cpuMove.Percent());
    std::printf("loupe_%s_cpu_rest_interface_pct %.2f\n", names[on],
                arms[on].cpuRest.InterfacePercent());
    std::printf("loupe_%s_cpu_move_interface_pct %.2f\n", names[on],
                arms[on].cpuMove.InterfacePercent());
  }
  std::printf("loupe_on_cpu_rest_loupe_thread_pct %.2f\n", arms[1].cpuRest.LoupePercent());
  std::printf("loupe_on_cpu_move_loupe_thread_pct %.2f\n", arms[1].cpuMove.LoupePercent());
  std::fflush(stdout);
}

// Tick cost against the floor, resting and moving, and the cost of each call.
void MeasureTicks(quorvel::MainForm& form, bench::FloorWindow& floor, int ticks, int rounds) {
  // Warm both paths before timing.
  TimeTicks(quorvel::时钟1_周期事件, 100);
  TimeTicks([&] { floor.Tick(); }, 100);
  std::vector<double> programMin, programMedian, floorMin, floorMedian;
  for (int round = 0; round < rounds; ++round) {
    const RoundFigures a = TimeTicks(quorvel::时钟1_周期事件, ticks);
    const RoundFigures b = TimeTicks([&] { floor.Tick(); }, ticks);
    programMin.push_back(a.min);
    programMedian.push_back(a.median);
    floorMin.push_back(b.min);
    floorMedian.push_back(b.median);
  }
  // The same, with the pointer crossing the gradient: every readout changes each tick.
  g_gradientTopLeft = {700, 350};
  HWND gradient = MakeGradient(g_gradientTopLeft);
  PumpFor(300);
  TimeTicks(quorvel::时钟1_周期事件, 100, true);
  TimeTicks([&] { floor.Tick(); }, 100, true);
  // Resting and moving, each tick timed with the paints it causes, wherever they happen.
  std::vector<double> movingProgram, movingFloor, restingProgram, restingFloor;
  for (int round = 0; round < rounds; ++round) {
    movingProgram.push_back(TimeTicks(quorvel::时钟1_周期事件, ticks, true, true).median);
    movingFloor.push_back(TimeTicks([&] { floor.Tick(); }, ticks, true, true).median);
  }
  // The averaged sample: a 9 x 9 mean against the single pixel, moving, in
  // alternating rounds.
  std::vector<double> movingPixel, movingSquare;
  for (int round = 0; round < rounds; ++round) {
    quorvel::SetSampleSide(1);
    movingPixel.push_back(TimeTicks(quorvel::时钟1_周期事件, ticks, true, true).median);
    quorvel::SetSampleSide(9);
    movingSquare.push_back(TimeTicks(quorvel::时钟1_周期事件, ticks, true, true).median);
  }
  quorvel::SetSampleSide(1);
  std::printf("tick_moving_1x1_median_us %.2f\n", Median(movingPixel));
  std::printf("tick_moving_9x9_median_us %.2f\n", Median(movingSquare));
  SetCursorPos(800, 200);
  PumpFor(100);
  for (int round = 0; round < rounds; ++round) {
    restingProgram.push_back(TimeTicks(quorvel::时钟1_周期事件, ticks, false, true).median);
    restingFloor.push_back(TimeTicks([&] { floor.Tick(); }, ticks, false, true).median);
  }
  std::printf("tick_moving_program_median_us %.2f\n", Median(movingProgram));
  std::printf("tick_moving_floor_median_us %.2f\n", Median(movingFloor));
  std::printf("tick_resting_program_median_us %.2f\n", Median(restingProgram));
  std::printf("tick_resting_floor_median_us %.2f\n", Median(restingFloor));
  // One more step, sampled by both: they must show the same colour.
  MovePointer();
  DrainMessages();
  quorvel::时钟1_周期事件();
  floor.Tick();
  DrainMessages();
  std::printf("tick_moving_check %d\n",
              quorvel::Form().标签18.Caption() == Text(floor.ValueLabel()) ? 1 : 0);
  DestroyWindow(gradient);
  SetCursorPos(800, 200);
  PumpFor(100);
  quorvel::时钟1_周期事件();
  floor.Tick();
  ProfileCalls(form, POINT{800, 200});

  std::printf("tick_check_program %s\n", form.标签16.Caption().c_str());
  std::printf("tick_check_floor %s\n", Text(floor.HtmlLabel()).c_str());
  std::printf("tick_count %d\nround_count %d\n", ticks, rounds);
  std::printf("tick_program_min_us %.2f\n", Median(programMin));
  std::printf("tick_program_median_us %.2f\n", Median(programMedian));
  std::printf("tick_floor_min_us %.2f\n", Median(floorMin));
  std::printf("tick_floor_median_us %.2f\n", Median(floorMedian));
  std::fflush(stdout);
}

// Achieved rates at each running step, beside the floor.
void MeasureRates(quorvel::MainForm& form, bench::FloorWindow& floor, DWORD rateMilliseconds) {
  // Achieved rates: the program moved to each running step as a user move
  // would (position, then the slider's handler), beside the floor on a plain SetTimer.
  HWND timer = form.时钟1.Handle();
  g_timerProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(timer, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingTimerProcedure)));
  constexpr int kPeriods[] = {100, 50, 33, 25, 20, 16};
  for (int step = 2; step <= 7; ++step) {
    const int period = kPeriods[step - 2];
    form.滑块条1.SetPosition(step);
    quorvel::滑块条1_位置被改变();
    g_expiries.clear();
    PumpFor(rateMilliseconds);
    form.滑块条1.SetPosition(1);
    quorvel::滑块条1_位置被改变();
    const double programRate = Rate(g_expiries);

    const UINT_PTR id = SetTimer(floor.Handle(), 7, static_cast<UINT>(period), &FloorTimer);
    g_floorExpiries.clear();
    PumpFor(rateMilliseconds);
    KillTimer(floor.Handle(), id);
    std::printf("rate_program_%d %.2f\nrate_floor_%d %.2f\nrate_period_%d %d\n", step, programRate,
                step, Rate(g_floorExpiries), step, period);
    std::fflush(stdout);
  }
  SetWindowLongPtrW(timer, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_timerProcedure));
}

}  // namespace

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::max(1000, atoi(argv[1])) : 1000;
  const int rounds = argc > 2 ? std::max(5, atoi(argv[2])) : 7;
  const DWORD rateMilliseconds = argc > 3 ? static_cast<DWORD>(atoi(argv[3])) : 3000;
  // "loupe" as the sixth argument: the loupe's rows alone.
  const bool loupeOnly = argc > 6 && std::strcmp(argv[6], "loupe") == 0;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  g_ticksPerMicrosecond = static_cast<double>(frequency.QuadPart) / 1e6;

  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  if (!quorvel::LoadMainWindow()) {
    std::puts("error main window not loaded");
    return 1;
  }
  quorvel::MainForm& form = quorvel::Form();
  HWND program = form.window.Handle();
  // Side by side, nothing covering either, the patch clear of both.
  SetWindowPos(program, nullptr, 0, 420, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(program, SW_SHOW);
  UpdateWindow(program);
  bench::FloorWindow floor(0, 0);
  g_floor = &floor;
  const RECT patchPlace{700, 100, 900, 300};
  HWND patch = MakePatch(RGB(18, 52, 86), patchPlace);
  SetCursorPos(800, 200);
  PumpFor(300);

  // "loupe-on" or "loupe-off" as the sixth argument: only 60/s moving, for as
  // long as the fourth says, to look at with a profiler or a system-call count.
  if (argc > 6 && std::strncmp(argv[6], "loupe-o", 7) == 0) {
    const bool on = std::strcmp(argv[6], "loupe-on") == 0;
    on ? quorvel::TurnLoupeOn() : quorvel::TurnLoupeOff();
    const CpuSpent spent =
        CpuAt60(argc > 4 ? static_cast<DWORD>(atoi(argv[4])) : 10000, {700, 200}, {701, 200});
    std::printf("loupe_%s_cpu_move_pct %.2f\n", on ? "on" : "off", spent.Percent());
    quorvel::TurnLoupeOff();
    DestroyWindow(patch);
    quorvel::UnloadMainWindow();
    return 0;
  }
  if (!loupeOnly) {
    MeasureTicks(form, floor, ticks, rounds);
    MeasureRates(form, floor, rateMilliseconds);
  }
  const DWORD loupeCpuMilliseconds = argc > 4 ? static_cast<DWORD>(atoi(argv[4])) : 1000;
  const int loupeCpuRounds = argc > 5 ? std::max(1, atoi(argv[5])) : 9;
  MeasureLoupe(ticks, rounds, loupeCpuMilliseconds, loupeCpuRounds);
  DestroyWindow(patch);
  quorvel::UnloadMainWindow();
  return 0;
}
