// Typed colours, the swatch's drop-down and the home page button as the user
// drives them, checked from outside the program.
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <string>

#include "support/app_process.h"
#include "support/desktop.h"
#include "support/user_input.h"
#include "window/class_names.h"
#include "window/definition/palette.h"

namespace quorvel::e2e {
namespace {

struct Readouts {
  std::string value, red, green, blue, html;
  bool operator==(const Readouts&) const = default;
};

void PrintTo(const Readouts& r, std::ostream* out) {
  *out << "{" << r.value << ", " << r.red << ", " << r.green << ", " << r.blue << ", " << r.html
       << "}";
}

bool Near(COLORREF a, COLORREF b) { return ColoursNear(a, b, 8); }

class Picker : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.Started());
    ASSERT_TRUE(app.Activate());
  }

  Readouts Shown() const {
    return {app.Text("标签18"), app.Text("标签12"), app.Text("标签13"), app.Text("标签14"),
            app.Text("标签16")};
  }
  bool Shows(const Readouts& expected) const {
    return WaitUntil([&] { return Shown() == expected; });
  }

  // Clears a box and types into it, as the user would.
  void TypeInto(const char* box, const char* text) {
    ClickAt(app.CentreOf(box));
    PressKey(VK_END);
    for (int i = 0; i < 3; ++i) PressKey(VK_BACK);
    TypeText(text);
  }

  void Apply(const char* red, const char* green, const char* blue) {
    TypeInto("编辑框1", red);
    TypeInto("编辑框2", green);
    TypeInto("编辑框3", blue);
    ClickAt(app.CentreOf("按钮1"));
  }

  // A point on the swatch's colour, left of its drop-down arrow.
  POINT SwatchPoint() const {
    const RECT swatch = app.ScreenRect("颜色选择器2");
    return {swatch.left + 20, (swatch.top + swatch.bottom) / 2};
  }

  static HWND Popup() {
    HWND popup = FindWindowW(kPalettePopupClass, nullptr);
    return popup != nullptr && IsWindowVisible(popup) ? popup : nullptr;
  }

  HWND OpenDropDown() {
    ClickAt(SwatchPoint());
    HWND popup = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (popup = Popup()) != nullptr; })) << "no drop-down";
    PumpFor(100);
    return popup;
  }

  static POINT CellCentre(HWND popup, int cell) {
    RECT place;
    GetWindowRect(popup, &place);
    const int origin = 2 * GetSystemMetrics(SM_CXEDGE);
    return {
        place.left + origin + (cell % kPaletteColumns) * kPaletteCellSize + kPaletteCellSize / 2,
        place.top + origin + (cell / kPaletteColumns) * kPaletteCellSize + kPaletteCellSize / 2};
  }

  bool PopupClosed() const {
    return WaitUntil([] { return Popup() == nullptr; });
  }

  // The program still answers and still takes typed colours.
  void ExpectStillWorking() {
    DWORD_PTR result = 0;
    EXPECT_NE(SendMessageTimeoutW(app.Main(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result), 0)
        << "the window stopped answering";
    EXPECT_TRUE(app.Running());
    Apply("1", "2", "3");
    EXPECT_TRUE(Shows({"197121", "1", "2", "3", "#010203"}))
        << app.Text("编辑框1") << "," << app.Text("编辑框2") << "," << app.Text("编辑框3") << " -> "
        << app.Text("标签18");
  }

  QuorvelProcess app;
};

