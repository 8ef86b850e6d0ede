#pragma once
// The screensaver's surface on one output: on the overlay layer above every window and panel,
// taking the keyboard, where the compositor offers layer shell; else a full-screen xdg-shell
// toplevel on that output. Its buffer has the output's scale times its logical size, so that a
// scale-2 output gets every one of its pixels drawn. EGL's buffers and the processor's images
// (a frame drawn small) take turns on the same surface, whichever the frame was finished in.

#include <EGL/egl.h>
#include <wayland-client.h>

#include <cstdint>

#include "platform/wayland/egl_context.h"
#include "platform/wayland/shm_frame_buffers.h"
#include "platform/wayland/wayland_globals.h"

struct wl_egl_window;
struct zwlr_layer_surface_v1;
struct xdg_surface;
struct xdg_toplevel;

class OutputSurface {
 public:
  OutputSurface(WaylandGlobals& globals, EglContext& egl, WaylandOutput& output);
  ~OutputSurface();
  OutputSurface(const OutputSurface&) = delete;
  OutputSurface& operator=(const OutputSurface&) = delete;

  // The compositor has given the surface its size, and EGL has a surface on it to draw.
  bool Drawable() const { return Egl != EGL_NO_SURFACE; }
  // The compositor took the surface away (its output went): it is to be destroyed.
  bool Closed() const { return WasClosed; }

  // Follows the output's scale: called when the output changed.
  void FollowScale();

  WaylandOutput& Output;
  wl_surface* Surface = nullptr;
  EGLSurface Egl = EGL_NO_SURFACE;
  std::int32_t LogicalWidth = 0, LogicalHeight = 0;
  std::int32_t BufferWidth = 0, BufferHeight = 0;
  // Frames finished on the processor are shown in these, in place of EGL's buffers.
  ShmFrameBuffers Images;

  // Handlers of the role's events; public so that the listener tables can reach them.
  void Configured(std::int32_t width, std::int32_t height);
  void Close() { WasClosed = true; }
  zwlr_layer_surface_v1* Layer = nullptr;
  xdg_surface* Shell = nullptr;
  xdg_toplevel* Toplevel = nullptr;

 private:
  void SizeBuffer();

  EglContext& Gl;
  wl_egl_window* Window = nullptr;
  std::int32_t Scale = 1;
  bool WasClosed = false;
};
