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
