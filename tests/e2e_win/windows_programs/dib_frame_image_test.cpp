// The image a frame finished on the processor is shown through: what is written into it reaches
// the device context it is put into, top row first and in GL_BGRA's byte order; it is remade as
// the size changes without keeping any GDI object of the old one; a copy that fails ends its use
// for good and frees it. Runs under Wine, with no window: the image is put into a memory device
// context holding a bitmap, which reads back what was copied. Prints each case that goes wrong
// and then ends with status 1.

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/win32/dib_frame_image.h"

namespace {

int Failures = 0;

void Check(bool holds, const char* what) {
  if (holds) return;
  std::printf("FAIL: %s\n", what);
  ++Failures;
}

// A device context that receives the copies: a top-down 32-bit DIB of width x height, its bits
// readable.
struct Target {
  Target(HDC like, int width, int height) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Bitmap = CreateDIBSection(like, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    Pixels = static_cast<const std::uint32_t*>(bits);
    Dc = CreateCompatibleDC(like);
    Old = SelectObject(Dc, Bitmap);
  }
  ~Target() {
    SelectObject(Dc, Old);
    DeleteDC(Dc);
    DeleteObject(Bitmap);
  }
  HBITMAP Bitmap;
  const std::uint32_t* Pixels;
  HDC Dc;
  HGDIOBJ Old;
};

// A pixel no two places of a small image share: x in blue, y in green, a mark in red.
std::uint32_t Pattern(int x, int y) { return 0x800000u | std::uint32_t(y) << 8 | std::uint32_t(x); }

void WhatIsWrittenIsShownUpright(HDC screen) {
  constexpr int Width = 40, Height = 30;
  Target target(screen, Width, Height);
  DibFrameImage image;
  TPixelPlane* plane = image.Prepare(target.Dc, Width, Height);
  Check(plane != nullptr, "no image for a 40x30 window");
  if (!plane) return;
  Check(plane->Width == Width && plane->Height == Height && plane->Stride == Width,
        "the image is not 40x30 with rows of 40 pixels");
  bool black = true;
  for (int i = 0; i < Width * Height; ++i) black = black && (plane->Pixels[i] & 0xFFFFFF) == 0;
  Check(black, "a new image is not black where nothing is written");
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) plane->Pixels[y * plane->Stride + x] = Pattern(x, y);
  }
  image.Put(target.Dc);
  GdiFlush();
  bool same = true;
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      same = same && (target.Pixels[y * Width + x] & 0xFFFFFF) == Pattern(x, y);
    }
  }
  Check(same, "the window did not receive the image as written, top row first");
  // Blue in the lowest byte, as GL_BGRA reads it: the top left pixel is red 0x80, green 0, blue 0.
  Check(GetPixel(target.Dc, 0, 0) == RGB(0x80, 0, 0), "the bytes of a pixel are not B, G, R");
  Check(GetPixel(target.Dc, 3, 2) == RGB(0x80, 2, 3), "a pixel is not where it was written");
}

void RemadeForEachSizeWithoutLeaking(HDC screen) {
  Target target(screen, 64, 64);
  DibFrameImage image;
  HBITMAP first = image.Prepare(target.Dc, 16, 16) ? image.Bitmap() : nullptr;
  HDC firstDc = image.MemoryDC();
  Check(image.Prepare(target.Dc, 16, 16) && image.Bitmap() == first,
        "the same size asked again made a new image");
  Check(image.Prepare(target.Dc, 17, 16) && image.Bitmap() != first,
        "a new size kept the old image");
  Check(GetObjectType(first) == 0 && GetObjectType(firstDc) == 0,
        "the old image's bitmap or device context was kept");
  // Each remake makes a bitmap and a device context: were anything kept, GDI's handles (65,536
  // under Wine, 10,000 a process by default on Windows) would run out before the end.
  bool allMade = true;
  for (int i = 0; i < 70000 && allMade; ++i) {
    allMade = image.Prepare(target.Dc, 8 + i % 2, 8) != nullptr;
  }
  Check(allMade, "the image could not be remade 70,000 times: each remake leaks");
  HBITMAP last = image.Bitmap();
  HDC lastDc = image.MemoryDC();
  image.Release();
  Check(GetObjectType(last) == 0 && GetObjectType(lastDc) == 0,
        "Release kept the bitmap or the device context");
}

void AFailedCopyEndsItsUse(HDC screen) {
  Target target(screen, 8, 8);
  DibFrameImage image;
  Check(image.Prepare(target.Dc, 8, 8) != nullptr, "no image for an 8x8 window");
  HBITMAP bitmap = image.Bitmap();
  image.Put(nullptr);  // no device context: the copy fails
  Check(GetObjectType(bitmap) == 0, "a failed copy kept the image");
  Check(image.Prepare(target.Dc, 8, 8) == nullptr, "the image was offered again after a failure");
  Check(image.Prepare(target.Dc, 9, 9) == nullptr,
        "the image was offered again, at a new size, after a failure");
  DibFrameImage none;
  Check(none.Prepare(target.Dc, 0, 8) == nullptr && none.Prepare(nullptr, 8, 8) == nullptr,
        "an image was offered for no pixels or no device context");
}

}  // namespace

int main() {
  HDC screen = CreateCompatibleDC(nullptr);
  WhatIsWrittenIsShownUpright(screen);
  RemadeForEachSizeWithoutLeaking(screen);
  AFailedCopyEndsItsUse(screen);
  DeleteDC(screen);
  if (Failures) return 1;
  std::printf("PASS\n");
  return 0;
}
