#pragma once
// The pixels of the frame just drawn in the current context.

#include <cstdint>
#include <vector>

// An RGB picture, rows from the top, 3 bytes a pixel.
struct RgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;

  const std::uint8_t* At(int x, int y) const { return &Pixels[(std::size_t(y) * Width + x) * 3]; }
};

// Waits for the frame to finish and reads the colour buffer of the current context.
RgbImage ReadFramePixels(int width, int height);

// The frame as the screensaver shows it: one that the renderer drew small and left for the
// caller (SetStretchLeftToCaller) is read back and stretched on the processor, as a platform
// that shows images does; any other frame is the colour buffer as it stands.
RgbImage ReadShownFramePixels(int width, int height);

// An image of 32-bit pixels with blue in the lowest byte (as GL_BGRA reads them), rows from the
// top, as an RGB picture.
RgbImage RgbFromBgraWords(const std::vector<std::uint32_t>& pixels, int width, int height);
