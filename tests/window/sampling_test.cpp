// The sampling tick: pointer, pixel and every readout, called directly and
// through the timer.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/window_services.h"
#include "support/window_test_support.h"
#include "window/handlers/handlers.h"

namespace quorvel::testing {
namespace {

using Sampling = LoadedWindowTest;

std::string Text(const Label& label) { return WindowText(label.Handle()); }

constexpr RECT kPatchPlace{40, 40, 240, 200};
constexpr RECT kOtherPatchPlace{300, 40, 500, 200};

void PointAt(const ColourPatch& patch) {
  const POINT centre = patch.Centre();
  SetCursorPos(centre.x, centre.y);
}

TEST_F(Sampling, TickShowsThePointerAndThePixelInEveryNotation) {
  struct Case {
    int red, green, blue;
    const char* html;
    const char* value;
  };
  const Case cases[] = {
      {255, 0, 0, "#FF0000", "255"},
      {18, 52, 86, "#123456", "5649426"},
      {12, 34, 56, "#0C2238", "3678732"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    ColourPatch patch(RGB(c.red, c.green, c.blue), kPatchPlace);
    PointAt(patch);
    POINT pointer;
    GetCursorPos(&pointer);

    时钟1_周期事件();

    EXPECT_EQ(Text(form().标签11), std::to_string(pointer.x));
    EXPECT_EQ(Text(form().标签15), std::to_string(pointer.y));
    EXPECT_EQ(Text(form().标签12), std::to_string(c.red));
    EXPECT_EQ(Text(form().标签13), std::to_string(c.green));
    EXPECT_EQ(Text(form().标签14), std::to_string(c.blue));
    EXPECT_EQ(Text(form().标签16), c.html);
    EXPECT_EQ(Text(form().标签18), c.value);
    EXPECT_EQ(form().颜色选择器2.Colour(), std::stoi(c.value));
  }
}

COLORREF WINAPI FailingPixelRead(HDC, int, int) { return CLR_INVALID; }

TEST_F(Sampling, FailedPixelReadShowsWhite) {
  struct RestoreReader {
    ~RestoreReader() { SetPixelReaderForTesting(nullptr); }
  } restore;
  SetPixelReaderForTesting(&FailingPixelRead);
  时钟1_周期事件();
  for (Label* channel : {&form().标签12, &form().标签13, &form().标签14}) {
    EXPECT_EQ(Text(*channel), "255");
  }
  EXPECT_EQ(Text(form().标签16), "#FFFFFF");
  EXPECT_EQ(Text(form().标签18), "16777215");
  EXPECT_EQ(form().颜色选择器2.Colour(), 16777215);
}

// Records, in order, which readout a tick writes: each label's WM_SETTEXT and
// the swatch's repaint.
class WriteLog {
 public:
  explicit WriteLog(MainForm& form) {
    const std::pair<HWND, const char*> watched[] = {
        {form.标签11.Handle(), "11"}, {form.标签12.Handle(), "12"}, {form.标签13.Handle(), "13"},
        {form.标签14.Handle(), "14"}, {form.标签15.Handle(), "15"}, {form.标签16.Handle(), "16"},
        {form.标签18.Handle(), "18"}, {form.颜色选择器2.Handle(), "swatch"}};
    for (const auto& [handle, name] : watched) {
      SetWindowSubclass(handle, &WriteLog::Subclass, reinterpret_cast<UINT_PTR>(name),
                        reinterpret_cast<DWORD_PTR>(this));
      watched_.push_back({handle, name});
    }
  }
  ~WriteLog() {
    for (const auto& [handle, name] : watched_) {
      RemoveWindowSubclass(handle, &WriteLog::Subclass, reinterpret_cast<UINT_PTR>(name));
    }
  }
  WriteLog(const WriteLog&) = delete;
  WriteLog& operator=(const WriteLog&) = delete;
  const std::vector<std::string>& Writes() const { return writes_; }

 private:
  static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                   DWORD_PTR self) {
    const std::string name = reinterpret_cast<const char*>(id);
    if ((message == WM_SETTEXT && name != "swatch") || (message == WM_PAINT && name == "swatch")) {
      reinterpret_cast<WriteLog*>(self)->writes_.push_back(name);
    }
    return DefSubclassProc(window, message, wParam, lParam);
  }

  std::vector<std::pair<HWND, const char*>> watched_;
  std::vector<std::string> writes_;
};

TEST_F(Sampling, TickWritesTheReadoutsInItsOrderAndNothingElse) {
  ShowLoadedWindow();
  ColourPatch patch(RGB(18, 52, 86), kPatchPlace);
  PointAt(patch);
  PumpMessagesFor(20);
  WriteLog log(form());
  时钟1_周期事件();
  EXPECT_EQ(log.Writes(), (std::vector<std::string>{"11", "15", "12", "13", "14", "16", "swatch", "18"}));
}

TEST_F(Sampling, TheWindowsOwnKeyColourIsSampledLikeAnyOther) {
  ShowLoadedWindow();
  struct Case {
    int red, green, blue;
    const char* html;
    const char* value;
  };
  // 252, 2, 251 is the colour the window's layered key makes see-through.
  for (const Case& c : {Case{252, 2, 251, "#FC02FB", "16450300"}, Case{252, 2, 250, "#FC02FA", "16384764"}}) {
    SCOPED_TRACE(c.html);
    ColourPatch patch(RGB(c.red, c.green, c.blue), kPatchPlace);
    PointAt(patch);
    时钟1_周期事件();
    EXPECT_EQ(Text(form().标签12), std::to_string(c.red));
    EXPECT_EQ(Text(form().标签13), std::to_string(c.green));
    EXPECT_EQ(Text(form().标签14), std::to_string(c.blue));
    EXPECT_EQ(Text(form().标签16), c.html);
    EXPECT_EQ(Text(form().标签18), c.value);
    EXPECT_EQ(form().颜色选择器2.Colour(), std::stoi(c.value));
  }
}

TEST_F(Sampling, TickLeavesTheTypedTextsAlone) {
  SetWindowTextW(form().编辑框1.Handle(), L"12");
  SetWindowTextW(form().编辑框2.Handle(), L"ab");
  ColourPatch patch(RGB(255, 0, 0), kPatchPlace);
  PointAt(patch);
  时钟1_周期事件();
  ASSERT_EQ(Text(form().标签16), "#FF0000");
  EXPECT_EQ(form().编辑框1.Text(), "12");
  EXPECT_EQ(form().编辑框2.Text(), "ab");
  EXPECT_EQ(form().编辑框3.Text(), "");
}

TEST_F(Sampling, TimerTicksMakeTheReadoutsFollowThePointer) {
  ShowLoadedWindow();
  ColourPatch first(RGB(18, 52, 86), kPatchPlace);
  ColourPatch second(RGB(12, 34, 56), kOtherPatchPlace);
  PointAt(first);
  form().时钟1.SetPeriod(50);
  EXPECT_TRUE(PumpUntil([&] { return Text(form().标签16) == "#123456"; }));
  PointAt(second);
  EXPECT_TRUE(PumpUntil([&] { return Text(form().标签16) == "#0C2238"; }));
  EXPECT_EQ(Text(form().标签11), std::to_string(second.Centre().x));

  // Stopped, the readouts keep the last sample.
  form().时钟1.SetPeriod(0);
  PumpMessagesFor(20);
  PointAt(first);
  PumpMessagesFor(200);
  EXPECT_EQ(Text(form().标签16), "#0C2238");
  EXPECT_EQ(Text(form().标签18), "3678732");
}

TEST_F(Sampling, TicksContinueWhileTheWindowIsMinimised) {
  ShowLoadedWindow();
  ShowWindow(form().window.Handle(), SW_MINIMIZE);
  PumpMessagesFor(50);
  ASSERT_TRUE(IsIconic(form().window.Handle()));
  ColourPatch patch(RGB(255, 0, 0), kPatchPlace);
  PointAt(patch);
  form().时钟1.SetPeriod(20);
  EXPECT_TRUE(PumpUntil([&] { return Text(form().标签16) == "#FF0000"; }));
  form().标签11.SetCaption("marker");
  EXPECT_TRUE(PumpUntil([&] { return Text(form().标签11) != "marker"; }));
  form().时钟1.SetPeriod(0);
}

TEST_F(Sampling, ThousandsOfTicksKeepTheGdiAndUserObjectCounts) {
  ShowLoadedWindow();
  ColourPatch patch(RGB(18, 52, 86), kPatchPlace);
  PointAt(patch);

  // The counters must see an object come and go, or the check below is empty.
  const DWORD gdiBefore = GdiObjectCount();
  HBRUSH probe = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_EQ(GdiObjectCount(), gdiBefore + 1);
  DeleteObject(probe);
  ASSERT_EQ(GdiObjectCount(), gdiBefore);
  ASSERT_GT(UserObjectCount(), 0u);

  auto run = [](int ticks) {
    for (int i = 1; i <= ticks; ++i) {
      时钟1_周期事件();
      if (i % 50 == 0) PumpMessagesFor(1);
    }
    PumpMessagesFor(20);
  };
  run(100);  // warm-up: caches of fonts and brushes fill here
  const DWORD gdi = GdiObjectCount();
  const DWORD user = UserObjectCount();
  run(3000);
  ASSERT_EQ(Text(form().标签16), "#123456");
  EXPECT_EQ(GdiObjectCount(), gdi);
  EXPECT_EQ(UserObjectCount(), user);
}

}  // namespace
}  // namespace quorvel::testing
