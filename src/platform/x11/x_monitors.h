#pragma once
// The monitors of the X screen, as rectangles of the root window.

#include <X11/Xlib.h>

#include <vector>

#include "render/view_layout.h"

// RandR 1.5's monitors where the server has them, else Xinerama's screens, else the whole
// screen as one monitor. Never empty.
std::vector<TScreenRect> QueryMonitors(Display* display);

// Asks the server to report changes of the monitors to `window` as RandR events (no-op where
// RandR is missing). Returns the RandR event base, or -1.
int WatchMonitorChanges(Display* display, Window window);

// Whether this event says the monitors may have changed.
bool IsMonitorChange(const XEvent& event, int randrEventBase);
