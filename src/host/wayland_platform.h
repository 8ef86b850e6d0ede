#pragma once
// The Wayland platform (src/platform/wayland), which the Linux program holds beside X11: full
// screen drawn natively on a Wayland compositor, and the idle watch. The X11 platform tries it
// first for /S, as the display choice says (host/display_choice.h), and while a Wayland run is
// on, hands the services of host/platform.h that concern the window to it.

#include <cstdint>
#include <optional>
#include <string>

#include "render/cpu_stretch.h"

// Runs the full-screen screensaver on the compositor that WAYLAND_DISPLAY names, until input
// ends it. nullopt, with the reason in `whyNot`, when Wayland cannot be used (no compositor,
// no EGL on it); `whyNot` stays empty when WAYLAND_DISPLAY is not set at all.
std::optional<int> RunWaylandFullScreen(std::string& whyNot);

// Whether a Wayland full-screen run is on: the window services below are then its own (the
// frame images are shared-memory buffers on the surfaces that EGL draws on otherwise).
bool WaylandRunActive();
bool WaylandRequestSwapIntervalOne();
void WaylandSwapGlBuffers();
bool WaylandCanPresentFrameImage();
TPixelPlane* WaylandFrameImage(std::int32_t width, std::int32_t height);
void WaylandPresentFrameImage();
double WaylandDisplayRefreshRate();
void WaylandIdleFor(std::int64_t counts);

// Stays running and starts this program's full screen on Wayland, as a process of its own, each
// time the desktop has been idle for `idleSeconds`, and ends it when the user is back (it also
// ends itself on input). Returns the program's exit status: 1 where
// the compositor offers no idle protocol, after saying so and what to use instead.
int RunWaylandIdleWatch(std::int64_t idleSeconds);
