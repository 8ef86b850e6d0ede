/*
 * Keeps one DIB section that a processor-drawn frame is written into and copied to the window
 * from. Prepare makes or reuses it, the caller fills the plane, and Put copies it. Failed is never
 * cleared, not even by Release, so after one failure Prepare gives nothing more.
 */
#include "platform/win32/dib_frame_image.h"

#include <cstring>

DibFrameImage::~DibFrameImage() { Release(); }

void DibFrameImage::Release() {
  if (Memory) {
    // A bitmap cannot be deleted while it is selected into a device context, so the section has to
    // come out first.
    if (Replaced) SelectObject(Memory, Replaced);
    DeleteDC(Memory);
  }
  if (Section) DeleteObject(Section);
  Memory = nullptr;
  Section = nullptr;
  Replaced = nullptr;
  Plane = {};
}

bool DibFrameImage::Make(HDC windowDC, std::int32_t width, std::int32_t height) {
  Release();
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;  // negative: the top row first
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  Section = CreateDIBSection(windowDC, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!Section || !bits) {
    Release();
    return false;
  }
  Memory = CreateCompatibleDC(windowDC);
  Replaced = Memory ? SelectObject(Memory, Section) : nullptr;
  if (!Replaced || Replaced == HGDI_ERROR) {
    // Cleared so that Release does not try to select the error value.
    Replaced = nullptr;
    Release();
    return false;
  }
  // What no view covers stays black (the caller fills the views only).
  std::memset(bits, 0, std::size_t(width) * std::size_t(height) * 4);
  Plane = {static_cast<std::uint32_t*>(bits), width, height, width};
  return true;
}

TPixelPlane* DibFrameImage::Prepare(HDC windowDC, std::int32_t width, std::int32_t height) {
  if (Failed || !windowDC || width <= 0 || height <= 0) return nullptr;
  // An unchanged size keeps the image, with the last frame's pixels still in it; only a remade one
  // starts black.
  if (!Section || Plane.Width != width || Plane.Height != height) {
    if (!Make(windowDC, width, height)) {
      Failed = true;
      return nullptr;
    }
  }
  // GDI may batch the last frame's copy: it must have read the image before it is written again.
  GdiFlush();
  return &Plane;
}

void DibFrameImage::Put(HDC windowDC) {
  if (!Section) return;
  if (!BitBlt(windowDC, 0, 0, Plane.Width, Plane.Height, Memory, 0, 0, SRCCOPY)) {
    Failed = true;
    Release();
  }
}
