// Move-only owners for the GDI and USER pairs that must always be closed:
// a window's device context, a selection into a DC, a GDI object, a memory DC
// with its bitmap, a paint, and the open clipboard. Each closes in its
// destructor, so an early return cannot leak a handle.
#pragma once

#include <windows.h>

#include <algorithm>
#include <utility>

namespace quorvel {

// GetDC / ReleaseDC. A null window is the screen.
class ScopedGetDC {
 public:
  explicit ScopedGetDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~ScopedGetDC() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  ScopedGetDC(ScopedGetDC&& other) noexcept
      : window_(other.window_), dc_(std::exchange(other.dc_, nullptr)) {}
  ScopedGetDC(const ScopedGetDC&) = delete;
  ScopedGetDC& operator=(const ScopedGetDC&) = delete;
  ScopedGetDC& operator=(ScopedGetDC&&) = delete;

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// BeginPaint / EndPaint.
class ScopedPaint {
 public:
  explicit ScopedPaint(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~ScopedPaint() { EndPaint(window_, &paint_); }
  ScopedPaint(const ScopedPaint&) = delete;
  ScopedPaint& operator=(const ScopedPaint&) = delete;

  HDC get() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// SelectObject, and the previous object selected back at the end.
class ScopedSelectObject {
 public:
  ScopedSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~ScopedSelectObject() {
    if (dc_ != nullptr && previous_ != nullptr && previous_ != HGDI_ERROR)
      SelectObject(dc_, previous_);
  }
  ScopedSelectObject(ScopedSelectObject&& other) noexcept
      : dc_(std::exchange(other.dc_, nullptr)), previous_(other.previous_) {}
  ScopedSelectObject(const ScopedSelectObject&) = delete;
  ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;
  ScopedSelectObject& operator=(ScopedSelectObject&&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A GDI object (a font, a brush) that this owner deletes.
template <typename Handle>
class OwnedGdiObject {
 public:
  OwnedGdiObject() = default;
  explicit OwnedGdiObject(Handle handle) : handle_(handle) {}
  ~OwnedGdiObject() { reset(); }
  OwnedGdiObject(OwnedGdiObject&& other) noexcept : handle_(other.release()) {}
  OwnedGdiObject& operator=(OwnedGdiObject&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  OwnedGdiObject(const OwnedGdiObject&) = delete;
  OwnedGdiObject& operator=(const OwnedGdiObject&) = delete;

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  Handle release() { return std::exchange(handle_, nullptr); }
  void reset(Handle handle = nullptr) {
    if (handle_ != nullptr) DeleteObject(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = nullptr;
};

using OwnedFont = OwnedGdiObject<HFONT>;
using OwnedBrush = OwnedGdiObject<HBRUSH>;
using OwnedBitmap = OwnedGdiObject<HBITMAP>;

// The layout of a 32-bit (0x00RRGGBB) top-down DIB: row 0 first.
inline BITMAPINFO Dib32Info(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// A memory DC compatible with another, with a bitmap of the given size (or a
// 32-bit top-down DIB section, whose bits can be read) selected into it.
class MemoryBitmap {
 public:
  MemoryBitmap() = default;
  MemoryBitmap(HDC compatibleWith, int width, int height) {
    dc_ = CreateCompatibleDC(compatibleWith);
    if (dc_ == nullptr) return;
    bitmap_ = CreateCompatibleBitmap(compatibleWith, width, height);
    if (bitmap_ != nullptr) previous_ = SelectObject(dc_, bitmap_);
  }
  // A DIB section of any layout; bits() points at its pixels.
  static MemoryBitmap DibSection(HDC compatibleWith, const BITMAPINFO& info) {
    MemoryBitmap memory;
    memory.dc_ = CreateCompatibleDC(compatibleWith);
    if (memory.dc_ == nullptr) return memory;
    void* bits = nullptr;
    memory.bitmap_ = CreateDIBSection(memory.dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (memory.bitmap_ != nullptr) {
      memory.bits_ = bits;
      memory.previous_ = SelectObject(memory.dc_, memory.bitmap_);
    }
    return memory;
  }
  // 32 bits a pixel (0x00RRGGBB), top-down: row 0 first.
  static MemoryBitmap DibSection32(HDC compatibleWith, int width, int height) {
    return DibSection(compatibleWith, Dib32Info(width, height));
  }
  ~MemoryBitmap() { Close(); }
  MemoryBitmap(MemoryBitmap&& other) noexcept { *this = std::move(other); }
  MemoryBitmap& operator=(MemoryBitmap&& other) noexcept {
    if (this != &other) {
      Close();
      dc_ = std::exchange(other.dc_, nullptr);
      bitmap_ = std::exchange(other.bitmap_, nullptr);
      previous_ = std::exchange(other.previous_, nullptr);
      bits_ = std::exchange(other.bits_, nullptr);
    }
    return *this;
  }
  MemoryBitmap(const MemoryBitmap&) = delete;
  MemoryBitmap& operator=(const MemoryBitmap&) = delete;

  HDC dc() const { return dc_; }
  // The pixels of a DIB section, or null.
  void* bits() const { return bits_; }
  explicit operator bool() const { return dc_ != nullptr && bitmap_ != nullptr; }

 private:
  void Close() {
    if (dc_ != nullptr && previous_ != nullptr) SelectObject(dc_, previous_);
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    if (dc_ != nullptr) DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    previous_ = nullptr;
    bits_ = nullptr;
  }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  void* bits_ = nullptr;
};

// A window's back buffer for flicker-free painting: kept between paints and
// made again only when the window grows past it.
class BackBuffer {
 public:
  // The buffer's DC for the window's client, or `target` when none can be made.
  HDC For(HWND window, const RECT& client, HDC target) {
    if (!bitmap_ || size_.cx < client.right || size_.cy < client.bottom) {
      size_ = {std::max<LONG>(client.right, size_.cx), std::max<LONG>(client.bottom, size_.cy)};
      const ScopedGetDC dc(window);
      bitmap_ = MemoryBitmap(dc.get(), size_.cx, size_.cy);
    }
    return bitmap_ ? bitmap_.dc() : target;
  }
  // The window is going.
  void Release() { *this = BackBuffer(); }

 private:
  MemoryBitmap bitmap_;
  SIZE size_{};
};

// OpenClipboard / CloseClipboard. Another program may hold the clipboard for
// a moment (a clipboard manager reading it), so opening may be tried a few
// times, 10 ms apart.
class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner, int attempts = 1) {
    for (int attempt = 0; attempt < attempts && !open_; ++attempt) {
      if (attempt > 0) Sleep(10);
      open_ = OpenClipboard(owner) != FALSE;
    }
  }
  ~OpenClipboardScope() {
    if (open_) CloseClipboard();
  }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

  explicit operator bool() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace quorvel
