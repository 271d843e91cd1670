// The palette window's swatch grid hosted in a plain window of the test: its
// layout at several DPIs, scrolling and painting a long list, its keys, the
// rename in place, dragging, the read-only mode and what screen readers see.
#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "colour/colour.h"
#include "platform/scoped_gdi.h"
#include "support/window_test_support.h"
#include "window/palette_window/swatch_grid.h"

namespace quorvel::testing {
namespace {

using Log = std::vector<std::string>;

std::string Number(std::size_t value) { return std::to_string(value); }

// Each event as a line; the selection changes apart, as the last one seen.
class Recorder : public SwatchGridEvents {
 public:
  // An empty optional becomes -1, so the starting value of -2 still means that nothing has been
  // reported yet.
  void SelectionChanged(std::optional<std::size_t> index) override {
    selection = index ? static_cast<int>(*index) : -1;
    ++selectionChanges;
  }
  void Activated(std::size_t index) override { log.push_back("Activated " + Number(index)); }
  void Renamed(std::size_t index, const std::wstring& name) override {
    log.push_back("Renamed " + Number(index));
    renamed = name;
  }
  void DeleteAsked(std::size_t index) override { log.push_back("DeleteAsked " + Number(index)); }
  void MoveAsked(std::size_t index, std::size_t to) override {
    log.push_back("MoveAsked " + Number(index) + " " + Number(to));
  }
  void DroppedOutside(std::size_t index, POINT screen) override {
    log.push_back("DroppedOutside " + Number(index));
    dropped = screen;
  }
  void CopyAsked(std::size_t index) override { log.push_back("CopyAsked " + Number(index)); }
  void PasteAsked() override { log.push_back("PasteAsked"); }
  void UndoAsked() override { log.push_back("UndoAsked"); }
  void InsertAsked() override { log.push_back("InsertAsked"); }
  void MenuAsked(std::optional<std::size_t> index, POINT screen) override {
    log.push_back("MenuAsked " + (index ? Number(*index) : std::string("none")));
    menuAt = screen;
  }

  // Returns the log and leaves it empty, so each expectation sees only the events since the last
  // Take.
  Log Take() { return std::exchange(log, {}); }

  Log log;
  int selection = -2;  // none reported yet
  int selectionChanges = 0;
  std::wstring renamed;
  POINT dropped{};
  POINT menuAt{};
};

// The host only gives the grid a parent and passes every message to the default handling.
LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

ColorValue ColourOf(std::size_t i) {
  // Gives each index a repeatable colour to compare with painted pixels. For example, i = 5 gives
  // (185, 455 % 256 = 199, 5 / 4 = 1).
  return PackRgb(static_cast<int>(i * 37 % 256), static_cast<int>(i * 91 % 256),
                 static_cast<int>(i / 4 % 256));
}

// Every third swatch is unnamed.
std::vector<SwatchItem> MakeItems(std::size_t count) {
  std::vector<SwatchItem> items;
  for (std::size_t i = 0; i < count; ++i) {
    // Indices 1, 4, 7 and so on are unnamed; the others are named, for example "颜色 2" at index 2.
    items.push_back({ColourOf(i), i % 3 == 1 ? std::wstring() : L"颜色 " + std::to_wstring(i)});
  }
  return items;
}

POINT Centre(const RECT& box) { return {(box.left + box.right) / 2, (box.top + box.bottom) / 2}; }

LPARAM PointParam(POINT at) { return MAKELPARAM(at.x, at.y); }

// The pixel at a client point of the window as shown on the screen.
COLORREF ShownPixel(HWND window, POINT at) {
  // Copies one screen pixel into a 32-bit DIB, whose memory holds blue, green, red and a pad byte.
  // Read as a little-endian uint32, that is 0x00RRGGBB, and it is reordered into a COLORREF. A
  // pure red pixel reads 0x00FF0000 and becomes RGB(255, 0, 0).
  const ScopedGetDC dc(window);
  MemoryBitmap copy = MemoryBitmap::DibSection32(dc.get(), 1, 1);
  BitBlt(copy.dc(), 0, 0, 1, 1, dc.get(), at.x, at.y, SRCCOPY);
  const std::uint32_t bgr = *static_cast<const std::uint32_t*>(copy.bits());
  return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
}

class SwatchGridTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  void SetUp() override {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW host{sizeof host};
    host.lpfnWndProc = &HostProcedure;
    host.hInstance = GetModuleHandleW(nullptr);
    host.lpszClassName = L"QuorvelSwatchGridTestHost";
    host.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    host.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    // A second registration in the same process fails. The class from the first registration stays
    // usable, so the result is not checked.
    RegisterClassExW(&host);
    RECT outer{0, 0, kWidth, kHeight};
    // Grows the rectangle so that the client area, not the outer frame, is 640 by 480.
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    // WS_EX_CONTROLPARENT lets IsDialogMessageW step into the host's children for Tab navigation.
    host_ = CreateWindowExW(WS_EX_CONTROLPARENT, L"QuorvelSwatchGridTestHost", L"grid test",
                            WS_OVERLAPPEDWINDOW, 0, 0, outer.right - outer.left,
                            outer.bottom - outer.top, nullptr, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
    ASSERT_NE(host_, nullptr);
    // The 96 is the starting DPI, and 收藏 is the name that screen readers read for the list.
    ASSERT_TRUE(grid_.Create(host_, 100, L"收藏", 96, &events_));
    // A button after the grid, for the Tab order.
    button_ = CreateWindowExW(0, WC_BUTTONW, L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0,
                              kHeight - 30, 80, 30, host_, reinterpret_cast<HMENU>(101),
                              GetModuleHandleW(nullptr), nullptr);
    // The grid fills the width and leaves the bottom 40 pixels free for the button at kHeight -
    // 30.
    MoveWindow(grid_.Window(), 0, 0, kWidth, kHeight - 40, TRUE);
    ShowWindow(host_, SW_SHOW);
    // The host is brought to the front and the grid is focused, so that posted keys reach it
    // through GetFocus and focus changes behave as they would for a user.
    SetForegroundWindow(host_);
    UpdateWindow(host_);
    SetFocus(grid_.Window());
    PumpMessagesFor(30);
  }

