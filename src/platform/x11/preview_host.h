#pragma once
// The host's window that a preview lives in (XScreenSaver's $XSCREENSAVER_WINDOW, or a
// settings program's preview area). The preview fills it, follows its size, and ends when the
// host destroys it.

#include <X11/Xlib.h>

#include <optional>

#include "host/screensaver_session.h"

class ScreenSaverWindow;

struct PreviewHost {
  Window Id = None;
  int Width = 0;   // pixels
  int Height = 0;  // pixels
};

// Reads the window's size and asks the server to report its resizing and destruction. Nothing
// when there is no such window.
std::optional<PreviewHost> WatchPreviewHost(Window id);

// Moves the (unmapped) screensaver window into the host at its top-left corner, the host's
// size, and shows it there.
void EmbedInHost(const PreviewHost& host, ScreenSaverWindow& window);

// What an event says about the host window, for the preview's window `own`: gone when either
// window was destroyed (ours goes with the host), its new size when it was configured, nothing
// for any other event.
std::optional<PreviewParentState> HostStateOf(const XEvent& event, const PreviewHost& host,
                                              Window own);