TEST_F(Picker, TypedChannelsApplyWithTheButton) {
  struct Case {
    const char *red, *green, *blue;
    Readouts shown;
  };
  const Case cases[] = {
      {"", "", "", {"0", "0", "0", "0", "#000000"}},
      {"255", "0", "0", {"255", "255", "0", "0", "#FF0000"}},
      {"12a", "", "", {"12", "12", "0", "0", "#0C0000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.red) + "/" + c.green + "/" + c.blue);
    Apply(c.red, c.green, c.blue);
    EXPECT_TRUE(Shows(c.shown)) << ::testing::PrintToString(Shown());
    EXPECT_EQ(app.Text("编辑框1"), c.red);
  }
  EXPECT_TRUE(Near(ScreenPixel(SwatchPoint()), RGB(12, 0, 0)));
  SaveScreenshot(ScenarioName());
}

TEST_F(Picker, ClickingACellChoosesItsColour) {
  Apply("255", "0", "0");
  ASSERT_TRUE(Shows({"255", "255", "0", "0", "#FF0000"}));
  HWND popup = OpenDropDown();
  ASSERT_NE(popup, nullptr);
  // Hovering over the cell shows its tooltip, and the swatch stays as it was.
  MovePointer(CellCentre(popup, 3));
  PumpFor(1200);
  const std::string shot = SaveScreenshot("picker-popup");
  EXPECT_FALSE(shot.empty());
  EXPECT_TRUE(Near(ScreenPixel(SwatchPoint()), RGB(255, 0, 0)));

  ClickAt(CellCentre(popup, 3));  // 深青
  EXPECT_TRUE(PopupClosed());
  EXPECT_TRUE(Shows({"8421376", "0", "128", "128", "#008080"}))
      << ::testing::PrintToString(Shown());
  EXPECT_TRUE(Near(ScreenPixel(SwatchPoint()), RGB(0, 128, 128)));
  SaveScreenshot(ScenarioName());
}

TEST_F(Picker, KeysChooseInTheDropDown) {
  HWND popup = OpenDropDown();
  ASSERT_NE(popup, nullptr);
  // From the marked 深青: right to 红褐, then down two rows to 嫩绿.
  PressKey(VK_RIGHT);
  PressKey(VK_DOWN);
  PressKey(VK_DOWN);
  PressKey(VK_RETURN);
  EXPECT_TRUE(PopupClosed());
  EXPECT_TRUE(Shows({"57472", "128", "224", "0", "#80E000"})) << ::testing::PrintToString(Shown());
}

TEST_F(Picker, CancelsLeaveEverythingAsItWas) {
  Apply("255", "0", "0");
  const Readouts red{"255", "255", "0", "0", "#FF0000"};
  ASSERT_TRUE(Shows(red));

  // Escape, after the highlight moved over another cell.
  HWND popup = OpenDropDown();
  ASSERT_NE(popup, nullptr);
  MovePointer(CellCentre(popup, 9));
  PressKey(VK_DOWN);
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(PopupClosed());
  EXPECT_TRUE(app.Running()) << "Escape closed the window instead of the drop-down";
  EXPECT_EQ(Shown(), red);
  EXPECT_TRUE(Near(ScreenPixel(SwatchPoint()), RGB(255, 0, 0)));

  // A click that ends outside the drop-down.
  popup = OpenDropDown();
  ASSERT_NE(popup, nullptr);
  const RECT window = app.WindowRect();
  ClickAt({window.right + 40, window.bottom + 40});
  EXPECT_TRUE(PopupClosed());
  EXPECT_EQ(Shown(), red);

  // Another program's window becomes the active one.
  popup = OpenDropDown();
  ASSERT_NE(popup, nullptr);
  {
    DriverWindow other({window.right + 10, window.top, window.right + 210, window.top + 150});
    SetForegroundWindow(other.Handle());
    EXPECT_TRUE(PopupClosed());
  }
  EXPECT_EQ(Shown(), red);
  ASSERT_TRUE(app.Activate());
  ExpectStillWorking();
}

TEST_F(Picker, ApplyDoesNothingWhileSamplingRuns) {
  TypeInto("编辑框1", "12");
  TypeInto("编辑框2", "34");
  TypeInto("编辑框3", "56");
  // One step up the frame-rate track: sampling at ten per second.
  const RECT thumb = app.ThumbRect("滑块条1");
  ClickAt({thumb.right + 60, (thumb.top + thumb.bottom) / 2});
  ASSERT_TRUE(WaitUntil([this] { return app.Text("标签10") == "10"; }));
  // The pointer is over the window, where the readouts hold what they showed.
  PumpFor(250);
  const std::string held = app.Text("标签16");

  ClickAt(app.CentreOf("按钮1"));
  // Never the typed colour, not even until the next tick.
  bool typedShown = false;
  const ULONGLONG end = GetTickCount64() + 800;
  while (GetTickCount64() < end) {
    typedShown = typedShown || app.Text("标签16") == "#0C2238" || app.Text("标签18") == "3678732";
    PumpFor(2);
  }
  EXPECT_FALSE(typedShown);
  EXPECT_EQ(app.Text("标签16"), held);
  SaveScreenshot(ScenarioName());
}

bool ProcessRuns(const wchar_t* name) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32W entry{sizeof entry};
  bool found = false;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
       more = Process32NextW(snapshot, &entry)) {
    found = CompareStringOrdinal(entry.szExeFile, -1, name, -1, TRUE) == CSTR_EQUAL;
  }
  CloseHandle(snapshot);
  return found;
}

