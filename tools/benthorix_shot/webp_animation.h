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
  WebPAnimEncoder* Encoder = nullptr;
  int Width = 0;
  int Height = 0;
  int Quality = -1;
};
