#include "measure/message_pump.h"

namespace quorvel::measure {

void TranslateAndDispatch(const MSG& message) {
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void DrainMessages(Dispatch dispatch) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message != WM_QUIT) dispatch(message);
  }
}

void PumpFor(DWORD milliseconds, Dispatch dispatch) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;) {
    DrainMessages(dispatch);
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
  }
}

}  // namespace quorvel::measure
