#pragma once
// What an X event on the full-screen window means to the exit-on-input rule.

#include <X11/Xlib.h>

#include <optional>

#include "host/exit_on_input.h"

// Whether the full-screen window holds the keyboard grab.
enum class KeyboardGrab { Held, NotHeld };

// Nothing for events the rule does not look at. Pointer positions are in root-window
// coordinates. While the window holds the keyboard grab, every key comes to it wherever the
// focus is, so no focus event is a change of activation: a window manager may move the focus
// under the grab as it likes (XWayland's does, soon after the window appears, since it gives the
// focus only where the compositor says). Without the grab, the focus says where keys go: focus
// events count, except those that only report some other grab starting or ending, or focus
// moving inside our window.
std::optional<InputEvent> InputEventFromX(const XEvent& event, KeyboardGrab grab);
