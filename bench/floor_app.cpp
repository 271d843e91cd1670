// The floor as a whole program: its window sampling 60 times a second.
#include <windows.h>

#include "floor_window.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const int left = (GetSystemMetrics(SM_CXSCREEN) - 520) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - 397) / 2;
  bench::FloorWindow floor(left, top);
  SetTimer(floor.Handle(), 1, 16, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && message.hwnd == floor.Handle()) {
      floor.Tick();
      continue;
    }
    // Closing the floor ends the program.
    if (message.message == WM_CLOSE || !IsWindow(floor.Handle())) break;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    if (!IsWindowVisible(floor.Handle())) break;
  }
  return 0;
}
