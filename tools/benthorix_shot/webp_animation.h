#pragma once
// An animated WebP made frame by frame with libwebp's animation encoder, looping forever.

#include <memory>
#include <string>

#include "platform/offscreen/frame_pixels.h"

struct WebPAnimEncoder;

class WebpAnimation {
 public:
  // Lossless when `quality` is below 0, else lossy at that quality (0..100).
  WebpAnimation(int width, int height, int quality);
  ~WebpAnimation();
  WebpAnimation(const WebpAnimation&) = delete;
  WebpAnimation& operator=(const WebpAnimation&) = delete;

  // Adds a frame shown from `startMs` (milliseconds from the start) until the next one starts.
  bool Add(const RgbImage& frame, int startMs, std::string& error);
  // Ends the last frame at `endMs` and writes the whole animation to `file`.
  bool Write(std::FILE* file, int endMs, std::string& error);

 private:
  WebPAnimEncoder* encoder_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int quality_ = -1;
};
