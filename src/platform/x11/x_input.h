#pragma once
// What an X event on the full-screen window means to the exit-on-input rule.

#include <X11/Xlib.h>

#include <optional>

#include "host/exit_on_input.h"

// Nothing for events the rule does not look at. Pointer positions are in root-window
// coordinates. Focus events that only report a keyboard grab starting or ending (our own
// grab, above all) or focus moving inside our window are not a change of focus.
std::optional<InputEvent> InputEventFromX(const XEvent& event);