  void TearDown() override {
    if (host_ != nullptr) DestroyWindow(host_);
    PumpMessagesFor(10);
  }

  HWND grid() const { return grid_.Window(); }

  void Show(std::size_t count) {
    grid_.SetItems(MakeItems(count));
    PumpMessagesFor(10);
  }

  void Key(WPARAM key) {
    // The key-down lParam carries the scan code in bits 16 to 23 and a repeat count of 1. The
    // key-up also sets bits 30 and 31, for the previous state and the transition.
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), 0)) << 16;
    HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, scan | 1);
    PostMessageW(focus, WM_KEYUP, key, scan | 0xC0000001);
    PumpMessagesFor(20);
  }
  // A key with a modifier held in the thread's key state.
  void KeyWith(int modifier, WPARAM key) {
    // Sets the modifier's high bit in the thread's key state, so that GetKeyState in the grid sees
    // it held. The old state is restored after the key-down is handled and before the key-up is
    // posted.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE held[256];
    std::copy(std::begin(keys), std::end(keys), held);
    held[modifier] = 0x80;
    SetKeyboardState(held);
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), 0)) << 16;
    HWND focus = GetFocus();
    // F10 is a system key.
    PostMessageW(focus, key == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN, key, scan | 1);
    PumpMessagesFor(20);
    SetKeyboardState(keys);
    PostMessageW(focus, key == VK_F10 ? WM_SYSKEYUP : WM_KEYUP, key, scan | 0xC0000001);
    PumpMessagesFor(20);
  }
  void Type(const std::wstring& text) {
    HWND focus = GetFocus();
    // One WM_CHAR per UTF-16 unit, so a character beyond the basic plane arrives as two messages.
    for (const wchar_t unit : text) PostMessageW(focus, WM_CHAR, unit, 1);
    PumpMessagesFor(20);
  }

  // The columns of the grid, read from where its swatches are.
  int Columns() const {
    // Counts the swatches that share the first swatch's top. The result is never more than the
    // item count.
    int columns = 0;
    while (static_cast<std::size_t>(columns) < grid_.Items().size() &&
           grid_.SwatchRect(static_cast<std::size_t>(columns)).top == grid_.SwatchRect(0).top) {
      ++columns;
    }
    return columns;
  }

  // The down message is a parameter, so that WM_LBUTTONDBLCLK can stand in for the second press of
  // a double-click.
  void Click(POINT at, UINT down = WM_LBUTTONDOWN) {
    PostMessageW(grid(), down, MK_LBUTTON, PointParam(at));
    PostMessageW(grid(), WM_LBUTTONUP, 0, PointParam(at));
    PumpMessagesFor(20);
  }
  void Drag(POINT from, POINT to, bool escape = false) {
    // The press is pumped on its own, so the grid handles it before any move arrives. Two moves
    // follow, through the midpoint, and Escape, when asked for, comes between the last move and
    // the release.
    PostMessageW(grid(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(from));
    PumpMessagesFor(10);
    const POINT halfway{(from.x + to.x) / 2, (from.y + to.y) / 2};
    PostMessageW(grid(), WM_MOUSEMOVE, MK_LBUTTON, PointParam(halfway));
    PostMessageW(grid(), WM_MOUSEMOVE, MK_LBUTTON, PointParam(to));
    PumpMessagesFor(10);
    if (escape) Key(VK_ESCAPE);
    PostMessageW(grid(), WM_LBUTTONUP, 0, PointParam(to));
    PumpMessagesFor(20);
  }

  // The first edit child of the grid, or null when no rename box exists.
  HWND RenameBox() const { return FindWindowExW(grid(), nullptr, WC_EDITW, nullptr); }

  HWND host_ = nullptr;
  HWND button_ = nullptr;
  Recorder events_;
  SwatchGrid grid_;
};

