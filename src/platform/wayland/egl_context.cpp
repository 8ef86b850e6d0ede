/*
 * Connects desktop OpenGL to a Wayland connection through EGL and handles the window surfaces
 * drawn on. Create has to succeed first, since the other calls use the display, configuration and
 * context it stores. A caller then creates a surface, makes it current, draws and swaps. Surfaces
 * have to go before this object, whose destructor terminates the display.
 */
#include "platform/wayland/egl_context.h"

#include <EGL/eglext.h>
#include <wayland-client.h>

#include <cstdio>

namespace {

// eglGetError also resets the stored code, so this has to run right after the failing call and
// once only.
std::string EglError(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

EGLDisplay WaylandEglDisplay(wl_display* display) {
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay) {
    return getPlatformDisplay(EGL_PLATFORM_WAYLAND_KHR, display, nullptr);
  }
  return eglGetDisplay(reinterpret_cast<EGLNativeDisplayType>(display));
}

}  // namespace

bool EglContext::Create(wl_display* display, std::string& error) {
  Display = WaylandEglDisplay(display);
  if (Display == EGL_NO_DISPLAY) {
    error = "EGL cannot draw on this Wayland compositor";
    return false;
  }
  if (!eglInitialize(Display, nullptr, nullptr)) {
    error = EglError("eglInitialize on Wayland");
    // With no display kept, the destructor does nothing; the later failures keep it, so that the
    // destructor terminates it.
    Display = EGL_NO_DISPLAY;
    return false;
  }
  // EGL starts out bound to OpenGL ES, and eglCreateContext makes a context of the bound API.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error = EglError("eglBindAPI(EGL_OPENGL_API)");
    return false;
  }
  const EGLint configAttributes[] = {
      EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
      EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_DEPTH_SIZE, 24, EGL_NONE};
  EGLint count = 0;
  // eglChooseConfig succeeds even when nothing matches, so the count is checked too.
  if (!eglChooseConfig(Display, configAttributes, &Config, 1, &count) || count < 1) {
    error = "EGL on Wayland has no window configuration with 8-bit RGB and a 24-bit depth buffer "
            "for desktop OpenGL";
    return false;
  }
  const EGLint contextAttributes[] = {
      EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  Context = eglCreateContext(Display, Config, EGL_NO_CONTEXT, contextAttributes);
  if (Context == EGL_NO_CONTEXT) {
    error = EglError("eglCreateContext on Wayland");
    return false;
  }
  return true;
}

EglContext::~EglContext() {
  if (Display == EGL_NO_DISPLAY) return;
  eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (Context != EGL_NO_CONTEXT) eglDestroyContext(Display, Context);
  eglTerminate(Display);
}

EGLSurface EglContext::CreateSurface(wl_egl_window* window) {
  return eglCreateWindowSurface(Display, Config, reinterpret_cast<EGLNativeWindowType>(window),
                                nullptr);
}

void EglContext::DestroySurface(EGLSurface surface) {
  // EGL puts off destroying a surface that is still current, so it is released first.
  if (eglGetCurrentSurface(EGL_DRAW) == surface) {
    eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
  eglDestroySurface(Display, surface);
}

bool EglContext::MakeCurrent(EGLSurface surface) {
  if (!eglMakeCurrent(Display, surface, surface, Context)) return false;
  // The interval applies to the surface current now, so it is set after each switch.
  eglSwapInterval(Display, 0);
  return true;
}

void EglContext::Swap(EGLSurface surface) { eglSwapBuffers(Display, surface); }
