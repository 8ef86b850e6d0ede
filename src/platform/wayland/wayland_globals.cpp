/*
 * Connects to the Wayland compositor, binds the interfaces it announces and turns its events into
 * state and callbacks. Connect adds the registry listener and waits; each announced global reaches
 * GlobalAdded, which binds it and, where needed, adds a listener from the tables here. Those
 * listeners either write into a WaylandOutput or call back into WaylandGlobals, which informs its
 * owner through the std::function members. Everything runs while the display's events are
 * dispatched, so the owner's callbacks are called from inside that dispatch.
 */
#include "platform/wayland/wayland_globals.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "ext-idle-notify-v1-client.h"
#include "kde-idle-client.h"
#include "wlr-layer-shell-unstable-v1-client.h"
#include "xdg-output-unstable-v1-client.h"
#include "xdg-shell-client.h"

namespace {

WaylandGlobals& Of(void* data) { return *static_cast<WaylandGlobals*>(data); }
WaylandOutput& OutputOf(void* data) { return *static_cast<WaylandOutput*>(data); }

// ---- Registry

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
  Of(data).GlobalAdded(registry, name, interface, version);
}
// Only the registry's numeric name comes with a removal, which is why each output stores its own.
void OnGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
  Of(data).GlobalRemoved(name);
}
const wl_registry_listener RegistryListener = {OnGlobal, OnGlobalRemove};

// ---- xdg_wm_base: a client that does not answer the pings is taken for hung.

void OnPing(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener WmBaseListener = {OnPing};

// ---- Outputs

void OnGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                std::int32_t, const char*, const char*, std::int32_t) {}
void OnMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
            std::int32_t refresh) {
  // An output may announce several modes; only the current one gives the size and refresh rate in
  // use.
  if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
  WaylandOutput& output = OutputOf(data);
  output.ModeWidth = width;
  output.ModeHeight = height;
  output.RefreshMilliHertz = refresh;
}
void OnScale(void* data, wl_output*, std::int32_t factor) {
  // Kept at 1 or more, since sizes are divided by the scale.
  OutputOf(data).Scale = std::max(factor, 1);
}
// The globals' owner is found through the output's user data: see GlobalAdded.
WaylandGlobals* OwnerOfOutputs = nullptr;
// Done closes a batch of mode, scale and similar events, so the owner hears of one consistent
// change and not of each property. The listener's data here is the output, not the globals, hence
// the detour through OwnerOfOutputs, which serves one WaylandGlobals at a time.
void OnOutputDone(void* data, wl_output*) {
  WaylandOutput& output = OutputOf(data);
  output.Ready = true;
  if (OwnerOfOutputs) OwnerOfOutputs->OutputChanged(output);
}
// Filled in by name, the rest left empty: the events of later versions than the one bound never
// come (and the header of a later libwayland has more of them).
wl_output_listener MakeOutputListener() {
  wl_output_listener listener{};
  listener.geometry = OnGeometry;
  listener.mode = OnMode;
  listener.done = OnOutputDone;
  listener.scale = OnScale;
  return listener;
}
const wl_output_listener OutputListener = MakeOutputListener();

void OnLogicalPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
  WaylandOutput& output = OutputOf(data);
  output.Logical.X = x;
  output.Logical.Y = y;
}
// Size and position come as separate events; the size is what marks the rectangle as known, and
// from then on LayoutRectOf prefers it to the mode.
void OnLogicalSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
  WaylandOutput& output = OutputOf(data);
  output.Logical.Width = width;
  output.Logical.Height = height;
  output.LogicalKnown = true;
}
void OnDescribedDone(void*, zxdg_output_v1*) {}  // wl_output's done follows from version 3
void OnDescribedName(void*, zxdg_output_v1*, const char*) {}
void OnDescribedDescription(void*, zxdg_output_v1*, const char*) {}
const zxdg_output_v1_listener DescribedListener = {OnLogicalPosition, OnLogicalSize,
                                                   OnDescribedDone, OnDescribedName,
                                                   OnDescribedDescription};

// ---- Seat, pointer and keyboard

