#include "platform/screen_block.h"

namespace quorvel {
namespace {
BlockCopier g_copy = &::BitBlt;
}

bool ScreenBlock::Prepare() {
  if (bits_ != nullptr) return true;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kSide;
  info.bmiHeader.biHeight = -kSide;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  memory_ = CreateCompatibleDC(nullptr);
  if (bitmap_ == nullptr || memory_ == nullptr || bits == nullptr) {
    Release();
    return false;
  }
  previous_ = SelectObject(memory_, bitmap_);
  bits_ = static_cast<std::uint32_t*>(bits);
  return true;
}

void ScreenBlock::FillWhite() {
  if (bits_ == nullptr) return;
  for (int i = 0; i < kSide * kSide; ++i) bits_[i] = 0x00FFFFFF;
}

bool ScreenBlock::Read(POINT centre) {
  if (!Prepare()) return false;
  HDC screen = GetDC(nullptr);
  // CAPTUREBLT: layered windows (ours among them) are part of what the user sees.
  const BOOL copied =
      screen != nullptr && g_copy(memory_, 0, 0, kSide, kSide, screen, centre.x - kSide / 2,
                                  centre.y - kSide / 2, SRCCOPY | CAPTUREBLT);
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  if (!copied) {
    FillWhite();
    return false;
  }
  GdiFlush();
  WhitenOffScreen(centre);
  return true;
}

// What a copy gives for pixels off the virtual screen is undefined; a pixel
// read there fails, so they show white.
void ScreenBlock::WhitenOffScreen(POINT centre) {
  if (!screenKnown_) {
    screen_.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    screen_.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    screen_.right = screen_.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    screen_.bottom = screen_.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    screenKnown_ = true;
  }
  const long long left = screen_.left, top = screen_.top, right = screen_.right,
                  bottom = screen_.bottom;
  for (int row = 0; row < kSide; ++row) {
    const long long y = static_cast<long long>(centre.y) - kSide / 2 + row;
    for (int column = 0; column < kSide; ++column) {
      const long long x = static_cast<long long>(centre.x) - kSide / 2 + column;
      if (x < left || x >= right || y < top || y >= bottom)
        bits_[row * kSide + column] = 0x00FFFFFF;
    }
  }
}

COLORREF ScreenBlock::Pixel(int column, int row) const {
  if (bits_ == nullptr || column < 0 || row < 0 || column >= kSide || row >= kSide)
    return RGB(255, 255, 255);
  const std::uint32_t pixel = bits_[row * kSide + column];
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

void ScreenBlock::CopyPixels(std::uint32_t* out) const {
  for (int i = 0; i < kSide * kSide; ++i)
    out[i] = bits_ != nullptr ? bits_[i] & 0xFFFFFF : 0xFFFFFF;
}

void ScreenBlock::Release() {
  if (memory_ != nullptr) {
    if (previous_ != nullptr) SelectObject(memory_, previous_);
    DeleteDC(memory_);
  }
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  memory_ = nullptr;
  bitmap_ = nullptr;
  previous_ = nullptr;
  bits_ = nullptr;
  screenKnown_ = false;
}

void SetBlockCopierForTesting(BlockCopier copier) {
  g_copy = copier != nullptr ? copier : &::BitBlt;
}

}  // namespace quorvel
