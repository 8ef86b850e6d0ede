#pragma once
// Small TGA files built byte by byte in the tests.

#include <cstdint>
#include <initializer_list>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// The 18-byte header: image type, size, depth and descriptor; no image ID, no colour map.
inline Bytes TgaHeader(std::uint8_t imageType, std::uint16_t width, std::uint16_t height,
                       std::uint8_t bits, std::uint8_t descriptor = 0) {
  Bytes header(18, 0);
  header[2] = imageType;
  header[12] = width & 0xFF;
  header[13] = width >> 8;
  header[14] = height & 0xFF;
  header[15] = height >> 8;
  header[16] = bits;
  header[17] = descriptor;
  return header;
}

inline Bytes operator+(Bytes a, std::initializer_list<std::uint8_t> b) {
  a.insert(a.end(), b);
  return a;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// `count` copies of one pixel's bytes.
inline Bytes Repeat(std::initializer_list<std::uint8_t> pixel, int count) {
  Bytes out;
  for (int i = 0; i < count; ++i) out.insert(out.end(), pixel);
  return out;
}
