// A bare Win32 window of the program's size: the floor for start-up and memory.
// Built a second time with QUORVEL_BARE_WITH_LIBRARIES, it also loads what any
// window of the program's make-up needs (the common controls with their
// manifest, one track bar, one edit box, the CJK face), to show how much of
// the distance to the bare window those alone account for.
#include <windows.h>

#ifdef QUORVEL_BARE_WITH_LIBRARIES
#include <commctrl.h>
#endif

namespace {
LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
#ifdef QUORVEL_BARE_WITH_LIBRARIES
  if (message == WM_PAINT) {
    static HFONT font = CreateFontW(-19, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, 0,
                                    0, 0, 0, L"\u5fae\u8f6f\u96c5\u9ed1");
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT place{10, 10, 300, 40};
    DrawTextW(dc, L"\u5750\u6807 X", -1, &place, DT_SINGLELINE);
    SelectObject(dc, previous);
    EndPaint(window, &paint);
    return 0;
  }
#endif
  return DefWindowProcW(window, message, wParam, lParam);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
#ifdef QUORVEL_BARE_WITH_LIBRARIES
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
#endif
  WNDCLASSEXW windowClass{sizeof windowClass};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = L"BareWindow";
  RegisterClassExW(&windowClass);
  HWND window =
      CreateWindowExW(0, L"BareWindow", L"Bare", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                      CW_USEDEFAULT, CW_USEDEFAULT, 520, 397, nullptr, nullptr, instance, nullptr);
#ifdef QUORVEL_BARE_WITH_LIBRARIES
  CreateWindowExW(0, TRACKBAR_CLASSW, L"",
                  WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS | TBS_BOTH | TBS_ENABLESELRANGE, 10, 100,
                  400, 40, window, nullptr, instance, nullptr);
  CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 150, 40, 20, window, nullptr,
                  instance, nullptr);
#endif
  ShowWindow(window, SW_SHOW);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
