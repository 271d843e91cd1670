// The start-up floor of the same make-up: the program's 29 children (own
// labels and swatch, edit boxes, buttons, check box, track bars, a hidden
// timer window) on a layered 520x397 window with the same fonts, texts,
// manifest and icon, made with plain calls from the same definition table.
// What the program's start-up costs beyond this is its own.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "window/definition/window_definition.h"
#include "window/startup_phases.h"

namespace {
using quorvel::ControlDefinition;
using quorvel::Kind;

constexpr wchar_t kMainClass[] = L"PlainMain";
constexpr wchar_t kLabelClass[] = L"PlainLabel";
constexpr wchar_t kSwatchClass[] = L"PlainSwatch";
constexpr wchar_t kTimerClass[] = L"PlainTimer";

std::wstring Wide(const char* gbk) {
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(936, 0, gbk, -1, nullptr, 0)),
                    L'\0');
  MultiByteToWideChar(936, 0, gbk, -1, wide.data(), static_cast<int>(wide.size()));
  wide.resize(wide.size() - 1);
  return wide;
}

COLORREF Colour(quorvel::ColorValue value) { return static_cast<COLORREF>(value) & 0xFFFFFF; }

HFONT FontOf(const quorvel::FontDefinition* font) {
  static const quorvel::FontDefinition* keys[8] = {};
  static HFONT fonts[8] = {};
  if (font == nullptr) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (int i = 0; i < 8; ++i) {
    if (keys[i] == font) return fonts[i];
    if (keys[i] == nullptr) {
      keys[i] = font;
      fonts[i] = CreateFontW(font->height, 0, 0, 0, font->weight, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, 0, Wide(font->face).c_str());
      return fonts[i];
    }
  }
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

LRESULT CALLBACK LabelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
  const auto* d =
      reinterpret_cast<const ControlDefinition*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  SetDCBrushColor(dc, Colour(d->backColour));
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  wchar_t text[64];
  const int length = GetWindowTextW(window, text, 64);
  HGDIOBJ old = SelectObject(dc, FontOf(d->font));
  SetTextColor(dc, Colour(d->textColour));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text, length, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  SelectObject(dc, old);
  EndPaint(window, &paint);
  return 0;
}

LRESULT CALLBACK SwatchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
  const auto* d =
      reinterpret_cast<const ControlDefinition*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT area;
  GetClientRect(window, &area);
  DrawEdge(dc, &area, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  SetDCBrushColor(dc, d != nullptr ? Colour(d->colour) : 0);
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  EndPaint(window, &paint);
  return 0;
}

LRESULT CALLBACK MainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window, &client);
      SetDCBrushColor(reinterpret_cast<HDC>(wParam),
                      Colour(quorvel::MainWindowDefinition().backColour));
      FillRect(reinterpret_cast<HDC>(wParam), &client,
               static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
      return 1;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

void Register(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW windowClass{sizeof windowClass};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
}

HWND MakeChild(HWND parent, const ControlDefinition& d, int id) {
  const wchar_t* className = kLabelClass;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (d.tabStop ? WS_TABSTOP : 0);
  DWORD exStyle = d.border == quorvel::kBorderShallowSunken ? WS_EX_STATICEDGE : 0;
  switch (d.kind) {
    case Kind::EditBox:
      className = L"EDIT";
      style |= ES_CENTER | ES_AUTOHSCROLL;
      break;
    case Kind::Button:
      className = L"BUTTON";
      style |= BS_PUSHBUTTON;
      break;
    case Kind::CheckBox:
      className = L"BUTTON";
      style |= BS_AUTOCHECKBOX;
      break;
    case Kind::SliderBar:
      className = TRACKBAR_CLASSW;
      style |= TBS_AUTOTICKS | TBS_BOTH | TBS_ENABLESELRANGE;
      break;
    case Kind::ColorPicker: className = kSwatchClass; break;
    case Kind::Timer: className = kTimerClass; break;
    default: break;
  }
  HWND child = CreateWindowExW(
      exStyle, className, Wide(d.text).c_str(), style, d.left, d.top, d.width, d.height, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&d));
  if (d.kind == Kind::SliderBar) {
    SendMessageW(child, TBM_SETRANGE, FALSE, MAKELPARAM(d.slider.minimum, d.slider.maximum));
    SendMessageW(child, TBM_SETPOS, TRUE, d.slider.position);
  } else if (d.kind != Kind::Timer) {
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(d.font)), FALSE);
  }
  if (d.kind == Kind::EditBox)
    SendMessageW(child, EM_SETLIMITTEXT, static_cast<WPARAM>(d.maxLength), 0);
  if (d.visible && d.kind != Kind::Timer) ShowWindow(child, SW_SHOWNA);
  return child;
}
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  QUORVEL_STARTUP_PHASE("static initialisers to entry");
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  QUORVEL_STARTUP_PHASE("InitCommonControlsEx");
  Register(kMainClass, MainProcedure);
  Register(kLabelClass, LabelProcedure);
  Register(kSwatchClass, SwatchProcedure);
  Register(kTimerClass, DefWindowProcW);
  QUORVEL_STARTUP_PHASE("main window: class");
  const quorvel::WindowDefinition& definition = quorvel::MainWindowDefinition();
  HWND window =
      CreateWindowExW(0, kMainClass, Wide(definition.caption).c_str(),
                      WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                      (GetSystemMetrics(SM_CXSCREEN) - definition.width) / 2,
                      (GetSystemMetrics(SM_CYSCREEN) - definition.height) / 2, definition.width,
                      definition.height, nullptr, nullptr, instance, nullptr);
  QUORVEL_STARTUP_PHASE("main window: CreateWindowEx (rest)");
  // Both icons, as any window with a caption and a taskbar button has.
  SendMessageW(window, WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(LoadImageW(instance, L"DEFAULT_ICON", IMAGE_ICON, 0, 0,
                                                   LR_DEFAULTSIZE | LR_SHARED)));
  SendMessageW(window, WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(LoadImageW(instance, L"DEFAULT_ICON", IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), LR_SHARED)));
  QUORVEL_STARTUP_PHASE("main window: icons, font");
  for (std::size_t i = 0; i < definition.controls.size(); ++i) {
    MakeChild(window, definition.controls[i], 100 + static_cast<int>(i));
    QUORVEL_STARTUP_PHASE("create", static_cast<int>(definition.controls[i].kind));
  }
  SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(window, RGB(252, 2, 251), 251, LWA_COLORKEY | LWA_ALPHA);
  QUORVEL_STARTUP_PHASE("created handler: layered");
  SetFocus(window);
  QUORVEL_STARTUP_PHASE("created handler: focus");
  ShowWindow(window, SW_SHOW);
  QUORVEL_STARTUP_PHASE("ShowWindow");
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
