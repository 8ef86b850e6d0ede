#pragma once
// A window-sized image that a frame finished on the processor is written into and put into the
// window in place of the buffer swap: a 32-bit top-down DIB section (the bytes blue, green, red
// and one unused a pixel, exactly as GL_BGRA reads them), selected into a memory device context
// and copied into the window's with BitBlt. Software GL charges a whole window of fragments for
// any full-window write; GDI's copy does not.

#include <windows.h>

#include <cstdint>

#include "render/cpu_stretch.h"

class DibFrameImage {
 public:
  DibFrameImage() = default;
  DibFrameImage(const DibFrameImage&) = delete;
  DibFrameImage& operator=(const DibFrameImage&) = delete;
  ~DibFrameImage();

  // The image to fill for the window whose device context is `windowDC`, at width x height,
  // made or remade as the size asks; nullptr once an image could not be made or shown (then for
  // good: the frame is swapped as usual from then on).
  TPixelPlane* Prepare(HDC windowDC, std::int32_t width, std::int32_t height);
  // Copies the prepared image into `windowDC`. A copy that fails leaves the window as it was
  // (the last frame, never a black one) and the image unusable from then on.
  void Put(HDC windowDC);
  // Deletes the image and its device context.
  void Release();

  // What GDI holds for the image now, for the tests: the bitmap and the memory device context,
  // or nullptr.
  HBITMAP Bitmap() const { return Section; }
  HDC MemoryDC() const { return Memory; }

 private:
  bool Make(HDC windowDC, std::int32_t width, std::int32_t height);

  HDC Memory = nullptr;
  HBITMAP Section = nullptr;
  HGDIOBJ Replaced = nullptr;  // the memory context's own bitmap, put back before deleting it
  bool Failed = false;
  TPixelPlane Plane;
};
