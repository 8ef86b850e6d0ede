#pragma once
// The full-screen exit rule over Windows messages: the message loop hands every message it
// takes from the queue to the hook before dispatching it.

#include <windows.h>

#include <optional>

#include "host/exit_on_input.h"

// What a queued message means to the exit rule; nothing for messages the rule ignores.
std::optional<InputEvent> InputEventOf(const MSG& message);

// True when the message ends the full-screen screensaver.
bool EndsScreenSaver(ExitOnInputRule& rule, const MSG& message);
