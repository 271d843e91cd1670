// Typed red, green and blue applied with 按钮1: what the swatch and the
// readouts show, in which order they are written, and the sampling gate.
#include <windows.h>

#include <string>
#include <vector>

#include "window/picker/picker_support.h"

namespace quorvel::testing {
namespace {

class ManualColour : public LoadedWindowTest {
 protected:
  void SetUp() override {
    LoadedWindowTest::SetUp();
    ShowLoadedWindow();
  }

  void Type(const wchar_t* red, const wchar_t* green, const wchar_t* blue) {
    SetWindowTextW(form().编辑框1.Handle(), red);
    SetWindowTextW(form().编辑框2.Handle(), green);
    SetWindowTextW(form().编辑框3.Handle(), blue);
  }
  void ClickApply() { SendMessageW(form().按钮1.Handle(), BM_CLICK, 0, 0); }
  std::string Shown(const Label& label) { return WindowText(label.Handle()); }
};

TEST_F(ManualColour, TypedChannelsFillSwatchAndReadoutsFromWhatTheSwatchHolds) {
  struct Case {
    const wchar_t *red, *green, *blue;
    ColorValue swatch;
    const char *value, *r, *g, *b, *html;
  };
  const Case cases[] = {
      {L"255", L"0", L"0", 255, "255", "255", "0", "0", "#FF0000"},
      // Out of range: the low byte of each channel, while the boxes keep what was typed.
      {L"300", L"-1", L"256", 65324, "65324", "44", "255", "0", "#2CFF00"},
      {L"", L"", L"", 0, "0", "0", "0", "0", "#000000"},
      {L"12a", L"", L"", 12, "12", "12", "0", "0", "#0C0000"},
      // A full-width digit reads as its digit, whatever the system's code page.
      {L"\xFF11"
       L"2",
       L"0", L"1", 12 + 65536, "65548", "12", "0", "1", "#0C0001"},
      {L"0", L"128", L"128", 8421376, "8421376", "0", "128", "128", "#008080"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.red)) + " " +
                 ::testing::PrintToString(std::wstring(c.green)) + " " +
                 ::testing::PrintToString(std::wstring(c.blue)));
    Type(c.red, c.green, c.blue);
    ClickApply();
    EXPECT_EQ(form().颜色选择器2.Colour(), c.swatch);
    EXPECT_EQ(Shown(form().标签18), c.value);
    EXPECT_EQ(Shown(form().标签12), c.r);
    EXPECT_EQ(Shown(form().标签13), c.g);
    EXPECT_EQ(Shown(form().标签14), c.b);
    EXPECT_EQ(Shown(form().标签16), c.html);
    wchar_t typed[8] = {};
    GetWindowTextW(form().编辑框1.Handle(), typed, 8);
    EXPECT_EQ(std::wstring(typed), c.red);
    GetWindowTextW(form().编辑框2.Handle(), typed, 8);
    EXPECT_EQ(std::wstring(typed), c.green);
  }
}

TEST_F(ManualColour, WritesValueThenChannelsThenHtmlAndLeavesThePointerReadouts) {
  ReadoutLog log(form());
  Type(L"1", L"2", L"3");
  ClickApply();
  EXPECT_EQ(log.Writes(), (std::vector<std::string>{"18", "12", "13", "14", "16"}));
}

TEST_F(ManualColour, DoesNothingWhileSamplingRuns) {
  // A period long enough that no tick comes during the test.
  form().时钟1.SetPeriod(1000000);
  Type(L"255", L"255", L"255");
  form().标签18.SetCaption("before");
  ReadoutLog log(form());
  ClickApply();
  EXPECT_TRUE(log.Writes().empty());
  EXPECT_EQ(form().颜色选择器2.Colour(), 8421376);
  EXPECT_EQ(Shown(form().标签18), "before");

  // Stopped again, the same click applies.
  form().时钟1.SetPeriod(0);
  ClickApply();
  EXPECT_EQ(form().颜色选择器2.Colour(), 16777215);
  EXPECT_EQ(log.CountOf("18"), 1);
}

}  // namespace
}  // namespace quorvel::testing