void OnCapabilities(void* data, wl_seat*, std::uint32_t capabilities) {
  Of(data).SeatCapabilities(capabilities);
}
void OnSeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener SeatListener = {OnCapabilities, OnSeatName};

void OnPointerEnter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface,
                    wl_fixed_t x, wl_fixed_t y) {
  // The cursor has to be set with the serial of this enter event. The surface is stored before the
  // position is passed on, because PointerAt drops positions while no surface is known.
  Of(data).HideCursor(serial);
  Of(data).PointerEntered(surface);
  Of(data).PointerAt(wl_fixed_to_double(x), wl_fixed_to_double(y));
}
void OnPointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
  Of(data).PointerEntered(nullptr);
}
void OnPointerMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
  Of(data).PointerAt(wl_fixed_to_double(x), wl_fixed_to_double(y));
}
void OnPointerButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t,
                     std::uint32_t state) {
  // Which button it was is not passed on; only the press or release counts.
  Of(data).Input(state == WL_POINTER_BUTTON_STATE_PRESSED ? InputKind::ButtonPressed
                                                          : InputKind::ButtonReleased);
}
void OnPointerAxis(void* data, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {
  Of(data).Input(InputKind::WheelTurned);
}
void OnPointerFrame(void*, wl_pointer*) {}
void OnPointerAxisSource(void*, wl_pointer*, std::uint32_t) {}
void OnPointerAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void OnPointerAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
wl_pointer_listener MakePointerListener() {
  wl_pointer_listener listener{};
  listener.enter = OnPointerEnter;
  listener.leave = OnPointerLeave;
  listener.motion = OnPointerMotion;
  listener.button = OnPointerButton;
  listener.axis = OnPointerAxis;
  listener.frame = OnPointerFrame;
  listener.axis_source = OnPointerAxisSource;
  listener.axis_stop = OnPointerAxisStop;
  listener.axis_discrete = OnPointerAxisDiscrete;
  return listener;
}
// An event that arrives with no handler in the table aborts the client in libwayland, so events up
// to the bound seat version need an entry even when they are ignored.
const wl_pointer_listener PointerListener = MakePointerListener();

// The descriptor now belongs to this process. Keys are not translated, so the keymap is not
// needed, but leaving it open would leak one descriptor for each keymap sent.
void OnKeymap(void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t) { close(fd); }
void OnKeyboardEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
void OnKeyboardLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
void OnKey(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
           std::uint32_t state) {
  Of(data).Input(state == WL_KEYBOARD_KEY_STATE_PRESSED ? InputKind::KeyPressed
                                                        : InputKind::KeyReleased);
}
void OnModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                 std::uint32_t) {}
void OnRepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}
const wl_keyboard_listener KeyboardListener = {OnKeymap, OnKeyboardEnter, OnKeyboardLeave,
                                               OnKey,    OnModifiers,     OnRepeatInfo};

template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface* interface,
        std::uint32_t offered, std::uint32_t wanted) {
  // Binding above the offered version is a protocol error, and binding above the wanted one could
  // bring events the tables have no handler for. With 4 wanted, an offer of 6 binds 4 and an offer
  // of 3 binds 3.
  return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

}  // namespace

// Fails early when there is no connection, later when a round trip breaks or wl_compositor is
// missing. In the later cases Display stays set and the destructor cleans up what was bound.
// Output events already arrive during the round trips, so an OnOutputsChanged set beforehand is
// called from in here.
bool WaylandGlobals::Connect(std::string& whyNot) {
  Display = wl_display_connect(nullptr);
  if (!Display) {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    whyNot = name ? std::string("no Wayland compositor answers on '") + name + "'"
                  : std::string("WAYLAND_DISPLAY is not set, and no Wayland compositor answers "
                                "on 'wayland-0'");
    return false;
  }
  // Set before the first round trip, as the outputs' done events look for it.
  OwnerOfOutputs = this;
  Registry = wl_display_get_registry(Display);
  wl_registry_add_listener(Registry, &RegistryListener, this);
  // The globals, then what binding them brought (the outputs' modes, the seat's devices),
  // then the descriptions asked for on that.
  for (int round = 0; round < 3; ++round) {
    if (wl_display_roundtrip(Display) < 0) {
      whyNot = "the Wayland compositor closed the connection";
      return false;
    }
  }
  // This is the only interface whose absence fails the connection; the others just leave their
  // pointers null, so users must test them.
  if (!Compositor) {
    whyNot = "the Wayland compositor offers no wl_compositor";
    return false;
  }
  return true;
}

