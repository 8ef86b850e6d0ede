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

  int Width() const { return PbufferWidth; }
  int Height() const { return PbufferHeight; }

 private:
  OffscreenContext() = default;

  void* EglDisplay = nullptr;  // EGLDisplay
  void* EglContext = nullptr;  // EGLContext
  void* EglSurface = nullptr;  // EGLSurface
  int PbufferWidth = 0;
  int PbufferHeight = 0;
};
