#include "support/desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/host_paths.h"

#include "platform/scoped_gdi.h"

namespace quorvel::e2e {
namespace {

constexpr wchar_t kDriverClass[] = L"QuorvelE2eDriver";

void RegisterOnce(const wchar_t* className, HBRUSH background) {
  WNDCLASSEXW windowClass{sizeof windowClass};
  if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &windowClass)) return;
  windowClass = WNDCLASSEXW{sizeof windowClass};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
}

// The build names the directory with a Unix path.
std::wstring ScreenshotDirectory() { return DosPath(QUORVEL_SCREENSHOT_DIR); }

}  // namespace

DriverWindow::DriverWindow(RECT place) {
  RegisterOnce(kDriverClass, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  // The main window's own frame, so that both captions are drawn alike.
  handle_ = CreateWindowExW(0, kDriverClass, L"e2e driver",
                            WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, place.left,
                            place.top, place.right - place.left, place.bottom - place.top, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  // Shown beside the program without taking the activation yet.
  ShowWindow(handle_, SW_SHOWNOACTIVATE);
  UpdateWindow(handle_);
  PumpFor(50);
}

DriverWindow::~DriverWindow() {
  DestroyWindow(handle_);
  PumpFor(20);
}

bool ColoursNear(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

std::string ScenarioName() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr) return "scenario";
  std::string name = std::string(test->test_suite_name()) + "_" + test->name();
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

std::string SaveScreenshot(const std::string& scenario) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  const int stride = (width * 3 + 3) & ~3;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as BMP files keep it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(stride * height);

  const ScopedGetDC screen(nullptr);
  const MemoryBitmap memory = MemoryBitmap::DibSection(screen.get(), info);
  bool copied = false;
  if (memory) {
    copied = BitBlt(memory.dc(), 0, 0, width, height, screen.get(), 0, 0, SRCCOPY) != FALSE;
    GdiFlush();
  }

  std::wstring directory = ScreenshotDirectory();
  CreateDirectoryW(directory.c_str(), nullptr);
  std::wstring path = directory + L"\\" + WideFromUtf8(scenario) + L".bmp";
  bool written = false;
  if (copied) {
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;  // "BM"
    header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    header.bfSize = header.bfOffBits + info.bmiHeader.biSizeImage;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      DWORD done = 0;
      written = WriteFile(file, &header, sizeof header, &done, nullptr) && done == sizeof header &&
                WriteFile(file, &info.bmiHeader, sizeof info.bmiHeader, &done, nullptr) &&
                done == sizeof info.bmiHeader &&
                WriteFile(file, memory.bits(), info.bmiHeader.biSizeImage, &done, nullptr) &&
                done == info.bmiHeader.biSizeImage;
      CloseHandle(file);
    }
  }
  return written ? Utf8FromWide(path) : std::string();
}

}  // namespace quorvel::e2e
