/*
 * Puts one full-screen surface on an output, through layer shell where the compositor has it and
 * xdg-shell otherwise. The constructor only asks for the surface; the compositor's configure event
 * brings the size, and both shells' handlers pass it to Configured. That settles the logical size
 * and has SizeBuffer create or resize the EGL window. A later change of the output's scale goes
 * through SizeBuffer as well.
 */
#include "platform/wayland/output_surface.h"

#include <wayland-egl.h>

#include <algorithm>

#include "wlr-layer-shell-unstable-v1-client.h"
#include "xdg-shell-client.h"

namespace {

constexpr std::uint32_t OverlayLayer = 3;
constexpr std::uint32_t AllEdges = 1 | 2 | 4 | 8;  // top, bottom, left, right
constexpr std::uint32_t ExclusiveKeyboard = 1;
constexpr std::int32_t IgnoreOtherSurfacesZones = -1;  // cover panels too
constexpr const char* SurfaceNamespace = "benthorix";

OutputSurface& Of(void* data) { return *static_cast<OutputSurface*>(data); }

void OnLayerConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial,
                      std::uint32_t width, std::uint32_t height) {
  // The acknowledgement has to come before the commit that answers this configure; nothing here
  // commits, the next presented frame does.
  zwlr_layer_surface_v1_ack_configure(layer, serial);
  Of(data).Configured(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
}
void OnLayerClosed(void* data, zwlr_layer_surface_v1*) { Of(data).Close(); }
const zwlr_layer_surface_v1_listener LayerListener = {OnLayerConfigure, OnLayerClosed};

// A toplevel's size comes with its own configure event; the surface's configure ends the set.
void OnToplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
                         wl_array*) {
  // Only stored here, and possibly 0; OnShellConfigure passes it on once the set is complete.
  OutputSurface& surface = Of(data);
  surface.LogicalWidth = width;
  surface.LogicalHeight = height;
}
void OnToplevelClose(void*, xdg_toplevel*) {}  // only input ends the screensaver
// Filled in by name, the rest left empty: the events of later versions than the one bound never
// come.
xdg_toplevel_listener MakeToplevelListener() {
  xdg_toplevel_listener listener{};
  listener.configure = OnToplevelConfigure;
  listener.close = OnToplevelClose;
  return listener;
}
const xdg_toplevel_listener ToplevelListener = MakeToplevelListener();

void OnShellConfigure(void* data, xdg_surface* shell, std::uint32_t serial) {
  xdg_surface_ack_configure(shell, serial);
  OutputSurface& surface = Of(data);
  surface.Configured(surface.LogicalWidth, surface.LogicalHeight);
}
const xdg_surface_listener ShellListener = {OnShellConfigure};

}  // namespace

OutputSurface::OutputSurface(WaylandGlobals& globals, EglContext& egl, WaylandOutput& output)
    : Output(output), Images(globals.Shm), Gl(egl) {
  Surface = wl_compositor_create_surface(globals.Compositor);
  // The surface and its listeners keep this address, so the object must not move while it lives.
  wl_surface_set_user_data(Surface, this);
  Scale = std::max(output.Scale, 1);
  if (globals.LayerShell) {
    Layer = zwlr_layer_shell_v1_get_layer_surface(globals.LayerShell, Surface, output.Output,
                                                  OverlayLayer, SurfaceNamespace);
    zwlr_layer_surface_v1_add_listener(Layer, &LayerListener, this);
    // Size 0 lets the compositor choose, which layer shell allows only with opposite edges
    // anchored, as the next call does.
    zwlr_layer_surface_v1_set_size(Layer, 0, 0);
    zwlr_layer_surface_v1_set_anchor(Layer, AllEdges);
    zwlr_layer_surface_v1_set_exclusive_zone(Layer, IgnoreOtherSurfacesZones);
    zwlr_layer_surface_v1_set_keyboard_interactivity(Layer, ExclusiveKeyboard);
  } else {
    Shell = xdg_wm_base_get_xdg_surface(globals.WmBase, Surface);
    xdg_surface_add_listener(Shell, &ShellListener, this);
    Toplevel = xdg_surface_get_toplevel(Shell);
    xdg_toplevel_add_listener(Toplevel, &ToplevelListener, this);
    xdg_toplevel_set_title(Toplevel, "Benthorix");
    xdg_toplevel_set_app_id(Toplevel, "benthorix");
    xdg_toplevel_set_fullscreen(Toplevel, output.Output);
  }
  // This first commit carries no buffer: it asks for the first configure, and attaching a buffer
  // before that is a protocol error.
  wl_surface_commit(Surface);
}

OutputSurface::~OutputSurface() {
  // Each object goes before the one it was built on: EGL surface, window, then the shell role,
  // toplevel before xdg_surface, and the wl_surface last.
  if (Egl != EGL_NO_SURFACE) Gl.DestroySurface(Egl);
  if (Window) wl_egl_window_destroy(Window);
  if (Layer) zwlr_layer_surface_v1_destroy(Layer);
  if (Toplevel) xdg_toplevel_destroy(Toplevel);
  if (Shell) xdg_surface_destroy(Shell);
  wl_surface_destroy(Surface);
}

void OutputSurface::Configured(std::int32_t width, std::int32_t height) {
  // A size of 0 leaves it to us: the output's own.
  const std::int32_t scale = std::max(Output.Scale, 1);
  // For a mode 3840 wide at scale 2, a width of 0 becomes 1920, which SizeBuffer turns back into
  // 3840 pixels.
  LogicalWidth = width > 0 ? width : Output.ModeWidth / scale;
  LogicalHeight = height > 0 ? height : Output.ModeHeight / scale;
  SizeBuffer();
}

void OutputSurface::FollowScale() {
  // Scale holds what the buffer was last sized for, so an unchanged output costs nothing.
  if (std::max(Output.Scale, 1) == Scale) return;
  SizeBuffer();
}

void OutputSurface::SizeBuffer() {
  Scale = std::max(Output.Scale, 1);
  // Multiplying keeps the buffer a whole multiple of the scale, as Wayland requires, and the
  // minimum of 1 keeps it from being empty.
  BufferWidth = std::max(LogicalWidth, 1) * Scale;
  BufferHeight = std::max(LogicalHeight, 1) * Scale;
  wl_surface_set_buffer_scale(Surface, Scale);
  // The window is created once and then resized, so the EGL surface stays valid across later
  // sizes; if creation failed, the next call tries again.
  if (!Window) {
    Window = wl_egl_window_create(Surface, BufferWidth, BufferHeight);
    Egl = Window ? Gl.CreateSurface(Window) : EGL_NO_SURFACE;
  } else {
    wl_egl_window_resize(Window, BufferWidth, BufferHeight, 0, 0);
  }
}
