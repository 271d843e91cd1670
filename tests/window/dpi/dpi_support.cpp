/*
 * Helpers shared by the DPI tests: the DPI to expect from the QUORVEL_TEST_DPI environment
 * variable, a screen rectangle saved as a 24-bit BMP file, and a child window's rectangle in its
 * parent's client coordinates. SaveScreenPart copies the pixels inside an inner scope, so the
 * screen DC and memory bitmap are released before any file work starts.
 */
#include "dpi_support.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/scoped_gdi.h"

namespace quorvel::testing {

int ExpectedDpi() {
  const char* value = std::getenv("QUORVEL_TEST_DPI");
  // atoi gives 0 for text that is not a number, so "abc", "0" and "-5" all fall back to 96, while
  // "144" gives 144.
  const int dpi = value != nullptr ? std::atoi(value) : 0;
  return dpi > 0 ? dpi : 96;
}

bool SaveScreenPart(const std::string& name, RECT area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return false;
  // Each row is padded to a multiple of four bytes: a width of 5 gives 15 bytes, and (15 + 3) & ~3
  // gives 16.
  const int stride = (width * 3 + 3) & ~3;
  // A positive height makes the rows bottom-up, the order a BMP file stores them in, so the bits
  // can be written out unchanged.
  BITMAPINFOHEADER header{
      sizeof header, width, height, 1, 24, BI_RGB, static_cast<DWORD>(stride * height)};
  std::vector<char> bits(header.biSizeImage);

  bool copied = false;
  {
    const ScopedGetDC screen(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = header;
    const MemoryBitmap memory = MemoryBitmap::DibSection(screen.get(), info);
    if (memory) {
      copied = BitBlt(memory.dc(), 0, 0, width, height, screen.get(), area.left, area.top,
                      SRCCOPY) != FALSE;
      // The BitBlt must finish before the section's bits are read directly through memory.
      GdiFlush();
      if (copied) std::memcpy(bits.data(), memory.bits(), bits.size());
    }
  }
  if (!copied) return false;

  const std::string directory = QUORVEL_SCREENSHOT_DIR;
  // Its result is not checked, so an already existing directory does not stop the save.
  CreateDirectoryA(directory.c_str(), nullptr);
  const std::string path = directory + "/" + name + ".bmp";
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  // At 24 bits there is no colour table, so the pixels follow the two headers directly.
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + header.biSizeImage;
  HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  // Evaluation stops at the first failed or short write, and the handle is still closed after it.
  const bool written =
      WriteFile(out, &file, sizeof file, &done, nullptr) && done == sizeof file &&
      WriteFile(out, &header, sizeof header, &done, nullptr) && done == sizeof header &&
      WriteFile(out, bits.data(), header.biSizeImage, &done, nullptr) && done == header.biSizeImage;
  CloseHandle(out);
  return written;
}

RECT PlaceInParent(HWND child) {
  RECT place;
  GetWindowRect(child, &place);
  // With a count of 2, the RECT is mapped as its two corner points.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

}  // namespace quorvel::testing
