// The window made for the display's DPI: run at 96 DPI with the window suite,
// and again in prefixes set to 120, 144 and 192 DPI. Every length is the
// 96-DPI definition scaled with MulDiv's rounding.
#include <windows.h>

#include <cstdio>
#include <string>

#include "dpi_support.h"
#include "platform/dpi_services.h"
#include "support/window_test_support.h"
#include "window/clipboard/notice.h"
#include "window/controls/palette_popup.h"
#include "window/controls/window_scale.h"
#include "window/definition/notice_layout.h"
#include "window/definition/scaling.h"
#include "window/handlers/handlers.h"
#include "window/picker/picker_support.h"

namespace quorvel::testing {
namespace {

std::string Describe(const RECT& r) {
  char text[96];
  std::snprintf(text, sizeof text, "(%ld, %ld)-(%ld, %ld) %ldx%ld", r.left, r.top, r.right,
                r.bottom, r.right - r.left, r.bottom - r.top);
  return text;
}

RECT Expected(const ScaledPlace& p) { return {p.left, p.top, p.left + p.width, p.top + p.height}; }

bool Near(COLORREF a, COLORREF b) {
  auto close = [](int x, int y) { return x - y <= 8 && y - x <= 8; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) &&
         close(GetBValue(a), GetBValue(b));
}

// The font a control is drawn with: the one it was given, or for a label the
// cache's, which its painting selects.
HFONT FontOf(const Control& control) {
  if (auto font = reinterpret_cast<HFONT>(SendMessageW(control.Handle(), WM_GETFONT, 0, 0)))
    return font;
  return Form().scale.FontFor(control.Definition().font);
}

using DpiStartup = LoadedWindowTest;
using DpiLayout = LoadedWindowTest;
using DpiSampling = LoadedWindowTest;

TEST_F(DpiStartup, WindowOpensCentredAtItsDefinedOuterSizeScaled) {
  const int dpi = ExpectedDpi();
  HWND window = form().window.Handle();
  ASSERT_EQ(static_cast<int>(WindowDpi(window)), dpi)
      << "the prefix is not at the DPI the suite names";
  EXPECT_EQ(form().scale.Dpi(), dpi);

  const ScaledPlace size = ScalePlace(form().definition, dpi);
  const RECT centred{(GetSystemMetrics(SM_CXSCREEN) - size.width) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - size.height) / 2, 0, 0};
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    if (shown) ShowLoadedWindow();
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, centred.left);
    EXPECT_EQ(outer.top, centred.top);
    EXPECT_EQ(outer.right - outer.left, size.width);
    EXPECT_EQ(outer.bottom - outer.top, size.height);
  }
}

TEST_F(DpiLayout, EveryControlHasItsDefinedRectangleAndFontScaled) {
  const int dpi = ExpectedDpi();
  ASSERT_EQ(form().scale.Dpi(), dpi);
  ShowLoadedWindow();
  for (const Control* control : form().controls) {
    const ControlDefinition& definition = control->Definition();
    SCOPED_TRACE(definition.name);
    EXPECT_EQ(Describe(PlaceInParent(control->Handle())),
              Describe(Expected(ScalePlace(definition, dpi))));
    if (definition.font == nullptr) continue;
    LOGFONTW font{};
    ASSERT_EQ(GetObjectW(FontOf(*control), sizeof font, &font), static_cast<int>(sizeof font));
    EXPECT_EQ(font.lfHeight, ScaleFontHeight(*definition.font, dpi));
    EXPECT_EQ(font.lfWeight, definition.font->weight);
  }

  RECT outer;
  GetWindowRect(form().window.Handle(), &outer);
  std::printf("[ dpi %d ] window %s, label16 %s\n", dpi, Describe(outer).c_str(),
              Describe(PlaceInParent(form().标签16.Handle())).c_str());
  EXPECT_TRUE(SaveScreenPart("dpi-" + std::to_string(dpi), outer));
}

// The copy notice is drawn for the DPI of the monitor it stands on: its
// swatch's square where the scaled layout puts it, its text in a scaled font.
TEST_F(DpiLayout, NoticeIsDrawnAtTheScale) {
  const int dpi = ExpectedDpi();
  ShowLoadedWindow();
  ShowNotice("已复制 #0C2238", PackRgb(12, 34, 56));
  // Long enough for the main window's activation to settle and the notice to stay above it.
  PumpMessagesFor(400);
  HWND notice = NoticeWindow();
  ASSERT_NE(notice, nullptr);
  RECT place;
  GetWindowRect(notice, &place);
  const notice::Metrics m = notice::MetricsFor(dpi);
  const notice::Rect square =
      notice::SwatchRect(m, {place.right - place.left, place.bottom - place.top});
  EXPECT_EQ(square.right - square.left, ScaleLength(16, dpi));
  EXPECT_GE(place.bottom - place.top, ScaleLength(16, dpi) + 2 * (m.frame + m.padding));
  const COLORREF colour = RGB(12, 34, 56);
  const int middleY = place.top + (square.top + square.bottom) / 2;
  // Inside its frame the square is the colour, its frame and what is around it not.
  EXPECT_TRUE(Near(ScreenPixel({place.left + square.left + m.frame, middleY}), colour));
  EXPECT_TRUE(Near(ScreenPixel({place.left + square.right - 1 - m.frame, middleY}), colour));
  EXPECT_FALSE(Near(ScreenPixel({place.left + square.left + m.frame - 1, middleY}), colour));
  EXPECT_FALSE(Near(ScreenPixel({place.left + square.right - m.frame, middleY}), colour));
  // The text's height follows the font's, scaled.
  EXPECT_LE(place.bottom - place.top, 2 * (m.frame + m.padding) + 2 * m.fontHeight);
  SaveScreenPart("notice-" + std::to_string(dpi), place);
  HideNotice();
}