// Tears down from the dependent objects to the connection. Surfaces and other objects the owner
// made on this display must be gone before this runs, since disconnecting frees what they rely on.
WaylandGlobals::~WaylandGlobals() {
  if (!Display) return;
  // The callbacks go first, so that nothing dispatched during the teardown reaches an owner that
  // may be half destroyed.
  OnOutputsChanged = nullptr;
  OnOutputGone = nullptr;
  OnInput = nullptr;
  for (auto& output : Outputs) {
    if (output->Described) zxdg_output_v1_destroy(output->Described);
    wl_output_destroy(output->Output);
  }
  Outputs.clear();
  if (Pointer) wl_pointer_destroy(Pointer);
  if (Keyboard) wl_keyboard_destroy(Keyboard);
  if (Seat) wl_seat_destroy(Seat);
  if (IdleNotifier) ext_idle_notifier_v1_destroy(IdleNotifier);
  if (KdeIdle) org_kde_kwin_idle_destroy(KdeIdle);
  if (OutputManager) zxdg_output_manager_v1_destroy(OutputManager);
  if (WmBase) xdg_wm_base_destroy(WmBase);
  if (LayerShell) zwlr_layer_shell_v1_destroy(LayerShell);
  if (Shm) wl_shm_destroy(Shm);
  if (Compositor) wl_compositor_destroy(Compositor);
  wl_registry_destroy(Registry);
  // Disconnecting does not flush queued requests; the round trip sends the destroy requests and
  // waits until the compositor has handled them.
  wl_display_roundtrip(Display);
  wl_display_disconnect(Display);
  if (OwnerOfOutputs == this) OwnerOfOutputs = nullptr;
}

// Called for each global at the start and again for those that appear later, such as a monitor
// plugged in. The globals may come in any order, so no branch may count on another having run.
// Interfaces not listed here are ignored.
void WaylandGlobals::GlobalAdded(wl_registry* registry, std::uint32_t name,
                                 const char* interface, std::uint32_t version) {
  const std::string_view which(interface);
  if (which == wl_compositor_interface.name) {
    Compositor = Bind<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
  } else if (which == wl_shm_interface.name) {
    Shm = Bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
  } else if (which == zwlr_layer_shell_v1_interface.name) {
    LayerShell = Bind<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface,
                                           version, 1);
  } else if (which == xdg_wm_base_interface.name) {
    WmBase = Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 1);
    xdg_wm_base_add_listener(WmBase, &WmBaseListener, this);
  } else if (which == zxdg_output_manager_v1_interface.name) {
    OutputManager = Bind<zxdg_output_manager_v1>(registry, name,
                                                 &zxdg_output_manager_v1_interface, version, 3);
    // Outputs announced before the manager get their description now; those announced after it get
    // theirs as they are added. DescribeOutput skips an output that already has one.
    for (auto& output : Outputs) DescribeOutput(*output);
  } else if (which == ext_idle_notifier_v1_interface.name) {
    IdleNotifier = Bind<ext_idle_notifier_v1>(registry, name, &ext_idle_notifier_v1_interface,
                                              version, 1);
  } else if (which == org_kde_kwin_idle_interface.name) {
    KdeIdle = Bind<org_kde_kwin_idle>(registry, name, &org_kde_kwin_idle_interface, version, 1);
  } else if (which == wl_seat_interface.name && !Seat) {
    // Only the first seat is bound; once Seat is set, further seats fall through and their input
    // is not heard.
    Seat = Bind<wl_seat>(registry, name, &wl_seat_interface, version, 5);
    wl_seat_add_listener(Seat, &SeatListener, this);
  } else if (which == wl_output_interface.name) {
    auto output = std::make_unique<WaylandOutput>();
    output->Name = name;
    output->Output = Bind<wl_output>(registry, name, &wl_output_interface, version, 2);
    // The listener keeps the output's address. It stays valid when the vector grows, because the
    // vector holds pointers and the WaylandOutput itself does not move.
    wl_output_add_listener(output->Output, &OutputListener, output.get());
    DescribeOutput(*output);
    Outputs.push_back(std::move(output));
  }
}

