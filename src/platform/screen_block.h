// One read of a square block of screen pixels: a single BitBlt from the
// screen into a 32-bit DIB section that is made once and kept.
#pragma once

#include <windows.h>

#include <cstdint>

namespace quorvel {

class ScreenBlock {
 public:
  static constexpr int kSide = 11;

  ScreenBlock() = default;
  ~ScreenBlock() { Release(); }
  ScreenBlock(const ScreenBlock&) = delete;
  ScreenBlock& operator=(const ScreenBlock&) = delete;

  // Reads the block centred on the given screen pixel. A failed read leaves
  // the whole block white, as a failed pixel read gives white; so does any
  // part that no display covers.
  bool Read(POINT centre);
  // A pixel of the last read as a COLORREF (red in the low byte).
  COLORREF Pixel(int column, int row) const;
  COLORREF Centre() const { return Pixel(kSide / 2, kSide / 2); }
  // The whole last read into `out`: kSide rows top-down, 0x00RRGGBB as in a
  // DIB section; white where nothing was read.
  void CopyPixels(std::uint32_t* out) const;
  // The displays changed: take the virtual screen's bounds anew at the next read.
  void ForgetScreenLayout() { screenKnown_ = false; }
  // Gives back the DIB section and its device context; the next read makes them again.
  void Release();

 private:
  bool Prepare();
  void FillWhite();
  void WhitenOffScreen(POINT centre);

  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  std::uint32_t* bits_ = nullptr;  // kSide rows top-down, 0x00RRGGBB
  bool screenKnown_ = false;
  RECT screen_{};  // the virtual screen
};

// Tests stand in for the BitBlt from the screen to see a failed read.
using BlockCopier = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, DWORD);
void SetBlockCopierForTesting(BlockCopier copier);

}  // namespace quorvel
