#pragma once
// XScreenSaver's ways of running a hack, on X11. Each runs until it ends and returns the
// program's exit status. For now they draw through the preview: -root into XScreenSaver's
// window (or the root window), -window-id into the given window, -window into a window of
// their own that the preview fills; the frame-rate overlay is not drawn yet.

#include <string>

#include "host/platform.h"

int RunRoot(const HackOptions& options);
int RunWindowId(const std::string& handleText, const HackOptions& options);
int RunWindow(const HackOptions& options);
