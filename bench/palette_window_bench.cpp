// In-process benchmark of the palette window: made and shown to its first
// paint (every part painted), and one full repaint, with 20 history entries,
// 256 named favourites and 10 palettes of 256 colours; beside each, a bare
// top-level window of the same size doing the same. Prints "key value" lines.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "measure/statistics.h"
#include "window/class_names.h"
#include "window/form.h"
#include "window/load.h"
#include "window/palette_window/palette_window.h"
#include "window/settings_session/settings_session.h"

namespace {

using quorvel::measure::Median;
using quorvel::measure::Now;
using quorvel::measure::Seconds;

constexpr UINT kPaintNow = RDW_UPDATENOW | RDW_ALLCHILDREN;
constexpr UINT kRepaint = RDW_INVALIDATE | RDW_ERASE | kPaintNow;

// Made, shown and painted, from nothing: what the first Win+Alt+V costs.
double OpenMilliseconds(quorvel::PaletteWindow& window) {
  window.Close();
  const LONGLONG start = Now();
  window.Open(quorvel::PaletteOpening::KeepingFocus);
  RedrawWindow(window.Handle(), nullptr, nullptr, kPaintNow);
  return Seconds(Now() - start) * 1000.0;
}

double RepaintMilliseconds(HWND window) {
  const LONGLONG start = Now();
  RedrawWindow(window, nullptr, nullptr, kRepaint);
  return Seconds(Now() - start) * 1000.0;
}

std::string Numbered(const char* prefix, unsigned n) {
  std::string text = prefix;
  text += std::to_string(n);
  return text;
}

// The floor: a bare top-level window of the same size and style, made,
// shown and painted, and repainted, as Wine and the display server cost them.
LRESULT CALLBACK BareProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeBare(const RECT& place) {
  WNDCLASSEXW windowClass{sizeof windowClass};
  windowClass.lpfnWndProc = &BareProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = L"PaletteBenchBare";
  RegisterClassExW(&windowClass);
  HWND window =
      CreateWindowExW(WS_EX_APPWINDOW, L"PaletteBenchBare", L"bare", WS_OVERLAPPEDWINDOW,
                      place.left, place.top, place.right - place.left, place.bottom - place.top,
                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  RedrawWindow(window, nullptr, nullptr, kPaintNow);
  return window;
}

// The floor of the same make-up: the window's standard controls made again
// at their places, and in place of the grid and the details pane a plain
// child with the same vertical scroll bar that fills its client: what those
// controls and scroll bars cost Wine whoever draws the rest.
struct Part {
  std::wstring kind, text;
  DWORD style, exStyle;
  RECT place;
  bool ours;
};

std::vector<Part> PartsOf(HWND window) {
  std::vector<Part> parts;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t kind[64] = {};
    wchar_t text[128] = {};
    GetClassNameW(child, kind, 64);
    GetWindowTextW(child, text, 128);
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    const std::wstring name = kind;
    if (name == TOOLTIPS_CLASSW) continue;
    parts.push_back({name, text, static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE)),
                     static_cast<DWORD>(GetWindowLongPtrW(child, GWL_EXSTYLE)), place,
                     name == quorvel::kSwatchGridClass || name == quorvel::kDetailsPaneClass});
  }
  return parts;
}

