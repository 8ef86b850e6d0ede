/*
 * Reads the current context's colour buffer and flips its rows into top-down order.
 */
#include "platform/offscreen/frame_pixels.h"

#include <GL/gl.h>

#include <cstring>

RgbImage ReadFramePixels(int width, int height) {
  RgbImage image;
  image.Width = width;
  image.Height = height;
  image.Pixels.resize(std::size_t(width) * height * 3);
  std::vector<std::uint8_t> bottomUp(image.Pixels.size());
  glFinish();
  // Rows must come without padding: at GL's default alignment of 4, a 5-pixel row would take 16
  // bytes, not 15.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL's first row is the bottom one; pictures start at the top.
  const std::size_t row = std::size_t(width) * 3;
  for (int y = 0; y < height; ++y) {
    std::memcpy(&image.Pixels[y * row], &bottomUp[(height - 1 - y) * row], row);
  }
  return image;
}
