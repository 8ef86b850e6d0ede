/*
 * Brings up desktop OpenGL without a window system. Create works from display to configuration,
 * context and pbuffer, and leaves the context current on the calling thread. Handles go into the
 * object as they are gained, so an early return with `error` set lets the destructor release just
 * what was reached.
 */
#include "platform/offscreen/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace {

// Call it straight after the failing EGL call: eglGetError reports the latest call on this thread
// and resets the code when read.
std::string EglError(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

EGLDisplay SurfacelessDisplay(std::string& error) {
  // Asking without a display yields the client extensions, or null where EGL cannot list them,
  // hence the null test before strstr.
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
    error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless); Mesa's EGL is needed";
    return EGL_NO_DISPLAY;
  }
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    error = "EGL lacks eglGetPlatformDisplayEXT";
    return EGL_NO_DISPLAY;
  }
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) error = EglError("eglGetPlatformDisplayEXT");
  return display;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height,
                                                          std::string& error) {
  std::unique_ptr<OffscreenContext> gl(new OffscreenContext());
  gl->PbufferWidth = width;
  gl->PbufferHeight = height;

  EGLDisplay display = SurfacelessDisplay(error);
  if (display == EGL_NO_DISPLAY) return nullptr;
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) {
    error = EglError("eglInitialize");
    return nullptr;
  }
  // Stored only once initialised, so the destructor never terminates a display that failed to
  // start.
  gl->EglDisplay = display;

  const EGLint configAttributes[] = {
      EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
      EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
      EGL_DEPTH_SIZE, 24, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configCount = 0;
  // The sizes are minimums, and a search that matches nothing still succeeds, so the count has to
  // be checked too.
  if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1) {
    error = "no EGL configuration with 8-bit RGBA, a 24-bit depth buffer and pbuffers";
    return nullptr;
  }
  // Must come before eglCreateContext, which makes a context for the thread's bound API, and that
  // is OpenGL ES by default.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error = EglError("eglBindAPI(EGL_OPENGL_API)");
    return nullptr;
  }
  // The renderer is fixed-function GL 1.1: it needs the compatibility profile.
  const EGLint contextAttributes[] = {
      EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  gl->EglContext = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (gl->EglContext == EGL_NO_CONTEXT) {
    error = EglError("eglCreateContext");
    return nullptr;
  }
  const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  gl->EglSurface = eglCreatePbufferSurface(display, config, surfaceAttributes);
  if (gl->EglSurface == EGL_NO_SURFACE) {
    error = EglError("eglCreatePbufferSurface");
    return nullptr;
  }
  if (!eglMakeCurrent(display, gl->EglSurface, gl->EglSurface, gl->EglContext)) {
    error = EglError("eglMakeCurrent");
    return nullptr;
  }
  return gl;
}

OffscreenContext::~OffscreenContext() {
  if (!EglDisplay) return;
  // Released first, because EGL puts off destroying a surface or context while it is still
  // current.
  eglMakeCurrent(EglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (EglSurface) eglDestroySurface(EglDisplay, EglSurface);
  if (EglContext) eglDestroyContext(EglDisplay, EglContext);
  eglTerminate(EglDisplay);
}
