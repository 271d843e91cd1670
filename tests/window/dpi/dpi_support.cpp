#include "dpi_support.h"

#include <cstdlib>
#include <vector>

namespace quorvel::testing {

int ExpectedDpi() {
  const char* value = std::getenv("QUORVEL_TEST_DPI");
  const int dpi = value != nullptr ? std::atoi(value) : 0;
  return dpi > 0 ? dpi : 96;
}

bool SaveScreenPart(const std::string& name, RECT area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return false;
  const int stride = (width * 3 + 3) & ~3;
  BITMAPINFOHEADER header{sizeof header, width, height, 1, 24, BI_RGB,
                          static_cast<DWORD>(stride * height)};
  std::vector<char> bits(header.biSizeImage);

  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  bool copied = BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY) != FALSE;
  SelectObject(memory, old);
  copied = copied && GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), bits.data(),
                               reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS) == height;
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (!copied) return false;

  const std::string directory = QUORVEL_SCREENSHOT_DIR;
  CreateDirectoryA(directory.c_str(), nullptr);
  const std::string path = directory + "/" + name + ".bmp";
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + header.biSizeImage;
  HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  const bool written = WriteFile(out, &file, sizeof file, &done, nullptr) && done == sizeof file &&
                       WriteFile(out, &header, sizeof header, &done, nullptr) && done == sizeof header &&
                       WriteFile(out, bits.data(), header.biSizeImage, &done, nullptr) &&
                       done == header.biSizeImage;
  CloseHandle(out);
  return written;
}

}  // namespace quorvel::testing