LRESULT CALLBACK PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_PAINT) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_WINDOW));
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeFloor(const RECT& place, const std::vector<Part>& parts) {
  WNDCLASSEXW plain{sizeof plain};
  plain.lpfnWndProc = &PlainProcedure;
  plain.hInstance = GetModuleHandleW(nullptr);
  plain.lpszClassName = L"PaletteBenchPlain";
  RegisterClassExW(&plain);
  HWND window = CreateWindowExW(WS_EX_APPWINDOW, L"PaletteBenchBare", L"floor",
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, place.left, place.top,
                                place.right - place.left, place.bottom - place.top, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  for (const Part& part : parts) {
    const RECT& r = part.place;
    HWND child =
        CreateWindowExW(part.exStyle, part.ours ? L"PaletteBenchPlain" : part.kind.c_str(),
                        part.text.c_str(), part.style, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, window, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (part.ours && child != nullptr) {
      SCROLLINFO info{sizeof info, SIF_ALL, 0, 2000, static_cast<UINT>(r.bottom - r.top), 0, 0};
      SetScrollInfo(child, SB_VERT, &info, FALSE);
    }
    if (part.kind == WC_LISTVIEWW && child != nullptr) {
      LVCOLUMNW column{LVCF_WIDTH};
      column.cx = r.right - r.left - 4;
      ListView_InsertColumn(child, 0, &column);
      const wchar_t* rows[] = {L"历史", L"收藏", L"Palette 0", L"Palette 1", L"Palette 2"};
      for (int i = 0; i < 5; ++i) {
        LVITEMW item{LVIF_TEXT};
        item.iItem = i;
        item.pszText = const_cast<wchar_t*>(rows[i]);
        ListView_InsertItem(child, &item);
      }
    }
    SendMessageW(child, WM_SETFONT, SendMessageW(GetWindow(window, GW_CHILD), WM_GETFONT, 0, 0),
                 FALSE);
  }
  ShowWindow(window, SW_SHOWNOACTIVATE);
  RedrawWindow(window, nullptr, nullptr, kPaintNow);
  return window;
}

void Fill() {
  namespace change = quorvel::change;
  using quorvel::ColorValue;
  for (ColorValue i = 0; i < 20; ++i) quorvel::RememberCopiedColour(i * 0x0A0B0C);
  for (ColorValue i = 0; i < 256; ++i) {
    quorvel::ChangeSettings(
        change::AddFavourite{{0x102030 + i * 0x010101, Numbered("favourite ", i)}});
  }
  for (unsigned p = 0; p < 10; ++p) {
    const std::string id = Numbered("bench", p);
    quorvel::ChangeSettings(change::NewPalette{id, Numbered("Palette ", p)});
    for (ColorValue i = 0; i < 256; ++i) {
      quorvel::ChangeSettings(change::AddToPalette{
          id, {(static_cast<ColorValue>(p) << 16) + i * 0x0101, Numbered("c", i)}, {}});
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(10, std::atoi(argv[1])) : 40;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  if (!quorvel::LoadMainWindow()) {
    std::puts("error main window not loaded");
    return 1;
  }
  // Nothing of the palette window before it first opens.
  std::printf("palette_window_at_start %d\n",
              FindWindowW(quorvel::kPaletteWindowClass, nullptr) != nullptr ? 1 : 0);
  // In memory only: no settings file is read or written.
  quorvel::LoadColourMemoryFrom(L"");
  Fill();
  ShowWindow(quorvel::Form().window.Handle(), SW_SHOW);
  quorvel::PaletteWindow& window = quorvel::Form().paletteWindow;

  std::printf("palette_window_cold_first_paint_ms %.3f\n", OpenMilliseconds(window));
  std::vector<double> opens, repaints;
  for (int i = 0; i < count; ++i) opens.push_back(OpenMilliseconds(window));
  // The largest list chosen: a palette of 256.
  window.Choose({quorvel::PaletteList::Kind::Palette, "bench0"});
  RedrawWindow(window.Handle(), nullptr, nullptr, kPaintNow);
  for (int i = 0; i < count * 5; ++i) repaints.push_back(RepaintMilliseconds(window.Handle()));
  std::printf("palette_window_first_paint_ms %.3f\n", Median(std::move(opens)));
  std::printf("palette_window_repaint_ms %.3f\n", Median(std::move(repaints)));
  RECT place{};
  GetWindowRect(window.Handle(), &place);
  const std::vector<Part> parts = PartsOf(window.Handle());
  window.Close();
  std::vector<double> bareOpens, bareRepaints;
  for (int i = 0; i < count; ++i) {
    const LONGLONG start = Now();
    HWND bare = MakeBare(place);
    bareOpens.push_back(Seconds(Now() - start) * 1000.0);
    if (i + 1 == count) {
      for (int j = 0; j < count * 5; ++j) bareRepaints.push_back(RepaintMilliseconds(bare));
    }
    DestroyWindow(bare);
  }
  std::printf("palette_window_bare_first_paint_ms %.3f\n", Median(std::move(bareOpens)));
  std::printf("palette_window_bare_repaint_ms %.3f\n", Median(std::move(bareRepaints)));
  std::vector<double> floorOpens, floorRepaints;
  for (int i = 0; i < count; ++i) {
    const LONGLONG start = Now();
    HWND floor = MakeFloor(place, parts);
    floorOpens.push_back(Seconds(Now() - start) * 1000.0);
    if (i + 1 == count) {
      for (int j = 0; j < count * 5; ++j) floorRepaints.push_back(RepaintMilliseconds(floor));
    }
    DestroyWindow(floor);
  }
  std::printf("palette_window_floor_first_paint_ms %.3f\n", Median(std::move(floorOpens)));
  std::printf("palette_window_floor_repaint_ms %.3f\n", Median(std::move(floorRepaints)));
  quorvel::UnloadMainWindow();
  return 0;
}
