// One still of the whole virtual desktop (every monitor, at its physical
// pixels), taken when the user asks for an area's colours: the overlay shows
// it, and the rectangle chosen on it is read from it, so what moves on the
// screen meanwhile changes nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/scoped_gdi.h"

namespace quorvel {

class DesktopCapture {
 public:
  // Replaces any still kept; false when the screen could not be read.
  bool Take();
  void Release();
  explicit operator bool() const { return static_cast<bool>(bitmap_); }
  // Where the still lies on the virtual desktop.
  const RECT& Bounds() const { return bounds_; }
  HDC dc() const { return bitmap_.dc(); }
  // The pixels (0x00RRGGBB, rows top-down) of a rectangle given in desktop
  // coordinates, cut to the still; empty when nothing of it lies there.
  std::vector<std::uint32_t> PixelsOf(RECT& rectangle) const;

 private:
  MemoryBitmap bitmap_;
  RECT bounds_{};
};

}  // namespace quorvel
