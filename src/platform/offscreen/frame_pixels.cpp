/*
 * Turns the current frame into a top-down RGB picture of 3 bytes a pixel. ReadShownFramePixels
 * picks the path: a frame drawn at least as large as asked is copied from the colour buffer, a
 * smaller one is stretched into 32-bit words and repacked by RgbFromBgraWords.
 */
#include "platform/offscreen/frame_pixels.h"

#include <GL/gl.h>

#include <cstring>

#include "render/frame_readback.h"
#include "render/renderer.h"

RgbImage ReadFramePixels(int width, int height) {
  RgbImage image;
  image.Width = width;
  image.Height = height;
  image.Pixels.resize(std::size_t(width) * height * 3);
  std::vector<std::uint8_t> bottomUp(image.Pixels.size());
  glFinish();
  // By default GL pads rows to 4 bytes: at width 5 the second row would start at byte 16 instead
  // of 15, skewing the picture and overrunning the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL's first row is the bottom one; pictures start at the top.
  const std::size_t row = std::size_t(width) * 3;
  for (int y = 0; y < height; ++y) {
    std::memcpy(&image.Pixels[y * row], &bottomUp[(height - 1 - y) * row], row);
  }
  return image;
}

RgbImage RgbFromBgraWords(const std::vector<std::uint32_t>& pixels, int width, int height) {
  RgbImage image;
  image.Width = width;
  image.Height = height;
  image.Pixels.resize(std::size_t(width) * height * 3);
  // Too few words leave the remaining pixels black; surplus words are ignored.
  for (std::size_t i = 0; i < pixels.size() && 3 * i < image.Pixels.size(); ++i) {
    image.Pixels[3 * i] = std::uint8_t(pixels[i] >> 16);
    image.Pixels[3 * i + 1] = std::uint8_t(pixels[i] >> 8);
    image.Pixels[3 * i + 2] = std::uint8_t(pixels[i]);
  }
  return image;
}

RgbImage ReadShownFramePixels(int width, int height) {
  const TDrawnCorner corner = LastDrawnCorner();
  if (corner.Width >= width && corner.Height >= height) return ReadFramePixels(width, height);
  std::vector<std::uint32_t> pixels(std::size_t(width) * height);
  ReadBackStretchedFrame({pixels.data(), width, height, width});
  return RgbFromBgraWords(pixels, width, height);
}
