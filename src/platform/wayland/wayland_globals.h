#pragma once
// The connection to the compositor and what it offers: the interfaces a run needs, the outputs
// with their place in the compositor's layout, their scale and refresh rate, and the seat's
// pointer and keyboard, whose input reaches the owner as the exit rule's events.

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/exit_on_input.h"
#include "render/screen_rect.h"

struct zwlr_layer_shell_v1;
struct xdg_wm_base;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;
struct ext_idle_notifier_v1;
struct org_kde_kwin_idle;

struct WaylandOutput {
  std::uint32_t Name = 0;  // the registry's name of the global
  wl_output* Output = nullptr;
  zxdg_output_v1* Described = nullptr;  // the output's place in the layout, where offered
  std::int32_t Scale = 1;
  std::int32_t ModeWidth = 0, ModeHeight = 0;  // pixels
  std::int32_t RefreshMilliHertz = 0;
  TScreenRect Logical;       // from xdg-output: the place in the layout, logical pixels
  bool LogicalKnown = false;
  bool Ready = false;        // wl_output's done event has come at least once
};

class WaylandGlobals {
 public:
  WaylandGlobals() = default;
  ~WaylandGlobals();
  WaylandGlobals(const WaylandGlobals&) = delete;
  WaylandGlobals& operator=(const WaylandGlobals&) = delete;

  // Connects to WAYLAND_DISPLAY and waits for the globals and the outputs' descriptions. False,
  // with the reason in `whyNot`, when there is no compositor or it lacks wl_compositor.
  bool Connect(std::string& whyNot);

  wl_display* Display = nullptr;
  wl_compositor* Compositor = nullptr;
  wl_shm* Shm = nullptr;  // shared memory for frames finished on the processor
  zwlr_layer_shell_v1* LayerShell = nullptr;
  xdg_wm_base* WmBase = nullptr;
  zxdg_output_manager_v1* OutputManager = nullptr;
  ext_idle_notifier_v1* IdleNotifier = nullptr;
  org_kde_kwin_idle* KdeIdle = nullptr;  // KDE's older idle protocol
  wl_seat* Seat = nullptr;
  std::vector<std::unique_ptr<WaylandOutput>> Outputs;

  // Every output's rectangle in the layout, in logical pixels: xdg-output's where it was
  // told, else the outputs side by side from the left in the order they came.
  TScreenRect LayoutRectOf(const WaylandOutput& output) const;

  // Called when an output has come or changed, and when one has gone (after it left Outputs).
  std::function<void()> OnOutputsChanged;
  // Called as an output goes, before its objects are destroyed: nothing may keep it after.
  std::function<void(const WaylandOutput&)> OnOutputGone;
  // The seat's input. Pointer positions are in the layout's logical pixels; `ToLayout` turns a
  // position on one of the owner's surfaces into that.
  std::function<void(const InputEvent&)> OnInput;
  std::function<ScreenPoint(wl_surface*, double, double)> ToLayout;

  // Handlers of the protocol's events; public so that the listener tables can reach them.
  void GlobalAdded(wl_registry* registry, std::uint32_t name, const char* interface,
                   std::uint32_t version);
  void GlobalRemoved(std::uint32_t name);
  void OutputChanged(WaylandOutput& output);
  void SeatCapabilities(std::uint32_t capabilities);
  void PointerEntered(wl_surface* surface);  // nullptr: the pointer left our surfaces
  void PointerAt(double x, double y);         // on the surface it entered last
  void Input(InputKind kind);
  void HideCursor(std::uint32_t serial);

 private:
  void DescribeOutput(WaylandOutput& output);

  wl_registry* Registry = nullptr;
  wl_pointer* Pointer = nullptr;
  wl_keyboard* Keyboard = nullptr;
  wl_surface* PointerSurface = nullptr;  // under the pointer, or nullptr
};
