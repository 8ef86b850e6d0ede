#include "platform/x11/gl_window.h"

#include <FL/x.H>
#include <GL/glxext.h>

#include <string_view>

#include "platform/x11/x_display.h"

namespace {

bool HasExtension(const char* extensions, std::string_view name) {
  if (!extensions) return false;
  std::string_view rest(extensions);
  while (!rest.empty()) {
    const std::size_t end = rest.find(' ');
    if (rest.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

ScreenSaverWindow::ScreenSaverWindow(int width, int height, const char* title)
    : Fl_Gl_Window(width, height, title) {
  // Double-buffered RGBA with a depth buffer; GLX prefers the deepest depth buffer it has.
  mode(FL_RGB | FL_DOUBLE | FL_DEPTH);
  // No key (Escape included) and no close request may make FLTK hide the window behind our back.
  callback([](Fl_Widget*, void*) {});
}

ScreenSaverWindow::~ScreenSaverWindow() { ReleaseGl(); }

GlSetupResult ScreenSaverWindow::CreateGl() {
  // X has no pixel formats: a visual that cannot be had, or a window that cannot be made with
  // it, count as the two pixel-format steps.
  if (!can_do()) return GlSetupResult::NoPixelFormat;
  {
    XErrorTrap trap;
    show();
    // FLTK maps the window at once; it stays hidden until the world is ready to be drawn, so
    // that boxes shown during start-up are not covered.
    if (shown()) XUnmapWindow(fl_display, fl_xid(this));
    if (trap.Failed() || !shown()) return GlSetupResult::PixelFormatNotSet;
  }

  XWindowAttributes attributes;
  if (!XGetWindowAttributes(fl_display, Xid(), &attributes)) {
    return GlSetupResult::PixelFormatNotSet;
  }
  XVisualInfo wanted{};
  wanted.visualid = XVisualIDFromVisual(attributes.visual);
  int count = 0;
  XVisualInfo* visual = XGetVisualInfo(fl_display, VisualIDMask, &wanted, &count);
  if (!visual) return GlSetupResult::PixelFormatNotSet;
  {
    XErrorTrap trap;
    Context = glXCreateContext(fl_display, visual, nullptr, True);
    if (trap.Failed() && Context) {
      glXDestroyContext(fl_display, Context);
      Context = nullptr;
    }
  }
  XFree(visual);
  if (!Context) return GlSetupResult::NoContext;

  XErrorTrap trap;
  const bool current = glXMakeCurrent(fl_display, Xid(), Context);
  if (!current || trap.Failed()) return GlSetupResult::ContextNotCurrent;
  return GlSetupResult::ContextCurrent;
}

bool ScreenSaverWindow::RequestSwapIntervalOne() {
  const char* extensions = glXQueryExtensionsString(fl_display, DefaultScreen(fl_display));
  const auto address = [](const char* name) {
    return glXGetProcAddress(reinterpret_cast<const GLubyte*>(name));
  };
  XErrorTrap trap;  // a driver that lists the extension but refuses the call is no reason to stop
  bool taken = false;
  if (HasExtension(extensions, "GLX_EXT_swap_control")) {
    if (auto set = reinterpret_cast<PFNGLXSWAPINTERVALEXTPROC>(address("glXSwapIntervalEXT"))) {
      set(fl_display, Xid(), 1);
      // The call says nothing back; the drawable tells what it now has.
      unsigned interval = 0;
      glXQueryDrawable(fl_display, Xid(), GLX_SWAP_INTERVAL_EXT, &interval);
      taken = interval == 1;
    }
  }
  if (!taken && HasExtension(extensions, "GLX_MESA_swap_control")) {
    if (auto set = reinterpret_cast<PFNGLXSWAPINTERVALMESAPROC>(address("glXSwapIntervalMESA"))) {
      taken = set(1) == 0;
    }
  }
  if (!taken && HasExtension(extensions, "GLX_SGI_swap_control")) {
    if (auto set = reinterpret_cast<PFNGLXSWAPINTERVALSGIPROC>(address("glXSwapIntervalSGI"))) {
      taken = set(1) == 0;
    }
  }
  return taken && !trap.Failed();
}

void ScreenSaverWindow::ReleaseGl() {
  Image.Release();
  if (!Context) return;
  glXMakeCurrent(fl_display, None, nullptr);
  glXDestroyContext(fl_display, Context);
  Context = nullptr;
}

void ScreenSaverWindow::Present() { glXSwapBuffers(fl_display, Xid()); }

TPixelPlane* ScreenSaverWindow::FrameImage(int width, int height) {
  return Image.Prepare(fl_display, Xid(), width, height);
}

void ScreenSaverWindow::PresentFrameImage() { Image.Put(Xid()); }

Window ScreenSaverWindow::Xid() const { return fl_xid(this); }

void ScreenSaverWindow::resize(int x, int y, int width, int height) {
  Fl_Gl_Window::resize(x, y, width, height);
  if (OnResize) OnResize(width, height);
}