// ---------------------------------------------------------------- layout

TEST_F(SwatchGridTest, CellsScaleWithTheDpiAndFitTheWidthWithoutOverlap) {
  Show(40);
  RECT client;
  GetClientRect(grid(), &client);
  int previousSide = 0;
  int previousColumns = 1000;
  // At 96, 144 and 192 DPI the side should be about 48, 72 and 96 pixels, each larger than the
  // last. The column count must fall each time, because the client width stays the same.
  for (const int dpi : {96, 144, 192}) {
    grid_.SetDpi(dpi);
    PumpMessagesFor(10);
    const RECT first = grid_.SwatchRect(0);
    const int side = first.right - first.left;
    EXPECT_EQ(side, first.bottom - first.top) << dpi;
    EXPECT_NEAR(side, 48 * dpi / 96, 1) << dpi;
    EXPECT_GT(side, previousSide) << dpi;
    const int columns = Columns();
    EXPECT_GE(columns, 1) << dpi;
    EXPECT_LT(columns, previousColumns) << dpi;
    previousSide = side;
    previousColumns = columns;
    for (std::size_t i = 0; i < 40; ++i) {
      const RECT a = grid_.SwatchRect(i);
      EXPECT_GE(a.left, 0) << dpi << " " << i;
      EXPECT_LE(a.right, client.right) << dpi << " " << i;
      for (std::size_t j = i + 1; j < 40; ++j) {
        RECT common;
        const RECT b = grid_.SwatchRect(j);
        EXPECT_FALSE(IntersectRect(&common, &a, &b)) << dpi << " " << i << " " << j;
      }
    }
    // Rows go down by the same step: the text below each swatch has its room.
    const RECT below = grid_.SwatchRect(static_cast<std::size_t>(columns));
    // At 96 DPI, with a side of 48, the next row must start more than 24 pixels below the first
    // row's bottom.
    EXPECT_GT(below.top - first.bottom, 2 * (side / 4)) << dpi;
  }

  // Made at a DPI, it lays out as one moved to it.
  std::vector<RECT> moved;
  // These rectangles are from the last DPI in the loop, 192, which is the DPI the second grid is
  // created at.
  for (std::size_t i = 0; i < 40; ++i) moved.push_back(grid_.SwatchRect(i));
  SwatchGrid made;
  Recorder quiet;
  ASSERT_TRUE(made.Create(host_, 102, L"", 192, &quiet));
  // Given the same size as the first grid, so both layouts have the same width to fill.
  MoveWindow(made.Window(), 0, 0, kWidth, kHeight - 40, FALSE);
  made.SetItems(MakeItems(40));
  for (std::size_t i = 0; i < 40; ++i) {
    const RECT there = made.SwatchRect(i);
    EXPECT_TRUE(EqualRect(&moved[i], &there)) << i;
  }
}

