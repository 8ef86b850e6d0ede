#pragma once
// The screensaver's one window, full screen or inside the host's preview window, and its GL
// context. Frames come from the frame clock; FLTK's own redraws are left out, since the next
// frame repaints the whole window anyway.

#include <FL/Fl_Gl_Window.H>
#include <GL/glx.h>

#include "host/platform.h"
#include "platform/x11/x_frame_image.h"

class ScreenSaverWindow : public Fl_Gl_Window {
 public:
  ScreenSaverWindow(int width, int height, const char* title);
  ~ScreenSaverWindow() override;

  // Creates the X window with a double-buffered RGBA visual with depth, leaves it unmapped
  // (the caller shows it once the world is ready), and makes a new GL context current on it.
  // Returns ContextCurrent, or which step failed.
  GlSetupResult CreateGl();

  // Asks the driver to wait for the display's refresh at each swap, where it can: the world's
  // pace does not depend on it, and a screensaver need not draw frames nobody can see.
  // Returns whether the driver took the request.
  bool RequestSwapIntervalOne();

  // Makes no context current and destroys ours.
  void ReleaseGl();

  void Present();  // shows the frame just drawn
  // A window-sized image for a frame finished on the processor, and its present (see
  // x_frame_image.h); nullptr where the window cannot show one.
  TPixelPlane* FrameImage(int width, int height);
  void PresentFrameImage();
  Window Xid() const;

  void flush() override {}
  void resize(int x, int y, int width, int height) override;

  // Told each size FLTK gives the window after it was made.
  void (*OnResize)(int width, int height) = nullptr;

 private:
  GLXContext Context = nullptr;
  XFrameImage Image;
};