// Points the system's opener of http addresses at a command that writes the
// address it is given into the registry, and puts the real opener back after.
class RecordingHttpOpener {
 public:
  RecordingHttpOpener() {
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, kCommandKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &command_, nullptr) != ERROR_SUCCESS) {
      command_ = nullptr;
      return;
    }
    wchar_t old[1024] = {};
    DWORD size = sizeof old;
    hadOld_ = RegQueryValueExW(command_, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(old),
                               &size) == ERROR_SUCCESS;
    old_ = old;
    const std::wstring recorder =
        L"C:\\windows\\system32\\reg.exe add HKCU\\Software\\QuorvelE2E /v opened /d \"%1\" /f";
    RegSetValueExW(command_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(recorder.c_str()),
                   static_cast<DWORD>((recorder.size() + 1) * sizeof(wchar_t)));
    Clear();
  }
  ~RecordingHttpOpener() {
    if (command_ == nullptr) return;
    if (hadOld_) {
      RegSetValueExW(command_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(old_.c_str()),
                     static_cast<DWORD>((old_.size() + 1) * sizeof(wchar_t)));
    } else {
      RegDeleteValueW(command_, nullptr);
    }
    RegCloseKey(command_);
    Clear();
  }
  RecordingHttpOpener(const RecordingHttpOpener&) = delete;
  RecordingHttpOpener& operator=(const RecordingHttpOpener&) = delete;

  bool Installed() const { return command_ != nullptr; }
  void Clear() { RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QuorvelE2E"); }
  // The address last handed to the opener, or empty.
  std::wstring Opened() const {
    wchar_t value[512] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\QuorvelE2E", L"opened", RRF_RT_REG_SZ, nullptr,
                     value, &size) != ERROR_SUCCESS) {
      return L"";
    }
    return value;
  }

 private:
  static constexpr const wchar_t* kCommandKey = L"http\\shell\\open\\command";
  HKEY command_ = nullptr;
  bool hadOld_ = false;
  std::wstring old_;
};

TEST_F(Picker, HomePageHandsItsAddressToTheSystemOnEveryClickAndTheWindowKeepsWorking) {
  RecordingHttpOpener opener;
  ASSERT_TRUE(opener.Installed());
  for (int click = 1; click <= 2; ++click) {
    SCOPED_TRACE(click);
    opener.Clear();
    ClickAt(app.CentreOf("按钮2"));
    EXPECT_TRUE(WaitUntil([&] { return !opener.Opened().empty(); }, 10000));
    EXPECT_EQ(opener.Opened(), L"http://www.quorvel.example:8064/");
    // The recorder is a console program; let its console come and go, and
    // bring the window back to the front, before the next click.
    EXPECT_TRUE(WaitUntil([] { return !ProcessRuns(L"reg.exe"); }, 10000));
    PumpFor(500);
    ASSERT_TRUE(app.Activate());
  }
  ASSERT_TRUE(app.Running());
  // No window of the program's own came up for it.
  int shown = 0;
  EnumThreadWindows(
      app.ThreadId(),
      [](HWND window, LPARAM count) -> BOOL {
        if (IsWindowVisible(window)) ++*reinterpret_cast<int*>(count);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  EXPECT_EQ(shown, 1);
  SaveScreenshot(ScenarioName());
  ASSERT_TRUE(app.Activate());
  ExpectStillWorking();
}

}  // namespace
}  // namespace quorvel::e2e
