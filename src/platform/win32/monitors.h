#pragma once
// The monitors of the desktop, as rectangles of the virtual screen.

#include <windows.h>

#include <vector>

#include "render/screen_rect.h"

// Every monitor the system lists; the virtual screen as one monitor if it lists none.
std::vector<TScreenRect> QueryMonitors();

// The virtual screen: the smallest rectangle holding every monitor (it may start at negative
// coordinates, when a monitor is left of or above the primary one).
TScreenRect VirtualScreen();

// The refresh rate in Hz of the monitor `window` is on; where it is on none, or on several with
// different rates, the primary monitor's. 0 when the system does not say (it reports 0 or 1 for
// the hardware's default rate).
double MonitorRefreshRate(HWND window);
