#pragma once
// The offscreen platform's window and GL context: a GL compatibility context with no display at
// all, on Mesa's surfaceless EGL platform, current on a pbuffer of a fixed size with a depth
// buffer. Frames are drawn into memory and read back with ReadFramePixels (frame_pixels.h).

#include <memory>
#include <string>

class OffscreenContext {
 public:
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // A current context drawing into a width x height pbuffer, or null with `error` set.
  static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string& error);

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  OffscreenContext() = default;

  void* display_ = nullptr;  // EGLDisplay
  void* context_ = nullptr;  // EGLContext
  void* surface_ = nullptr;  // EGLSurface
  int width_ = 0;
  int height_ = 0;
};
