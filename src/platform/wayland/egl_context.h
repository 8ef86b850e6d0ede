#pragma once
// The one EGL display and desktop-GL context of a Wayland run, with a window surface on each
// output's wl_egl_window. The renderer is fixed-function GL 1.1: the context has the
// compatibility profile. Every surface shares the context, and so the renderer's GL objects.

#include <EGL/egl.h>

#include <string>

struct wl_display;
struct wl_egl_window;

class EglContext {
 public:
  EglContext() = default;
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  // EGL on the compositor's connection and a context. False, with the reason in `error`, when
  // EGL cannot draw there.
  bool Create(wl_display* display, std::string& error);

  EGLSurface CreateSurface(wl_egl_window* window);  // EGL_NO_SURFACE on failure
  void DestroySurface(EGLSurface surface);
  // Makes the context current on the surface, whose swaps then do not wait for the compositor:
  // the session paces the frames itself, and a swap that waited for a hidden output's frame
  // callback would keep the run from seeing input.
  bool MakeCurrent(EGLSurface surface);
  void Swap(EGLSurface surface);

 private:
  EGLDisplay Display = EGL_NO_DISPLAY;
  EGLConfig Config = nullptr;
  EGLContext Context = EGL_NO_CONTEXT;
};
