#pragma once
// A window-sized X image that a frame finished on the processor is written into and put into
// the window, in place of the buffer swap: through MIT-SHM where the server has it (the server
// reads the client's memory, as Mesa's own software swap does), else with XPutImage. Only for a
// window whose visual keeps each pixel as a 32-bit word with red, green and blue in its three
// low bytes, as GL_BGRA reads them on a little-endian processor: elsewhere there is no image.

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>

#include "render/cpu_stretch.h"

class XFrameImage {
 public:
  XFrameImage() = default;
  XFrameImage(const XFrameImage&) = delete;
  XFrameImage& operator=(const XFrameImage&) = delete;
  ~XFrameImage();

  // The image to fill for `window` at width x height, made or remade as the size asks; nullptr
  // where the window's visual does not suit or no image could be made (asked again each call, so
  // a failure is only final for the visual: it is remembered).
  TPixelPlane* Prepare(Display* display, Window window, std::int32_t width, std::int32_t height);
  // Puts the prepared image into the window and waits until the server has read it.
  void Put(Window window);
  void Release();

 private:
  bool Make(Display* display, Window window, std::int32_t width, std::int32_t height);

  Display* OnDisplay = nullptr;
  XImage* Image = nullptr;
  XShmSegmentInfo Segment{};
  bool Shared = false;
  bool VisualUnsuited = false;
  GC Context = nullptr;
  TPixelPlane Plane;
};
