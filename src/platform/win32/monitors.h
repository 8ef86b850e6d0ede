#pragma once
// The monitors of the desktop, as rectangles of the virtual screen.

#include <vector>

#include "render/view_layout.h"

// Every monitor the system lists; the virtual screen as one monitor if it lists none.
std::vector<TScreenRect> QueryMonitors();

// The virtual screen: the smallest rectangle holding every monitor (it may start at negative
// coordinates, when a monitor is left of or above the primary one).
TScreenRect VirtualScreen();
