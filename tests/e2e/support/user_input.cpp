#include "support/user_input.h"

#include <gtest/gtest.h>

#include <cctype>
#include <vector>

#include "support/desktop.h"

namespace quorvel::e2e {
namespace {

// Time for the program to take each piece of input off its queue before the
// next one comes, as a person's hand would leave it.
constexpr DWORD kSettle = 30;

bool Extended(WORD key) {
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE: return true;
    default: return false;
  }
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  if (Extended(key)) input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  if (up) input.ki.dwFlags |= KEYEVENTF_KEYUP;
  return input;
}

void SendKey(WORD key, bool up) {
  INPUT input = KeyInput(key, up);
  if (SendInput(1, &input, sizeof input) != 1) ADD_FAILURE() << "SendInput refused key " << key;
}

INPUT MouseInput(DWORD flags, LONG dx = 0, LONG dy = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.dwFlags = flags;
  return input;
}

void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
  INPUT input = MouseInput(flags, dx, dy);
  if (SendInput(1, &input, sizeof input) != 1) ADD_FAILURE() << "SendInput refused mouse input";
}

// Absolute coordinates run 0..65535 over the primary screen; round up so
// that the pixel they come back to is the one asked for.
LONG Normalised(int pixel, int extent) {
  return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + extent - 1) / extent);
}

bool PointerAt(POINT to) {
  POINT now{};
  return GetCursorPos(&now) && now.x == to.x && now.y == to.y;
}

}  // namespace

void PressKey(WORD key, std::initializer_list<WORD> modifiers) {
  for (WORD modifier : modifiers) {
    SendKey(modifier, false);
    PumpFor(kSettle);
  }
  SendKey(key, false);
  PumpFor(kSettle);
  SendKey(key, true);
  PumpFor(kSettle);
  for (auto it = modifiers.end(); it != modifiers.begin();) {
    SendKey(*--it, true);
    PumpFor(kSettle);
  }
  PumpFor(kSettle);
}

void PressCopyKey() { PressKey('C', {VK_LWIN, VK_MENU}); }
void PressFreezeKey() { PressKey('X', {VK_LWIN, VK_MENU}); }
void PressLoupeKey() { PressKey('Z', {VK_LWIN, VK_MENU}); }

namespace {

// The keys of a path's punctuation on the US layout the display server has.
struct Punctuation {
  char character;
  WORD key;
  bool shift;
};
constexpr Punctuation kPunctuation[] = {
    {'.', VK_OEM_PERIOD, false}, {'\\', VK_OEM_5, false},   {':', VK_OEM_1, true},
    {'-', VK_OEM_MINUS, false},  {'_', VK_OEM_MINUS, true}, {' ', VK_SPACE, false},
};

const Punctuation* PunctuationKey(char c) {
  for (const Punctuation& p : kPunctuation) {
    if (p.character == c) return &p;
  }
  return nullptr;
}

}  // namespace

void TypeText(const char* text) {
  for (const char* c = text; *c != '\0'; ++c) {
    const unsigned char ch = static_cast<unsigned char>(*c);
    if (std::isdigit(ch)) {
      PressKey(static_cast<WORD>(ch));
    } else if (std::isupper(ch)) {
      PressKey(static_cast<WORD>(ch), {VK_SHIFT});
    } else if (std::islower(ch)) {
      PressKey(static_cast<WORD>(std::toupper(ch)));
    } else if (const Punctuation* key = PunctuationKey(*c)) {
      if (key->shift) {
        PressKey(key->key, {VK_SHIFT});
      } else {
        PressKey(key->key);
      }
    } else {
      ADD_FAILURE() << "TypeText takes digits, letters and path punctuation only, not '" << *c
                    << "'";
    }
  }
}

void TypeUnicode(std::wstring_view text) {
  for (wchar_t unit : text) {
    for (const bool up : {false, true}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = unit;
      input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      if (SendInput(1, &input, sizeof input) != 1) ADD_FAILURE() << "SendInput refused a character";
    }
    PumpFor(kSettle);
  }
}

void WarmUpWinAltChords() {
  PressKey(VK_F24, {VK_LWIN, VK_MENU});
  PumpFor(100);
}

void MovePointer(POINT to) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Normalised(to.x, width),
            Normalised(to.y, height));
  if (!WaitUntil([to] { return PointerAt(to); }, 1000)) {
    POINT now{};
    GetCursorPos(&now);
    ADD_FAILURE() << "pointer at (" << now.x << ", " << now.y << "), not at (" << to.x << ", "
                  << to.y << ")";
  }
  PumpFor(kSettle);
}

void PressLeft(POINT at) {
  MovePointer(at);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  PumpFor(kSettle);
}

void ReleaseLeft() {
  SendMouse(MOUSEEVENTF_LEFTUP);
  PumpFor(kSettle);
}

void ClickAt(POINT at) {
  PressLeft(at);
  ReleaseLeft();
  PumpFor(kSettle);
}

void RightClickAt(POINT at) {
  MovePointer(at);
  SendMouse(MOUSEEVENTF_RIGHTDOWN);
  PumpFor(kSettle);
  SendMouse(MOUSEEVENTF_RIGHTUP);
  PumpFor(kSettle);
}

void ClicksThenKeyAtOnce(std::initializer_list<POINT> clicks, WORD key,
                         std::initializer_list<WORD> modifiers) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  const auto send = [](std::vector<INPUT> inputs) {
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent != inputs.size())
      ADD_FAILURE() << "SendInput took " << sent << " of " << inputs.size();
  };
  for (POINT at : clicks) {
    // Under Wine a button takes the pointer's place when it is handled, not
    // when it was sent, and the pointer moves as the driver's own queue is
    // read: the hand is at the place before it presses, and no more waited.
    for (int attempt = 0; attempt < 5 && !PointerAt(at); ++attempt) {
      // Now and then a move is not taken: the pointer is put there instead.
      if (attempt < 2) {
        send({MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Normalised(at.x, width),
                         Normalised(at.y, height))});
      } else {
        SetCursorPos(at.x, at.y);
      }
      const ULONGLONG until = GetTickCount64() + 400;
      while (!PointerAt(at) && GetTickCount64() < until) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
      }
    }
    if (!PointerAt(at)) ADD_FAILURE() << "pointer not at (" << at.x << ", " << at.y << ")";
    send({MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
  }
  std::vector<INPUT> keys;
  for (WORD modifier : modifiers) keys.push_back(KeyInput(modifier, false));
  keys.push_back(KeyInput(key, false));
  keys.push_back(KeyInput(key, true));
  for (auto it = modifiers.end(); it != modifiers.begin();) keys.push_back(KeyInput(*--it, true));
  send(std::move(keys));
}

void DragBy(POINT from, int dx, int dy, int steps) {
  if (steps < 1) steps = 1;
  PressLeft(from);
  PumpFor(100);
  for (int i = 1; i <= steps; ++i) {
    MovePointer({from.x + dx * i / steps, from.y + dy * i / steps});
    PumpFor(20);
  }
  PumpFor(50);
  ReleaseLeft();
  PumpFor(100);
}

}  // namespace quorvel::e2e
