#pragma once
// One generated picture, in the layout the texture loader hands to GL: rows from the bottom up
// (row 0 is texture coordinate t = 0), each pixel R, G, B and, with four channels, A.

#include <algorithm>
#include <cstdint>
#include <vector>

struct Picture {
  int Width = 0;
  int Height = 0;
  int Channels = 0;  // 3 (RGB) or 4 (RGBA)
  std::vector<std::uint8_t> Pixels;

  Picture(int width, int height, int channels)
      : Width(width), Height(height), Channels(channels),
        Pixels(static_cast<std::size_t>(width) * height * channels, 0) {}

  std::uint8_t* At(int x, int y) {
    return &Pixels[(static_cast<std::size_t>(y) * Width + x) * Channels];
  }
};

// 0..1 to 0..255, rounded, values outside clamped.
inline std::uint8_t ToByte(double value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0.0, 1.0) * 255.0 + 0.5);
}
