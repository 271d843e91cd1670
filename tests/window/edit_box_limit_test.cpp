// The edit boxes' limit of three code page 936 bytes, whichever way text gets
// in: typed, pasted, sent as a character or a replacement, or set from outside.
#include <windows.h>

#include <imm.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/window_test_support.h"

namespace quorvel::testing {
namespace {

class EditBoxLimit : public LoadedWindowTest {
 protected:
  HWND Box() { return form().编辑框1.Handle(); }
  // Starts from a known text with the caret (or selection) where given.
  void Start(const wchar_t* text, int selStart, int selEnd) {
    SetWindowTextW(Box(), text);
    SendMessageW(Box(), EM_SETSEL, selStart, selEnd);
  }
};

// The clipboard holds the given UTF-16 units (NULs included) as text, or is
// empty, or holds only something that is not text.
enum class Clip { Text, Empty, NotText };

bool PutOnClipboard(Clip kind, const std::wstring& units) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  bool ok = true;
  if (kind != Clip::Empty) {
    const std::size_t bytes = (units.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (auto* data = static_cast<wchar_t*>(GlobalLock(memory))) {
      std::memcpy(data, units.c_str(), bytes);
      GlobalUnlock(memory);
    }
    const UINT format =
        kind == Clip::Text ? CF_UNICODETEXT : RegisterClipboardFormatW(L"QuorvelTestData");
    ok = SetClipboardData(format, memory) != nullptr;
  }
  CloseClipboard();
  return ok;
}

TEST_F(EditBoxLimit, PasteTakesOnlyWhatFitsOfAnyClipboard) {
  struct Case {
    const char* what;
    Clip kind;
    std::wstring clip;
    const wchar_t* before;
    int selStart, selEnd;
    const char* after;
  };
  const std::wstring digit = L"\xFF11";  // full-width 1, two bytes
  const Case cases[] = {
      {"a million digits", Clip::Text, std::wstring(1000000, L'7'), L"", 0, 0, "777"},
      {"a million full-width digits", Clip::Text, std::wstring(1000000, L'\xFF11'), L"", 0, 0,
       "\xA3\xB1"},
      {"a full-width digit after two bytes", Clip::Text, digit + digit, L"12", 2, 2, "12"},
      {"into the middle", Clip::Text, L"9999", L"25", 1, 1, "295"},
      {"over a selection", Clip::Text, L"4" + digit + L"8", L"255", 0, 3, "4\xA3\xB1"},
      {"up to the line break", Clip::Text, L"1\r\n234", L"", 0, 0, "1"},
      {"up to a NUL", Clip::Text,
       std::wstring(L"8\0"
                    L"99",
                    4),
       L"", 0, 0, "8"},
      {"control characters count as bytes", Clip::Text, L"\x01\x02\x03\x04", L"", 0, 0,
       "\x01\x02\x03"},
      {"empty text", Clip::Text, L"", L"12", 2, 2, "12"},
      {"empty clipboard", Clip::Empty, L"", L"12", 2, 2, "12"},
      {"no text on the clipboard", Clip::NotText, L"55", L"12", 2, 2, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(PutOnClipboard(c.kind, c.clip));
    Start(c.before, c.selStart, c.selEnd);
    SendMessageW(Box(), WM_PASTE, 0, 0);
    EXPECT_EQ(form().编辑框1.Text(), c.after);
  }
  PutOnClipboard(Clip::Empty, L"");
}

// Each way a character or a text can reach the box, with what it offers.
enum class Path { Char, UniChar, ImeChar, ImeResult, ReplaceSel, SetText };

void Send(HWND box, Path path, const std::wstring& text) {
  switch (path) {
    case Path::Char:
      for (wchar_t ch : text) SendMessageW(box, WM_CHAR, ch, 1);
      break;
    case Path::ImeChar:
      // The default handling turns each into a posted WM_CHAR.
      for (wchar_t ch : text) {
        SendMessageW(box, WM_IME_CHAR, ch, 1);
        PumpMessagesFor(0);
      }
      break;
    case Path::UniChar:
      for (std::size_t i = 0; i < text.size(); ++i) {
        UINT32 point = text[i];
        if (IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size()) {
          point = 0x10000 + ((text[i] - 0xD800u) << 10) + (text[i + 1] - 0xDC00u);
          ++i;
        }
        SendMessageW(box, WM_UNICHAR, point, 1);
      }
      break;
    case Path::ImeResult:
      // A word composed in the input method and then finished: the control
      // takes the result string itself, no character message comes.
      if (HIMC context = ImmGetContext(box)) {
        ImmSetOpenStatus(context, TRUE);
        ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t*>(text.c_str()),
                                 static_cast<DWORD>(text.size() * sizeof(wchar_t)), nullptr, 0);
        ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
        ImmReleaseContext(box, context);
      }
      PumpMessagesFor(0);
      break;
    case Path::ReplaceSel:
      SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
      break;
    case Path::SetText:
      SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
      break;
  }
}

TEST_F(EditBoxLimit, EveryWayInStopsAtThreeBytesAndAWholeCharacter) {
  ShowLoadedWindow();
  SetFocus(Box());  // the input method works on the focused box
  struct Case {
    const wchar_t* text;
    const char* after;
  };
  // From an empty box; every path must end the same way.
  const Case cases[] = {
      {L"\xFF11\xFF12\xFF13", "\xA3\xB1"},  // three full-width digits: one fits
      {L"12\xFF13", "12"},                  // never the first half of the third
      {L"2559", "255"},
      {L"a\xFF11", "a\xA3\xB1"},
      {L"\xFF11"
       L"5"
       L"6",
       "\xA3\xB1"
       "5"},
  };
  const std::pair<Path, const char*> paths[] = {{Path::Char, "WM_CHAR"},
                                                {Path::UniChar, "WM_UNICHAR"},
                                                {Path::ImeChar, "WM_IME_CHAR"},
                                                {Path::ImeResult, "input method result"},
                                                {Path::ReplaceSel, "EM_REPLACESEL"},
                                                {Path::SetText, "WM_SETTEXT"}};
  for (const auto& [path, name] : paths) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << name << " case " << (&c - cases));
      Start(L"", 0, 0);
      Send(Box(), path, c.text);
      EXPECT_EQ(form().编辑框1.Text(), c.after);
      EXPECT_EQ(WindowText(Box()), c.after);
    }
  }
}

TEST_F(EditBoxLimit, TextSetFromOutsideIsCutOnceNotCharacterByCharacter) {
  const std::wstring huge(1000000, L'\xFF11');
  SendMessageW(Box(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(huge.c_str()));
  EXPECT_EQ(form().编辑框1.Text(), "\xA3\xB1");
  // A replacement keeps what lies either side of the selection and cuts only
  // what is put in.
  Start(L"25", 1, 1);
  SendMessageW(Box(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(huge.c_str()));
  EXPECT_EQ(form().编辑框1.Text(), "25");
  Start(L"25", 1, 1);
  SendMessageW(Box(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"0123"));
  EXPECT_EQ(form().编辑框1.Text(), "205");
}

}  // namespace
}  // namespace quorvel::testing