void WaylandGlobals::DescribeOutput(WaylandOutput& output) {
  if (!OutputManager || output.Described) return;
  output.Described = zxdg_output_manager_v1_get_xdg_output(OutputManager, output.Output);
  zxdg_output_v1_add_listener(output.Described, &DescribedListener, &output);
}

// Only outputs are followed here; the name of any other global is not found and the call returns.
void WaylandGlobals::GlobalRemoved(std::uint32_t name) {
  const auto gone = std::find_if(Outputs.begin(), Outputs.end(),
                                 [name](const auto& output) { return output->Name == name; });
  if (gone == Outputs.end()) return;
  // Ownership moves into a local, so the output is already missing from Outputs when the callbacks
  // run, yet still alive for them. Its protocol objects are destroyed last, after the owner has
  // let go of whatever it built on the output.
  const std::unique_ptr<WaylandOutput> output = std::move(*gone);
  Outputs.erase(gone);
  if (OnOutputGone) OnOutputGone(*output);
  if (OnOutputsChanged) OnOutputsChanged();
  if (output->Described) zxdg_output_v1_destroy(output->Described);
  wl_output_destroy(output->Output);
}

void WaylandGlobals::OutputChanged(WaylandOutput&) {
  if (OnOutputsChanged) OnOutputsChanged();
}

// Without xdg-output, the place is worked out from the modes. With a 3840 x 2160 output at scale 2
// followed by a 1920 x 1080 one at scale 1, the first gets x 0 and 1920 x 1080, the second x 1920
// and 1920 x 1080. An output that is not in Outputs gets a default rectangle.
TScreenRect WaylandGlobals::LayoutRectOf(const WaylandOutput& output) const {
  if (output.LogicalKnown) return output.Logical;
  std::int32_t x = 0;
  for (const auto& other : Outputs) {
    const std::int32_t scale = std::max(other->Scale, 1);
    if (other.get() == &output) {
      return {x, 0, other->ModeWidth / scale, other->ModeHeight / scale};
    }
    x += other->ModeWidth / scale;
  }
  return {};
}

// The event carries the full current set of capabilities, not a change, so each device is compared
// with what is held: made when it is new, destroyed when it went, and left alone otherwise. This
// lets a mouse or keyboard be unplugged and plugged in again during a run.
void WaylandGlobals::SeatCapabilities(std::uint32_t capabilities) {
  const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
  const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
  if (pointer && !Pointer) {
    Pointer = wl_seat_get_pointer(Seat);
    wl_pointer_add_listener(Pointer, &PointerListener, this);
  } else if (!pointer && Pointer) {
    wl_pointer_destroy(Pointer);
    Pointer = nullptr;
  }
  if (keyboard && !Keyboard) {
    Keyboard = wl_seat_get_keyboard(Seat);
    wl_keyboard_add_listener(Keyboard, &KeyboardListener, this);
  } else if (!keyboard && Keyboard) {
    wl_keyboard_destroy(Keyboard);
    Keyboard = nullptr;
  }
}

void WaylandGlobals::PointerEntered(wl_surface* surface) { PointerSurface = surface; }

void WaylandGlobals::PointerAt(double x, double y) {
  // Calling an empty std::function throws, so both are tested; a position without a surface could
  // not be converted anyway.
  if (!PointerSurface || !ToLayout || !OnInput) return;
  InputEvent event{InputKind::PointerMoved, ToLayout(PointerSurface, x, y)};
  OnInput(event);
}

// These kinds carry no position; the event's pointer keeps its default value.
void WaylandGlobals::Input(InputKind kind) {
  if (OnInput) OnInput(InputEvent{kind, {}});
}

void WaylandGlobals::HideCursor(std::uint32_t serial) {
  // A null surface as the cursor image hides the pointer while it is over the surface just
  // entered.
  if (Pointer) wl_pointer_set_cursor(Pointer, serial, nullptr, 0, 0);
}
