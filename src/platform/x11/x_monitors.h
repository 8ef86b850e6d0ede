#pragma once
// The monitors of the X screen, as rectangles of the root window.

#include <X11/Xlib.h>

#include <vector>

#include "render/screen_rect.h"

// RandR 1.5's monitors where the server has them, else Xinerama's screens, else the whole
// screen as one monitor. Never empty.
std::vector<TScreenRect> QueryMonitors(Display* display);

// Asks the server to report changes of the monitors to `window` as RandR events (no-op where
// RandR is missing). Returns the RandR event base, or -1.
int WatchMonitorChanges(Display* display, Window window);

// Whether this event says the monitors may have changed.
bool IsMonitorChange(const XEvent& event, int randrEventBase);

// The refresh rate in Hz of the monitor `window` is on, by the mode of its RandR CRTC; where the
// window is on none, or on several with different rates, the primary monitor's (the first
// one's when none is primary). 0 when RandR cannot tell (no RandR 1.3, a mode without a pixel clock).
double MonitorRefreshRate(Display* display, Window window);