// ---------------------------------------------------------------- scrolling and painting

TEST_F(SwatchGridTest, ALongListScrollsToItsEndByKeyAndWheelAndPaintsWhatIsShown) {
  Show(1024);
  grid_.Select(0);
  PumpMessagesFor(10);
  const int columns = Columns();
  // Rounds up. For example, 10 columns give 103 rows for 1024 swatches.
  const int rows = (1024 + columns - 1) / columns;
  RECT client;
  GetClientRect(grid(), &client);

  Key(VK_END);
  EXPECT_EQ(grid_.Selection(), 1023u);
  EXPECT_GT(grid_.TopRow(), 0);
  RECT last = grid_.SwatchRect(1023);
  EXPECT_GE(last.top, 0);
  EXPECT_LE(last.bottom, client.bottom);
  // Forces the pending paint, so that the pixel read is the newly drawn one.
  UpdateWindow(grid());
  EXPECT_EQ(ShownPixel(grid(), Centre(last)), static_cast<COLORREF>(ColourOf(1023)));
  const int bottom = grid_.TopRow();
  SCROLLINFO bar{sizeof bar, SIF_ALL};
  GetScrollInfo(grid(), SB_VERT, &bar);
  EXPECT_EQ(bar.nMax, rows - 1);
  EXPECT_EQ(bar.nPos, bottom);
  EXPECT_EQ(bottom + static_cast<int>(bar.nPage), rows);  // the last row is the last shown

  Key(VK_HOME);
  EXPECT_EQ(grid_.TopRow(), 0);
  UpdateWindow(grid());
  EXPECT_EQ(ShownPixel(grid(), Centre(grid_.SwatchRect(0))), static_cast<COLORREF>(ColourOf(0)));

  // A notch a row; half notches add up; past the end it stops there.
  PostMessageW(grid(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-3 * WHEEL_DELTA)), 0);
  PumpMessagesFor(10);
  EXPECT_EQ(grid_.TopRow(), 3);
  for (int i = 0; i < 2; ++i) {
    PostMessageW(grid(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA / 2)), 0);
  }
  PumpMessagesFor(10);
  EXPECT_EQ(grid_.TopRow(), 4);
  // Two huge deltas must stop at the last top row, not past it.
  PostMessageW(grid(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-30000)), 0);
  PostMessageW(grid(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-30000)), 0);
  PumpMessagesFor(10);
  EXPECT_EQ(grid_.TopRow(), bottom);
  UpdateWindow(grid());
  last = grid_.SwatchRect(1022);
  EXPECT_EQ(ShownPixel(grid(), Centre(last)), static_cast<COLORREF>(ColourOf(1022)));
  // The wheel moved the view, not the selection.
  EXPECT_EQ(grid_.Selection(), 0u);

  // The scroll bar's thumb and arrows.
  SendMessageW(grid(), WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(grid_.TopRow(), 0);
  SendMessageW(grid(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(grid_.TopRow(), 1);
  SendMessageW(grid(), WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(grid_.TopRow(), bottom);
}

TEST_F(SwatchGridTest, RepaintingAndChangingTheDpiKeepNoGdiObjects) {
  Show(1024);
  grid_.Select(500);
  // Warm-up paints, so that objects made once sit in the baseline count and are not counted as
  // growth.
  for (int i = 0; i < 3; ++i) {  // the buffer and the font are made once
    InvalidateRect(grid(), nullptr, FALSE);
    UpdateWindow(grid());
  }
  const DWORD before = GdiObjectCount();
  for (int i = 0; i < 20; ++i) {
    InvalidateRect(grid(), nullptr, FALSE);
    UpdateWindow(grid());
    Key(i % 2 == 0 ? VK_NEXT : VK_PRIOR);
  }
  for (const int dpi : {144, 192, 96}) {
    grid_.SetDpi(dpi);
    UpdateWindow(grid());
  }
  PumpMessagesFor(20);
  EXPECT_LE(GdiObjectCount(), before);
}

// ---------------------------------------------------------------- keys

TEST_F(SwatchGridTest, KeysMoveTheSelectionAndAskTheWindowForEachAction) {
  Show(23);
  const std::size_t columns = static_cast<std::size_t>(Columns());
  // Needs at least two columns, so that Down and Right lead to different swatches.
  ASSERT_GE(columns, 2u);
  Key(VK_RIGHT);  // nothing selected: the first
  EXPECT_EQ(events_.selection, 0);
  Key(VK_RIGHT);
  EXPECT_EQ(events_.selection, 1);
  Key(VK_DOWN);
  EXPECT_EQ(grid_.Selection(), 1 + columns);
  Key(VK_UP);
  Key(VK_UP);  // already in the first row
  EXPECT_EQ(grid_.Selection(), 1u);
  Key(VK_END);
  EXPECT_EQ(events_.selection, 22);
  // Right on the last swatch changes nothing, so no selection change is reported.
  const int changes = events_.selectionChanges;
  Key(VK_RIGHT);  // at the end: no change reported
  EXPECT_EQ(events_.selectionChanges, changes);
  Key(VK_HOME);
  EXPECT_EQ(grid_.Selection(), 0u);
  // Moving the selection only changes the selection and adds nothing to the action log.
  EXPECT_TRUE(events_.Take().empty());

  grid_.Select(1);
  Key(VK_RETURN);
  Key(VK_DELETE);
  KeyWith(VK_CONTROL, VK_RIGHT);
  KeyWith(VK_CONTROL, VK_DOWN);
  KeyWith(VK_CONTROL, VK_LEFT);
  KeyWith(VK_CONTROL, VK_UP);  // the first row: nowhere up
  KeyWith(VK_CONTROL, 'C');
  KeyWith(VK_CONTROL, 'V');
  KeyWith(VK_CONTROL, 'Z');
  Key(VK_INSERT);
  // Each move is asked from swatch 1. With 10 columns, for example, Ctrl+Down asks "MoveAsked 1
  // 11". Ctrl+Up, from the first row, asks nothing.
  EXPECT_EQ(events_.Take(), (Log{"Activated 1", "DeleteAsked 1", "MoveAsked 1 2",
                                 "MoveAsked 1 " + Number(1 + columns), "MoveAsked 1 0",
                                 "CopyAsked 1", "PasteAsked", "UndoAsked", "InsertAsked"}));
  // The grid only asks: the selection stays until the window gives a new list.
  EXPECT_EQ(grid_.Selection(), 1u);

  // The menu key and Shift+F10 open the menu at the selected swatch.
  Key(VK_APPS);
  // KeyWith posts F10 as WM_SYSKEYDOWN while Shift is held in the key state.
  KeyWith(VK_SHIFT, VK_F10);
  EXPECT_EQ(events_.Take(), (Log{"MenuAsked 1", "MenuAsked 1"}));
  // The menu point expected is the centre of swatch 1, in screen coordinates.
  POINT swatch = Centre(grid_.SwatchRect(1));
  ClientToScreen(grid(), &swatch);
  EXPECT_EQ(events_.menuAt.x, swatch.x);
  EXPECT_EQ(events_.menuAt.y, swatch.y);
}

TEST_F(SwatchGridTest, ANewListKeepsTheSelectionOnItsColour) {
  Show(10);
  grid_.Select(4);
  std::vector<SwatchItem> items = MakeItems(10);
  // Moved to the front: the selection follows it and says so.
  std::rotate(items.begin(), items.begin() + 4, items.begin() + 5);
  grid_.SetItems(items);
  EXPECT_EQ(grid_.Selection(), 0u);
  EXPECT_EQ(events_.selection, 0);
  // Deleted: the same place, now the next colour.
  items.erase(items.begin());
  // Erasing the front item leaves the selection at index 0, now holding the next colour.
  grid_.SetItems(items);
  EXPECT_EQ(grid_.Selection(), 0u);
  grid_.Select(8);
  items.pop_back();
  // Nine items become eight, so the selection moves from 8 to the new last index, 7.
  grid_.SetItems(items);  // the last one gone: the new last
  EXPECT_EQ(grid_.Selection(), 7u);
  grid_.SetItems({});
  EXPECT_FALSE(grid_.Selection().has_value());
  EXPECT_EQ(events_.selection, -1);
}

// With the host's dialog loop, Tab leaves the grid and Enter stays in it.
TEST_F(SwatchGridTest, TabMovesOnAndEnterActivatesThroughADialogLoop) {
  Show(5);
  grid_.Select(2);
  // Builds a WM_KEYDOWN for the focused window and offers it to IsDialogMessageW first. The key is
  // translated and dispatched only when the dialog manager does not take it, as in a host's dialog
  // loop.
  auto dialogKey = [this](WPARAM key) {
    MSG message{GetFocus(), WM_KEYDOWN, key, 1, static_cast<DWORD>(GetMessageTime()), {}};
    if (!IsDialogMessageW(host_, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    PumpMessagesFor(10);
  };
  dialogKey(VK_RETURN);
  EXPECT_EQ(events_.Take(), (Log{"Activated 2"}));
  dialogKey(VK_TAB);
  // Tab goes to the next tab stop after the grid, which is the OK button.
  EXPECT_EQ(GetFocus(), button_);

  // The rename box keeps Enter too.
  SetFocus(grid());
  grid_.BeginRename(2);
  Type(L"x");
  dialogKey(VK_RETURN);
  EXPECT_EQ(events_.Take(), (Log{"Renamed 2"}));
  EXPECT_EQ(events_.renamed, L"x");
}

// ---------------------------------------------------------------- rename

TEST_F(SwatchGridTest, RenameInPlaceEndsWithEnterOrLeavingAndEscCancels) {
  Show(6);
  grid_.Select(2);
  Key(VK_F2);
  ASSERT_TRUE(grid_.Renaming());
  HWND box = RenameBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(GetFocus(), box);
  DWORD start = 0;
  DWORD end = 0;
  // EM_GETSEL writes the start and end of the selection in UTF-16 units. "颜色 2" is four units, so
  // all of the text is selected.
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(WindowText(box), "颜色 2");
  EXPECT_EQ(end - start, 4u);  // all of it, to be typed over
  // An emoji beyond the basic plane, as its two UTF-16 units.
  const std::wstring name = L"天空蓝 " + std::wstring{wchar_t{0xD83C}, wchar_t{0xDFA8}};
  // Typing replaces the selected text.
  Type(name);
  Key(VK_RETURN);
  EXPECT_FALSE(grid_.Renaming());
  EXPECT_EQ(events_.Take(), (Log{"Renamed 2"}));
  EXPECT_EQ(events_.renamed, name);
  EXPECT_EQ(GetFocus(), grid());

  // Esc: nothing said, the box gone.
  Key(VK_F2);
  Type(L"nope");
  Key(VK_ESCAPE);
  EXPECT_FALSE(grid_.Renaming());
  EXPECT_TRUE(events_.Take().empty());
  // The box is checked only after pumping, so its destruction has time to complete.
  PumpMessagesFor(20);
  EXPECT_EQ(RenameBox(), nullptr);

  // From code, on an unnamed swatch, ended by the focus moving away.
  grid_.BeginRename(1);
  EXPECT_EQ(grid_.Selection(), 1u);
  Type(L"绿");
  SetFocus(button_);
  PumpMessagesFor(10);
  EXPECT_FALSE(grid_.Renaming());
  EXPECT_EQ(events_.Take(), (Log{"Renamed 1"}));
  EXPECT_EQ(events_.renamed, L"绿");
}

TEST_F(SwatchGridTest, ASlowSecondClickRenamesAndADoubleClickCopies) {
  Show(6);
  const POINT swatch = Centre(grid_.SwatchRect(3));
  Click(swatch);  // selects
  EXPECT_EQ(grid_.Selection(), 3u);
  Click(swatch);                   // again, later than a double-click
  // A second click on the selected swatch starts the rename only after the double-click time has
  // passed. PumpUntil waits up to one second beyond that time.
  EXPECT_FALSE(grid_.Renaming());  // not before the double-click time
  EXPECT_TRUE(PumpUntil([&] { return grid_.Renaming(); }, GetDoubleClickTime() + 1000));
  Key(VK_ESCAPE);

  // A double-click on the selected swatch copies and never renames.
  Click(swatch);
  Click(swatch, WM_LBUTTONDBLCLK);
  // Pumping past the double-click time shows that no delayed rename follows the double-click.
  PumpMessagesFor(GetDoubleClickTime() + 200);
  EXPECT_FALSE(grid_.Renaming());
  EXPECT_EQ(events_.Take(), (Log{"Activated 3"}));

  // A first click on another swatch only selects it.
  const POINT other = Centre(grid_.SwatchRect(4));
  Click(other);
  PumpMessagesFor(GetDoubleClickTime() + 200);
  EXPECT_FALSE(grid_.Renaming());
  EXPECT_EQ(grid_.Selection(), 4u);
}

// ---------------------------------------------------------------- dragging

TEST_F(SwatchGridTest, DraggingMovesInsideAndDropsOutsideAndEscCancels) {
  Show(10);
  const RECT target = grid_.SwatchRect(3);
  // The right half of swatch 3: after it, which is place 3 once 0 is out.
  Drag(Centre(grid_.SwatchRect(0)), {target.right - 2, Centre(target).y});
  EXPECT_EQ(events_.Take(), (Log{"MoveAsked 0 3"}));
  // Onto its own place: no move.
  Drag(Centre(grid_.SwatchRect(5)), {grid_.SwatchRect(5).left + 2, Centre(grid_.SwatchRect(5)).y});
  EXPECT_TRUE(events_.Take().empty());

  // A negative x lies outside the client area, so the release is a drop outside. It is reported in
  // screen coordinates.
  const POINT outside{-40, 20};
  Drag(Centre(grid_.SwatchRect(2)), outside);
  EXPECT_EQ(events_.Take(), (Log{"DroppedOutside 2"}));
  POINT screen = outside;
  ClientToScreen(grid(), &screen);
  EXPECT_EQ(events_.dropped.x, screen.x);
  EXPECT_EQ(events_.dropped.y, screen.y);

  Drag(Centre(grid_.SwatchRect(0)), {target.right - 2, Centre(target).y}, /*escape=*/true);
  Drag(Centre(grid_.SwatchRect(0)), outside, /*escape=*/true);
  EXPECT_TRUE(events_.Take().empty());
  // After the cancelled drags, the grid no longer holds the mouse capture.
  EXPECT_NE(GetCapture(), grid());
}

TEST_F(SwatchGridTest, ReadOnlyOffersNoRenameDeleteOrMove) {
  Show(10);
  grid_.SetEditable(false);
  grid_.Select(2);
  Key(VK_F2);
  // Neither F2 nor a rename from code may start a rename while the grid is read-only.
  grid_.BeginRename(2);
  EXPECT_FALSE(grid_.Renaming());
  Key(VK_DELETE);
  KeyWith(VK_CONTROL, VK_RIGHT);
  const RECT target = grid_.SwatchRect(6);
  Drag(Centre(grid_.SwatchRect(2)), {target.right - 2, Centre(target).y});
  Click(Centre(grid_.SwatchRect(2)));
  PumpMessagesFor(GetDoubleClickTime() + 200);
  EXPECT_FALSE(grid_.Renaming());
  EXPECT_TRUE(events_.Take().empty());

  // Copying, and taking a colour out to another list, still work.
  Key(VK_RETURN);
  KeyWith(VK_CONTROL, 'C');
  Drag(Centre(grid_.SwatchRect(2)), {-40, 20});
  EXPECT_EQ(events_.Take(), (Log{"Activated 2", "CopyAsked 2", "DroppedOutside 2"}));
}

// The right button selects the swatch. The WM_CONTEXTMENU that follows carries the screen point,
// which is reported with the menu request.
TEST_F(SwatchGridTest, ARightClickSelectsAndAsksForTheMenu) {
  Show(6);
  POINT at = Centre(grid_.SwatchRect(4));
  PostMessageW(grid(), WM_RBUTTONDOWN, MK_RBUTTON, PointParam(at));
  PumpMessagesFor(10);
  EXPECT_EQ(grid_.Selection(), 4u);
  ClientToScreen(grid(), &at);
  SendMessageW(grid(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid()), MAKELPARAM(at.x, at.y));
  EXPECT_EQ(events_.Take(), (Log{"MenuAsked 4"}));
  EXPECT_EQ(events_.menuAt.x, at.x);
}

// ---------------------------------------------------------------- accessibility

VARIANT Child(long id) {
  // Child ids are 1-based swatch positions, and CHILDID_SELF is the list itself.
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

std::wstring Text(BSTR text) {
  // Takes ownership of the BSTR and frees it. A null string becomes "(null)", so a missing answer
  // fails the comparison visibly.
  std::wstring out = text != nullptr ? std::wstring(text, SysStringLen(text)) : L"(null)";
  SysFreeString(text);
  return out;
}

TEST_F(SwatchGridTest, ScreenReadersSeeAListOfSwatchesWithNamesAndCodes) {
  grid_.SetItems({{PackRgb(0xFF, 0x80, 0x00), L"橙色"}, {PackRgb(0x12, 0x34, 0x56), L""}});
  IAccessible* object = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(grid(), static_cast<DWORD>(OBJID_CLIENT),
                                       __uuidof(IAccessible), reinterpret_cast<void**>(&object)),
            S_OK);
  ASSERT_NE(object, nullptr);

  long count = 0;
  EXPECT_EQ(object->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  BSTR text = nullptr;
  EXPECT_EQ(object->get_accName(Child(CHILDID_SELF), &text), S_OK);
  EXPECT_EQ(Text(text), L"收藏");
  object->get_accName(Child(1), &text);
  EXPECT_EQ(Text(text), L"橙色");
  object->get_accValue(Child(1), &text);
  EXPECT_EQ(Text(text), L"#FF8000");
  object->get_accName(Child(2), &text);  // no name: its code
  EXPECT_EQ(Text(text), L"#123456");
  object->get_accValue(Child(2), &text);
  EXPECT_EQ(Text(text), L"#123456");
  // There are only two children, so child id 3 is out of range.
  EXPECT_EQ(object->get_accName(Child(3), &text), E_INVALIDARG);

  VARIANT role;
  object->get_accRole(Child(CHILDID_SELF), &role);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_LIST);
  object->get_accRole(Child(2), &role);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_LISTITEM);
  IDispatch* element = nullptr;
  // S_FALSE with a null element means the swatch has no IAccessible of its own and is reached
  // through the list and a child id.
  EXPECT_EQ(object->get_accChild(Child(1), &element), S_FALSE);  // a simple element
  EXPECT_EQ(element, nullptr);

  // Index 1 is child id 2, so that child must report itself both selected and focused.
  grid_.Select(1);
  VARIANT state;
  object->get_accState(Child(2), &state);
  EXPECT_EQ(state.lVal & (STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTABLE),
            STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTABLE);
  object->get_accState(Child(1), &state);
  EXPECT_EQ(state.lVal & STATE_SYSTEM_SELECTED, 0);
  VARIANT selected;
  EXPECT_EQ(object->get_accSelection(&selected), S_OK);
  EXPECT_EQ(selected.lVal, 2);
  EXPECT_EQ(object->get_accFocus(&selected), S_OK);
  EXPECT_EQ(selected.lVal, 2);

  // Where the swatch is, and what is at that place.
  long left = 0, top = 0, width = 0, height = 0;
  EXPECT_EQ(object->accLocation(&left, &top, &width, &height, Child(1)), S_OK);
  POINT swatch = Centre(grid_.SwatchRect(0));
  ClientToScreen(grid(), &swatch);
  // The location is in screen coordinates, so the swatch centre is converted before the
  // containment check and the hit test.
  EXPECT_TRUE(swatch.x > left && swatch.x < left + width && swatch.y > top &&
              swatch.y < top + height);
  VARIANT hit;
  EXPECT_EQ(object->accHitTest(swatch.x, swatch.y, &hit), S_OK);
  EXPECT_EQ(hit.lVal, 1);
  VARIANT next;
  EXPECT_EQ(object->accNavigate(NAVDIR_NEXT, Child(1), &next), S_OK);
  EXPECT_EQ(next.lVal, 2);
  // Child 2 is the last child, so there is no next one.
  EXPECT_EQ(object->accNavigate(NAVDIR_NEXT, Child(2), &next), S_FALSE);

  // Selected through it, as a screen reader's command would.
  EXPECT_EQ(object->accSelect(SELFLAG_TAKESELECTION, Child(1)), S_OK);
  // Child id 1 maps to index 0.
  EXPECT_EQ(grid_.Selection(), 0u);

  // Held past the grid's end, it answers without reaching it.
  DestroyWindow(grid());
  // The object still held answers RPC_E_DISCONNECTED and can still be released safely.
  EXPECT_EQ(object->get_accChildCount(&count), RPC_E_DISCONNECTED);
  object->Release();
}

}  // namespace
}  // namespace quorvel::testing