TEST_F(DpiLayout, SwatchArrowIsDrawnAtTheScale) {
  const int dpi = ExpectedDpi();
  ShowLoadedWindow();
  HWND swatch = form().颜色选择器2.Handle();
  RECT client;
  GetClientRect(swatch, &client);
  MapWindowPoints(swatch, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const int edge = 2 * ScaleLength(1, dpi);
  const int arrowLeft = client.right - edge - ScaleLength(16, dpi);
  const int middleY = (client.top + client.bottom) / 2;
  const COLORREF swatchColour = RGB(0, 128, 128);
  // The swatch's colour runs up to the arrow, whose raised edge starts there.
  EXPECT_TRUE(Near(ScreenPixel({arrowLeft - 1, middleY}), swatchColour));
  EXPECT_FALSE(Near(ScreenPixel({arrowLeft, middleY}), swatchColour));
  // The arrow's top row is 2 * 3 + 1 scaled pixels of text colour.
  const int middleX = (arrowLeft + client.right - edge) / 2;
  const int top = middleY - ScaleLength(1, dpi);
  int run = 0;
  for (int x = arrowLeft; x < client.right; ++x) {
    run += Near(ScreenPixel({x, top}), GetSysColor(COLOR_BTNTEXT)) ? 1 : 0;
  }
  EXPECT_EQ(run, 2 * ScaleLength(3, dpi) + 1);
  EXPECT_TRUE(Near(ScreenPixel({middleX, top + ScaleLength(3, dpi)}), GetSysColor(COLOR_BTNTEXT)));
}

TEST_F(DpiLayout, DropDownCellsAreScaledAndItOpensUnderTheSwatch) {
  const int dpi = ExpectedDpi();
  ShowLoadedWindow();
  const PaletteLayout layout = MakePaletteLayout(form().scale);
  EXPECT_EQ(layout.cell, ScaleLength(kPaletteCellSize, dpi));
  const RECT first = layout.Cell(0);
  const RECT last = layout.Cell(kPaletteCellCount - 1);
  EXPECT_EQ(first.right - first.left, ScaleLength(kPaletteCellSize, dpi));
  EXPECT_EQ(last.left - first.left, (kPaletteCellCount - 1) % kPaletteColumns * layout.cell);
  EXPECT_EQ(last.top - first.top, (kPaletteCellCount - 1) / kPaletteColumns * layout.cell);
  EXPECT_GE(layout.Button().top, last.bottom);

  RECT swatch;
  GetWindowRect(form().颜色选择器2.Handle(), &swatch);
  RECT popup{};
  int ticks = 0;
  EXPECT_TRUE(DropDownScript::Run({[&] {
                                     GetWindowRect(FindPalettePopup(), &popup);
                                     return true;
                                   },
                                   [&] { return ++ticks > 3; },  // painted meanwhile
                                   [&] {
                                     RECT outer;
                                     RECT both;
                                     GetWindowRect(form().window.Handle(), &outer);
                                     UnionRect(&both, &outer, &popup);
                                     SaveScreenPart("dpi-" + std::to_string(dpi) + "-drop-down",
                                                    both);
                                     PostKey(VK_ESCAPE);
                                     return true;
                                   }}));
  const SIZE size = layout.Size();
  EXPECT_EQ(popup.left, swatch.left);
  EXPECT_EQ(popup.top, swatch.bottom);
  EXPECT_EQ(popup.right - popup.left, size.cx);
  EXPECT_EQ(popup.bottom - popup.top, size.cy);
}

TEST_F(DpiSampling, TheReadoutsAreThePhysicalPixelUnderThePointer) {
  ShowLoadedWindow();
  // Two patches side by side: the pixel on either side of the seam is its own.
  ColourPatch left(RGB(18, 52, 86), {40, 500, 140, 560});
  ColourPatch right(RGB(200, 30, 60), {140, 500, 240, 560});
  struct Case {
    POINT at;
    const char* html;
  };
  for (const Case& c : {Case{{139, 530}, "#123456"}, Case{{140, 530}, "#C81E3C"},
                        Case{{40, 500}, "#123456"}, Case{{239, 559}, "#C81E3C"}}) {
    SCOPED_TRACE(c.html);
    SetCursorPos(c.at.x, c.at.y);
    时钟1_周期事件();
    EXPECT_EQ(WindowText(form().标签11.Handle()), std::to_string(c.at.x));
    EXPECT_EQ(WindowText(form().标签15.Handle()), std::to_string(c.at.y));
    EXPECT_EQ(WindowText(form().标签16.Handle()), c.html);
  }
}

}  // namespace
}  // namespace quorvel::testing
